// The COM Port Interface window over a real store: what it shows for the stored assignment, the
// exclusion between the two vehicle heads as the operator clicks, exactly what Save writes, a
// Save that cannot be kept, and the device shown beside each port.
//
// A vehicle group is pictured as nine characters, "Phase 1" to "Phase 8" and then "Not In Use":
// '*' selected, 'x' disabled, '#' selected and disabled, '.' neither.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "OperatorClick.h"
#include "TempStore.h"
#include "WatchedStore.h"
#include "platform/ProgramInfo.h"
#include "settings/LoaderSteps.h"
#include "settings/SettingsAccess.h"
#include "windows/frmSerialPort.h"

namespace corvane {
namespace {

using Texts = std::vector<std::string>;

// Screen size handed to each window the fixture opens; the window centres itself in it, so with an
// 8310 x 5850 window the left edge is (28800 - 8310) / 2 = 10245 and the top (16200 - 5850) / 2 =
// 5175, as the layout test expects.
constexpr ScreenSize kScreen{28800, 16200};
// Second paragraph of the warning after a refused Save: the expected text is "disk I/O error", a
// blank line made of two CR LF pairs, then this note.
constexpr std::string_view kRefusedNote = "Nothing of this Save was kept: the relay assignment is as it was.";

// Gives one character per option of the group, in option order, so for a vehicle head the picture
// is nine long. Example: with the defaults head A selects index 2 and head B's Phase 5 disables
// A's index 4, giving "..*.x....".
std::string Picture(const OptionGroup& group) {
    std::string picture;
    for (int i = 0; i < group.Count(); ++i) {
        const bool selected = group.IsSelected(i);
        const bool disabled = !group.Option(i).Enabled();
        // Selected-and-disabled is tested first, so '#' wins over both '*' and 'x'; an option the
        // code selected while it was disabled stays visible in the picture.
        picture += selected && disabled ? '#' : selected ? '*' : disabled ? 'x' : '.';
    }
    return picture;
}

// Used only in test-case descriptions: a stored value is printed quoted by gtest, and a value the
// case leaves out of the store reads "missing", so the two cannot be confused in a failure report.
std::string Shown(const std::optional<std::string>& text) {
    return text ? ::testing::PrintToString(*text) : "missing";
}

// The store holds the "\COMPort" key and only the values a test puts there.
class SerialPortWindowTest : public ::testing::Test {
protected:
    // Only the key is created: no value exists until a test calls Set, SetAll or
    // WriteMissingDefaults, so each case controls exactly what the loaders find. The assertion
    // means later checks on store.messages start from an empty list.
    void SetUp() override {
        store.registry.CreateRegKey(HKEY_LOCAL_MACHINE, KeyPath(SettingsKey::COMPort));
        ASSERT_TRUE(store.messages.messages.empty());
    }

    // An empty optional writes nothing at all, which leaves the value absent rather than stored;
    // the "missing" cases depend on this.
    void Set(const std::string& name, const std::optional<std::string>& text) {
        if (text) {
            store.registry.SetRegValue(HKEY_LOCAL_MACHINE, KeyPath(SettingsKey::COMPort), name, *text);
        }
    }
    // Writes go through store.registry, not through the watched store, so they never appear in
    // watched.writes; the Save tests compare watched.writes with the Save's writes alone.
    void SetAll(const char* port, const char* phaseA, const char* phaseB, const char* pedA) {
        Set("Port", port);
        Set("PhaseA", phaseA);
        Set("PhaseB", phaseB);
        Set("PedA", pedA);
    }
    std::string Stored(const std::string& name) {
        return store.registry.GetRegValue(HKEY_LOCAL_MACHINE, KeyPath(SettingsKey::COMPort), name).Text();
    }
    // Same order as SaveCase's stored and after lists: Port, PhaseA, PhaseB, PedA.
    Texts StoredAll() { return {Stored("Port"), Stored("PhaseA"), Stored("PhaseB"), Stored("PedA")}; }

    // Loads the window as the menu does and shows it.
    frmSerialPort& Open() {
        // The window gets the fixture's registry, which sits on the watched store, so its reads
        // and Save's writes pass through WatchedStore, which records each write and can refuse one
        // by value name. Assigning a new window destroys any earlier one.
        window = std::make_unique<frmSerialPort>(registry, kScreen);
        // Form_Load fills and cross-disables the groups before the form is shown, so every picture
        // taken after Open already reflects the stored assignment.
        window->Form_Load();
        window->form.SetVisible(true);
        return *window;
    }
    // The operator's click on a control of the window: false when it cannot be operated.
    bool Click(const std::string& name) { return testing::ClickControl(window->form, name); }

    // Declaration order is construction order: watched needs store's store, and registry needs
    // watched and store.messages. Moving these members would hand references to members not yet
    // built. window, declared last, is destroyed first, while the registry it uses still exists.
    testing::TempStore store;
    testing::WatchedStore watched{*store.store};
    basINIRegistry registry{watched, store.messages};
    std::unique_ptr<frmSerialPort> window;
};

// The defaults store PhaseA "2", PhaseB "4" and PedA "8"; index 2 is Phase 3, index 4 Phase 5, and
// PedA 8 is option 0, "Ped  2".
TEST_F(SerialPortWindowTest, OpensWithTheDefaultsAndTheOtherHeadsPhaseDisabled) {
    WriteMissingDefaults(store.registry);
    frmSerialPort& form = Open();
    EXPECT_TRUE(form.optComPort.IsSelected(0));
    EXPECT_EQ(form.optComPort.Option(0).Caption(), "COM1");
    EXPECT_EQ(form.optPhaseA.Option(form.optPhaseA.Selected()).Caption(), "Phase 3");
    EXPECT_EQ(form.optPhaseB.Option(form.optPhaseB.Selected()).Caption(), "Phase 5");
    EXPECT_EQ(form.optPedA.Option(form.optPedA.Selected()).Caption(), "Ped  2");
    EXPECT_FALSE(form.optPhaseA.Option(4).Enabled()) << "Phase 5 for terminals 1-3";
    EXPECT_FALSE(form.optPhaseB.Option(2).Enabled()) << "Phase 3 for terminals 4-6";
    EXPECT_TRUE(store.messages.messages.empty());
}

TEST_F(SerialPortWindowTest, OpensCentredAtItsDesignedSizeWithTheDescribedControls) {
    WriteMissingDefaults(store.registry);
    frmSerialPort& form = Open();
    EXPECT_EQ(form.form.Caption(), "COM Port Interface");
    // (28800 - 8310) / 2 = 10245 and (16200 - 5850) / 2 = 5175; width and height are the window's
    // designed outer size.
    EXPECT_EQ(form.form.Rect(), (TwipsRect{(28800 - 8310) / 2, (16200 - 5850) / 2, 8310, 5850}));
    // "Ped  2" has two spaces and "Ped 8" one; the captions are compared exactly.
    const std::pair<const char*, const char*> captions[] = {{"fraCommPort", "COM Port"},
                                                            {"optComPort(2)", "NOT IN USE"},
                                                            {"fraCommInterfaceRYG(0)", "Terminals 1-3"},
                                                            {"optPhaseA(7)", "Phase 8"},
                                                            {"optNotInUsePhaseA", "Not In Use"},
                                                            {"fraCommInterfaceRYG(1)", "Terminals 4-6"},
                                                            {"optPhaseB(0)", "Phase 1"},
                                                            {"optNotInUsePhaseB", "Not In Use"},
                                                            {"fraCommInterfacePed(0)", "Terminals 7-8"},
                                                            {"optPedA(0)", "Ped  2"},
                                                            {"optPedA(3)", "Ped 8"},
                                                            {"optNotInUsePedA", "Not In Use"},
                                                            {"lblRed(0)", "1"},
                                                            {"lblYellow(0)", "2"},
                                                            {"lblGreen(0)", "3"},
                                                            {"lblRed(1)", "4"},
                                                            {"lblYellow(1)", "5"},
                                                            {"lblGreen(1)", "6"},
                                                            {"lblDontWalk(2)", "7"},
                                                            {"lblWalk(2)", "8"},
                                                            {"cmdSave", "&Save"}};
    for (const auto& [name, caption] : captions) {
        // The cast gives null both for an unknown name and for a control that has no caption; the
        // ASSERT stops the case there instead of dereferencing it.
        const auto* control = dynamic_cast<const CaptionedControl*>(form.form.Find(name));
        ASSERT_NE(control, nullptr) << name;
        EXPECT_EQ(control->Caption(), caption) << name;
    }
    const std::pair<const Label*, Colour> legends[] = {
        {&form.lblRed[0], Colours::Red},       {&form.lblYellow[0], Colours::Yellow},
        {&form.lblGreen[0], Colours::Green},   {&form.lblRed[1], Colours::Red},
        {&form.lblYellow[1], Colours::Yellow}, {&form.lblGreen[1], Colours::Green},
        {&form.lblDontWalk[2], Colours::Red},  {&form.lblWalk[2], Colours::Green}};
    for (const auto& [legend, colour] : legends) {
        EXPECT_EQ(legend->ForeColour(), colour) << legend->Name();
        EXPECT_EQ(legend->BackColour(), Colours::Black) << legend->Name();
    }
    // Every control lies inside its frame, and every frame inside the window's own area: its
    // outer size less a title bar and borders of about 450 and 120 twips.
    const TwipsRect windowArea{0, 0, 8310 - 120, 5850 - 450};
    for (const Control* control : form.form.Controls()) {
        const TwipsRect& rect = control->Rect();
        // A control's rect is measured from its container's origin, so it is compared with the
        // container's width and height; a control with no container is compared with the window
        // area.
        const TwipsRect outer = control->Container() != nullptr ? control->Container()->Rect() : windowArea;
        EXPECT_GE(rect.Left, 0) << control->Name();
        EXPECT_GE(rect.Top, 0) << control->Name();
        EXPECT_LE(rect.Right(), outer.Width) << control->Name();
        EXPECT_LE(rect.Bottom(), outer.Height) << control->Name();
    }
}

// --- What loading shows ----------------------------------------------------------------------

struct HeadsCase {
    const char* name;
    // Stored text of PhaseA; PhaseB likewise. headA and headB are the expected pictures of the two
    // groups.
    std::optional<std::string> phaseA;  // nothing: not stored
    std::optional<std::string> phaseB;
    const char* headA;
    const char* headB;
};

void PrintTo(const HeadsCase& c, std::ostream* os) {
    *os << c.name << ": PhaseA " << Shown(c.phaseA) << ", PhaseB " << Shown(c.phaseB) << " -> " << c.headA << " / "
        << c.headB;
}

class SerialPortLoadHeadsTest : public SerialPortWindowTest, public ::testing::WithParamInterface<HeadsCase> {};

// Only PhaseA and PhaseB are stored here; Port and PedA stay absent.
TEST_P(SerialPortLoadHeadsTest, SelectsTheStoredPhasesAndExcludesEachFromTheOtherHead) {
    const HeadsCase& c = GetParam();
    Set("PhaseA", c.phaseA);
    Set("PhaseB", c.phaseB);
    frmSerialPort& form = Open();
    EXPECT_EQ(Picture(form.optPhaseA), c.headA);
    EXPECT_EQ(Picture(form.optPhaseB), c.headB);
}

// Stored indices 0 to 7 select Phase 1 to Phase 8; anything outside, such as "9", "-2", "8" or
// "11", selects Not In Use. "abc" is read as 0, so it selects Phase 1; "6.5" rounds to 6, Phase 7,
// and head B's "4" still disables A's index 4, giving "....x.*..".
INSTANTIATE_TEST_SUITE_P(
    StoredPhases, SerialPortLoadHeadsTest,
    ::testing::Values(HeadsCase{"Defaults", "2", "4", "..*.x....", "..x.*...."},
                      HeadsCase{"FirstAndLastPhase", "0", "7", "*......x.", "x......*."},
                      // Head B is selected last, from code, although its option is disabled; then
                      // it disables head A's option in turn.
                      HeadsCase{"BothHeadsOnOnePhase", "3", "3", "...#.....", "...#....."},
                      HeadsCase{"HeadANotInUse", "-1", "4", "....x...*", "....*...."},
                      HeadsCase{"HeadBNotInUse", "2", "-1", "..*......", "..x.....*"},
                      HeadsCase{"BothNotInUse", "-1", "-1", "........*", "........*"},
                      HeadsCase{"HeadAMatchingNoOption", "9", "4", "....x...*", "....*...."},
                      HeadsCase{"HeadBMatchingNoOption", "2", "-2", "..*......", "..x.....*"},
                      HeadsCase{"PedestrianSwitchForAVehicleHead", "8", "11", "........*", "........*"},
                      // Read as 0, as the relay output reads them: Phase 1 for both heads.
                      HeadsCase{"BothMissing", std::nullopt, std::nullopt, "#........", "#........"},
                      HeadsCase{"NotANumber", "abc", "4", "*...x....", "x...*...."},
                      // Rounded half to even, as the relay output reads it.
                      HeadsCase{"AFraction", "6.5", "4", "....x.*..", "....*.x.."}),
    [](const ::testing::TestParamInfo<HeadsCase>& info) { return std::string(info.param.name); });

struct PortAndPedCase {
    // port and pedA are stored texts; portSelected and pedSelected are the expected Selected()
    // indices of optComPort and optPedA.
    const char* name;
    std::optional<std::string> port;
    std::optional<std::string> pedA;
    int portSelected;  // -1: none
    int pedSelected;
};

void PrintTo(const PortAndPedCase& c, std::ostream* os) {
    *os << c.name << ": Port " << Shown(c.port) << ", PedA " << Shown(c.pedA) << " -> optComPort(" << c.portSelected
        << "), optPedA(" << c.pedSelected << ")";
}

class SerialPortLoadPortAndPedTest : public SerialPortWindowTest,
                                     public ::testing::WithParamInterface<PortAndPedCase> {};

// From the cases: PedA 8 to 11 select optPedA(0) to optPedA(3), so a stored load switch is the
// option index plus 8; Port n selects option n - 1, and Port 0 selects the NOT IN USE option.
TEST_P(SerialPortLoadPortAndPedTest, SelectsTheMatchingOption) {
    const PortAndPedCase& c = GetParam();
    Set("Port", c.port);
    Set("PedA", c.pedA);
    frmSerialPort& form = Open();
    EXPECT_EQ(form.optComPort.Selected(), c.portSelected);
    EXPECT_EQ(form.optPedA.Selected(), c.pedSelected);
    EXPECT_TRUE(store.messages.messages.empty());
}

// What Selected() is expected to return when no option of the group is selected.
constexpr int kNoPort = -1;
constexpr int kPedNotInUse = frmSerialPort::kPedNotInUse;
constexpr int kPortNotInUse = frmSerialPort::kPortNotInUse;

// "5" and "-1" match no port option, so none is selected, whereas "abc" is read as 0 and lands on
// NOT IN USE. PedA "7" and "12" lie outside 8 to 11 and select Not In Use.
INSTANTIATE_TEST_SUITE_P(
    StoredPortAndPed, SerialPortLoadPortAndPedTest,
    ::testing::Values(PortAndPedCase{"COM1Ped2", "1", "8", 0, 0}, PortAndPedCase{"COM2Ped4", "2", "9", 1, 1},
                      PortAndPedCase{"NotInUseBoth", "0", "-1", kPortNotInUse, kPedNotInUse},
                      PortAndPedCase{"Ped8", "1", "11", 0, 3},
                      // Port 3 matches the third option, "NOT IN USE", as the loop over the
                      // options compares "Port" with the option's index + 1.
                      PortAndPedCase{"Port3", "3", "8", kPortNotInUse, 0},
                      PortAndPedCase{"PortMatchingNoOption", "5", "8", kNoPort, 0},
                      PortAndPedCase{"NegativePort", "-1", "8", kNoPort, 0},
                      PortAndPedCase{"PortNotANumber", "abc", "8", kPortNotInUse, 0},
                      PortAndPedCase{"PhaseForThePedestrianHead", "1", "7", 0, kPedNotInUse},
                      PortAndPedCase{"PedBeyondPed8", "1", "12", 0, kPedNotInUse},
                      PortAndPedCase{"BothMissing", std::nullopt, std::nullopt, kPortNotInUse, kPedNotInUse}),
    [](const ::testing::TestParamInfo<PortAndPedCase>& info) { return std::string(info.param.name); });

// --- The exclusion as the operator clicks -----------------------------------------------------

struct ClickCase {
    const char* name;
    // Control names clicked in order; headA and headB are the pictures after the last click.
    Texts clicks;  // from the defaults: Phase 3 for head A, Phase 5 for head B
    const char* headA;
    const char* headB;
};

void PrintTo(const ClickCase& c, std::ostream* os) {
    *os << c.name << ": " << ::testing::PrintToString(c.clicks) << " -> " << c.headA << " / " << c.headB;
}

class SerialPortClickTest : public SerialPortWindowTest, public ::testing::WithParamInterface<ClickCase> {};

// The result of Click is ignored because one case clicks a disabled option on purpose and expects
// the pictures to stay as loaded.
TEST_P(SerialPortClickTest, ChoosingAPhaseDisablesItForTheOtherHeadOnly) {
    const ClickCase& c = GetParam();
    WriteMissingDefaults(store.registry);
    frmSerialPort& form = Open();
    for (const std::string& name : c.clicks) {
        Click(name);
    }
    EXPECT_EQ(Picture(form.optPhaseA), c.headA);
    EXPECT_EQ(Picture(form.optPhaseB), c.headB);
    // Clicking changes only the window; the store sees nothing until Save.
    EXPECT_TRUE(watched.writes.empty()) << "only Save writes";
}

// Trace of "AnExclusionOutlivesNotInUse": A takes Phase 6, disabling B's index 5; A then goes Not
// In Use, yet B's index 5 stays disabled, so B's click there fails and B keeps Phase 5. In the
// swap case each move frees the option the other head needs next.
INSTANTIATE_TEST_SUITE_P(
    Clicks, SerialPortClickTest,
    ::testing::Values(ClickCase{"HeadAMovesTheExclusion", {"optPhaseA(5)"}, "....x*...", "....*x..."},
                      ClickCase{"HeadBMovesTheExclusion", {"optPhaseB(0)"}, "x.*......", "*.x......"},
                      ClickCase{"NotInUseForHeadALeavesHeadBAlone", {"optNotInUsePhaseA"}, "....x...*", "..x.*...."},
                      ClickCase{"NotInUseForHeadBLeavesHeadAAlone", {"optNotInUsePhaseB"}, "..*.x....", "..x.....*"},
                      ClickCase{"AnExclusionOutlivesNotInUse",
                                {"optPhaseA(5)", "optNotInUsePhaseA", "optPhaseB(5)"},
                                "....x...*",
                                "....*x..."},
                      ClickCase{"ADisabledPhaseCannotBeChosen", {"optPhaseA(4)"}, "..*.x....", "..x.*...."},
                      ClickCase{
                          "ThePedestrianHeadHasNoRule", {"optPedA(3)", "optNotInUsePedA"}, "..*.x....", "..x.*...."},
                      ClickCase{"SwappingTheHeadsPhases",
                                {"optPhaseA(0)", "optPhaseB(2)", "optPhaseA(4)", "optPhaseB(0)"},
                                "x...*....",
                                "*...x...."}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

// --- What Save writes ------------------------------------------------------------------------

struct SaveCase {
    const char* name;
    // stored are the texts written before the window opens; writes are the "Name=Text" entries the
    // watched store records during Save, in order; after is what StoredAll reads back.
    Texts stored;  // Port, PhaseA, PhaseB, PedA before the window opens
    Texts clicks;
    Texts writes;  // in order
    Texts after;   // Port, PhaseA, PhaseB, PedA after Save
};

void PrintTo(const SaveCase& c, std::ostream* os) {
    *os << c.name << ": stored " << ::testing::PrintToString(c.stored) << ", clicks "
        << ::testing::PrintToString(c.clicks) << " -> writes " << ::testing::PrintToString(c.writes);
}

class SerialPortSaveTest : public SerialPortWindowTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SerialPortSaveTest, WritesEachChoiceAsTextInTheDescribedOrder) {
    const SaveCase& c = GetParam();
    // SetAll takes plain C strings, so every value is stored; a SaveCase cannot leave a value
    // absent.
    SetAll(c.stored[0].c_str(), c.stored[1].c_str(), c.stored[2].c_str(), c.stored[3].c_str());
    frmSerialPort& form = Open();
    for (const std::string& name : c.clicks) {
        // ASSERT here, unlike the click test, because every click in a Save case must land for the
        // expected writes to hold.
        ASSERT_TRUE(Click(name)) << name;
    }
    ASSERT_TRUE(Click("cmdSave"));
    EXPECT_EQ(watched.writes, c.writes);
    EXPECT_EQ(StoredAll(), c.after);
    EXPECT_TRUE(store.messages.messages.empty());
    EXPECT_TRUE(form.form.Visible()) << "the window stays open";
}

// From the cases: phases are written first and Port last; a vehicle head on Not In Use is written
// after the heads on a phase; optPedA(i) stores i + 8, so optPedA(3) stores 11; port option i
// stores i + 1, and NOT IN USE stores 0.
INSTANTIATE_TEST_SUITE_P(Saves, SerialPortSaveTest,
                         ::testing::Values(SaveCase{"UnchangedDefaultsAreWrittenBackAsLoaded",
                                                    {"1", "2", "4", "8"},
                                                    {},
                                                    {"PhaseA=2", "PhaseB=4", "PedA=8", "Port=1"},
                                                    {"1", "2", "4", "8"}},
                                           SaveCase{"UnchangedOtherChoicesAreWrittenBackAsLoaded",
                                                    {"2", "7", "0", "11"},
                                                    {},
                                                    {"PhaseA=7", "PhaseB=0", "PedA=11", "Port=2"},
                                                    {"2", "7", "0", "11"}},
                                           SaveCase{"UnchangedNotInUseIsWrittenBackAsLoaded",
                                                    {"0", "-1", "-1", "-1"},
                                                    {},
                                                    {"PhaseA=-1", "PhaseB=-1", "PedA=-1", "Port=0"},
                                                    {"0", "-1", "-1", "-1"}},
                                           SaveCase{"NotInUseIsWrittenAfterTheChosenLoadSwitches",
                                                    {"1", "-1", "4", "8"},
                                                    {},
                                                    {"PhaseB=4", "PedA=8", "PhaseA=-1", "Port=1"},
                                                    {"1", "-1", "4", "8"}},
                                           SaveCase{"Ped8StoresEleven",
                                                    {"1", "2", "4", "8"},
                                                    {"optPedA(3)"},
                                                    {"PhaseA=2", "PhaseB=4", "PedA=11", "Port=1"},
                                                    {"1", "2", "4", "11"}},
                                           SaveCase{"NotInUsePortStoresZero",
                                                    {"1", "2", "4", "8"},
                                                    {"optComPort(2)"},
                                                    {"PhaseA=2", "PhaseB=4", "PedA=8", "Port=0"},
                                                    {"0", "2", "4", "8"}},
                                           SaveCase{"EveryChoiceChanged",
                                                    {"1", "2", "4", "8"},
                                                    {"optComPort(1)", "optPhaseA(6)", "optPhaseB(1)", "optPedA(2)"},
                                                    {"PhaseA=6", "PhaseB=1", "PedA=10", "Port=2"},
                                                    {"2", "6", "1", "10"}},
                                           SaveCase{"EveryGroupNotInUse",
                                                    {"1", "2", "4", "8"},
                                                    {"optComPort(2)", "optNotInUsePhaseA", "optNotInUsePhaseB",
                                                     "optNotInUsePedA"},
                                                    {"PhaseA=-1", "PhaseB=-1", "PedA=-1", "Port=0"},
                                                    {"0", "-1", "-1", "-1"}},
                                           SaveCase{"AStoredPhaseMatchingNoOptionIsSavedAsNotInUse",
                                                    {"1", "9", "4", "8"},
                                                    {},
                                                    {"PhaseB=4", "PedA=8", "PhaseA=-1", "Port=1"},
                                                    {"1", "-1", "4", "8"}},
                                           // With no port option selected there is no port choice to store.
                                           SaveCase{"APortMatchingNoOptionIsLeftAsStored",
                                                    {"5", "2", "4", "8"},
                                                    {},
                                                    {"PhaseA=2", "PhaseB=4", "PedA=8"},
                                                    {"5", "2", "4", "8"}}),
                         [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

// The parameter is the value name the watched store refuses to write.
class SerialPortRefusedSaveTest : public SerialPortWindowTest, public ::testing::WithParamInterface<const char*> {};

// PhaseA, PedA and Port are the first, third and last writes of this Save, so the refusal is tried
// with none, some and all other writes already made.
TEST_P(SerialPortRefusedSaveTest, KeepsNothingAndSaysSoOnce) {
    WriteMissingDefaults(store.registry);
    frmSerialPort& form = Open();
    for (const char* name : {"optComPort(1)", "optPhaseA(6)", "optPhaseB(1)", "optPedA(2)"}) {
        ASSERT_TRUE(Click(name)) << name;
    }
    watched.refuse = GetParam();
    ASSERT_TRUE(Click("cmdSave"));
    // The stored values are still the defaults, even the ones written before the refused one: the
    // whole Save is undone.
    EXPECT_EQ(StoredAll(), (Texts{"1", "2", "4", "8"}));
    ASSERT_EQ(store.messages.messages.size(), 1u);
    EXPECT_EQ(store.messages.messages[0].title, kProgramTitle);
    EXPECT_EQ(store.messages.messages[0].text, "disk I/O error\r\n\r\n" + std::string(kRefusedNote));
    EXPECT_EQ(store.messages.messages[0].icon, MessageIcon::Warning);
    // The window stays open with the choices, so the operator can save them again.
    EXPECT_TRUE(form.form.Visible());
    EXPECT_TRUE(form.optPhaseA.IsSelected(6));
    // Clearing the name lets every write through, so the second Save stores the same choices and
    // must add no second message.
    watched.refuse.clear();
    ASSERT_TRUE(Click("cmdSave"));
    EXPECT_EQ(StoredAll(), (Texts{"2", "6", "1", "10"}));
    EXPECT_EQ(store.messages.messages.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(EachWrite, SerialPortRefusedSaveTest, ::testing::Values("PhaseA", "PedA", "Port"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// --- The device beside each port ---------------------------------------------------------------

struct DeviceCase {
    // com1Device and com2Device are stored texts or absent; com1Shown and com2Shown are the
    // expected captions beside each port.
    const char* name;
    std::optional<std::string> com1Device;
    std::optional<std::string> com2Device;
    const char* com1Shown;
    const char* com2Shown;
};

void PrintTo(const DeviceCase& c, std::ostream* os) {
    *os << c.name << ": COM1Device " << Shown(c.com1Device) << ", COM2Device " << Shown(c.com2Device) << " -> "
        << c.com1Shown << ", " << c.com2Shown;
}

class SerialPortDeviceTest : public SerialPortWindowTest, public ::testing::WithParamInterface<DeviceCase> {};

// The device values live in the same COMPort key as the assignment, beside the defaults
// WriteMissingDefaults wrote.
TEST_P(SerialPortDeviceTest, ShowsTheDeviceEachPortOpens) {
    const DeviceCase& c = GetParam();
    WriteMissingDefaults(store.registry);
    Set("COM1Device", c.com1Device);
    Set("COM2Device", c.com2Device);
    frmSerialPort& form = Open();
    EXPECT_EQ(form.lblComDevice[0].Caption(), c.com1Shown);
    EXPECT_EQ(form.lblComDevice[1].Caption(), c.com2Shown);
    EXPECT_TRUE(store.messages.messages.empty());
}

// An absent device value shows /dev/ttyS0 for COM1 and /dev/ttyS1 for COM2; a stored one is shown
// exactly as stored, even a long path.
INSTANTIATE_TEST_SUITE_P(
    Devices, SerialPortDeviceTest,
    ::testing::Values(DeviceCase{"Defaults", std::nullopt, std::nullopt, "/dev/ttyS0", "/dev/ttyS1"},
                      DeviceCase{"COM2Chosen", std::nullopt, "/dev/ttyUSB0", "/dev/ttyS0", "/dev/ttyUSB0"},
                      DeviceCase{"BothChosen", "/dev/serial/by-id/usb-FTDI_FT232R-if00-port0", "/dev/ttyACM1",
                                 "/dev/serial/by-id/usb-FTDI_FT232R-if00-port0", "/dev/ttyACM1"}),
    [](const ::testing::TestParamInfo<DeviceCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvane

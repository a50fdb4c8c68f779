/*
 * Drives the Configuration window through its controls the way a user would, then checks what it
 * shows, what Save writes to the store and what Save copies into the running tables and main
 * window display. The fixture writes every default into a temporary store and loads the controller
 * tables from it. Open then builds the window, and helpers read option and check box states back
 * as "1" or "0". Any Store override must come before Open, because the tables and the window are
 * filled from the store at that moment. Parameterised suites cover the flash colour partner rule,
 * the Green/Yellow box pairs and stored values the program never writes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "TempStore.h"
#include "engine/LoadTables.h"
#include "preview/SimulatedIntersection.h"
#include "settings/LoaderSteps.h"
#include "windows/frmSetup.h"

namespace corvane {
namespace {

using testing::TempStore;

// The Configuration window over a store with every default and the controller's tables loaded
// from it, as after a start.
class SetupWindowTest : public ::testing::Test {
protected:
    // Every test starts from the full default set; Store then overrides single values before Open.
    SetupWindowTest() { WriteMissingDefaults(store.registry); }

    void Store(const std::string& name, const std::string& text) {
        store.registry.SetRegValue(HKEY_LOCAL_MACHINE, SettingsRoot, name, text);
        // An ASSERT in a helper returns only from the helper, so a message raised by the write is
        // reported but the test carries on.
        ASSERT_TRUE(store.messages.messages.empty());
    }
    std::string Stored(const std::string& name) {
        return store.registry.GetRegValue(HKEY_LOCAL_MACHINE, SettingsRoot, name).Text();
    }

    // Loads the tables from the store as the start does, then opens the window.
    frmSetup& Open() {
        // Same order as at start: the tables are filled first, because the window reads ring
        // orders and other settings from them rather than from the store.
        LoadSettings(store.registry, tables);
        InitLoadSwitches(tables, store.registry);
        // Open may run more than once in a test, as the flash colour test does for each starting
        // point; reassigning the pointer destroys the previous window before the new one is used.
        window = std::make_unique<frmSetup>(store.registry, kScreen, tables, display, intersection);
        window->Form_Load();
        // Save hides the form, and the lead/lag test shows it again before each round of clicks.
        window->form.SetVisible(true);
        return *window;
    }

    Control& Find(const std::string& name) {
        Control* control = window->form.Find(name);
        if (control == nullptr) {
            ADD_FAILURE() << "no control " << name;
            // A reference must be returned, and ADD_FAILURE alone would let the test go on through
            // a null pointer, so the whole test program stops here.
            std::abort();
        }
        return *control;
    }
    // "1" when the option is selected or the box ticked, else "0".
    std::string Value(const std::string& name) { return *Find(name).Property(ControlChange::Value); }
    // Checking CanOperate makes a click on a control that can't be operated fail the test instead
    // of passing silently.
    void Click(const std::string& name) {
        Control& control = Find(name);
        ASSERT_TRUE(control.CanOperate()) << name;
        control.Click();
    }
    // The flash colours of phases 2, 4, 6, 8 as shown: "RYRY".
    std::string FlashColours() {
        std::string colours;
        for (const int phase : {2, 4, 6, 8}) {
            const std::string red = Value("optPhase" + std::to_string(phase) + "FlashRed");
            const std::string yellow = Value("optPhase" + std::to_string(phase) + "FlashYellow");
            // Exactly one of the two options must be selected; both or neither gives '?', so a
            // broken pair can never look like a valid colour.
            colours += red == "1" && yellow == "0" ? 'R' : yellow == "1" && red == "0" ? 'Y' : '?';
        }
        return colours;
    }
    // Clicks directly, without the CanOperate check that Click makes.
    void Save() { Find("cmdSave").Click(); }

    // Used by the layout test to check that the form is centred, e.g. a 9000 wide form gets Left
    // (28800 - 9000) / 2 = 9900.
    static constexpr ScreenSize kScreen{28800, 16200};
    TempStore store;
    ControllerTables tables;
    MainWindowDisplay display;
    PreviewTables previewTables;
    ColorPalette palette;
    // Declared after the store, the preview tables and the palette, so those are built before it
    // takes references to them.
    SimulatedIntersection intersection{store.registry, kScreen, previewTables, palette};
    // Declared last, so the window is destroyed before every object it was given.
    std::unique_ptr<frmSetup> window;
};

TEST_F(SetupWindowTest, WithTheDefaultsItOpensOnTheFlasherCircuitsAsConfigured) {
    Open();
    EXPECT_EQ(window->form.Caption(), "Configuration");
    EXPECT_EQ(window->TabStrip1.SelectedNumber(), 1);
    // The tab strip counts from 1 and the page array from 0, so tab 1 is page 0, the only one
    // shown.
    for (int page = 0; page < 7; ++page) {
        EXPECT_EQ(window->fraSetup[page].Visible(), page == 0) << page;
    }
    for (int phase = 1; phase <= 8; ++phase) {
        // Defaults put odd phases on circuit 1 and even phases on circuit 2.
        const std::string circuit = phase % 2 == 1 ? "1" : "2";
        EXPECT_EQ(Value("optPhase" + std::to_string(phase) + "FlashCircuit" + circuit), "1") << phase;
    }
    for (const std::string ped : {"2", "4", "6", "8"}) {
        EXPECT_EQ(Value("optPed" + ped + "FlashCircuit2"), "1") << ped;
        // Auto-included by default: ticked, and its CALL button and indicator are hidden.
        EXPECT_EQ(Value("chkAutoIncludePed" + ped), "1");
        EXPECT_FALSE(Find("chkAutoIncludePed" + ped).Visible());
    }
    // Indices 8 to 11 of the main window's call buttons and indicators stay hidden while the four
    // peds are auto-included.
    for (int ls = 8; ls < 12; ++ls) {
        EXPECT_FALSE(display.cmdCall[ls].Visible());
        EXPECT_FALSE(display.LEDCall[ls].Visible());
    }
    EXPECT_EQ(FlashColours(), "RRRR");
    for (const Control* control : window->form.Controls()) {
        if (control->Name().starts_with("chkFlash")) {
            EXPECT_EQ(control->Property(ControlChange::Value), "1") << control->Name();
        }
    }
    // The other default selections: option 3 of the phase count, lead on all four lead/lag pairs
    // and option 1 of the colour mode.
    EXPECT_EQ(Value("optPhases(3)"), "1");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Value("optLead(" + std::to_string(i) + ")"), "1") << i;
    }
    EXPECT_EQ(Value("optColors(1)"), "1");
}

TEST_F(SetupWindowTest, PagesFollowTheTabStripWithTheSaveButtonUnderThePicture) {
    Open();
    const TwipsRect strip = window->TabStrip1.Rect();
    const TwipsRect picture = window->Image1.Rect();
    EXPECT_EQ(picture.Width, 2325);
    EXPECT_EQ(picture.Height, 2325);
    EXPECT_GT(picture.Left, strip.Right());
    EXPECT_EQ(window->cmdSave.Rect().Left, picture.Left);
    EXPECT_EQ(window->cmdSave.Rect().Top, picture.Bottom() + 50);
    EXPECT_EQ(window->cmdSave.Caption(), "&Save");
    const FormGeometry geometry = window->form.Rect();
    // The form's size follows from the strip and the picture, e.g. with strip.Top 120 the height
    // is 2 * (120 + 300) + 3540 = 4380.
    EXPECT_EQ(geometry.Width, picture.Right() + 300);
    EXPECT_EQ(geometry.Height, 2 * (strip.Top + 300) + 3540);
    // Centred on the screen.
    EXPECT_EQ(geometry.Left, std::nearbyint((kScreen.Width - geometry.Width) / 2.0));
    EXPECT_EQ(geometry.Top, std::nearbyint((kScreen.Height - geometry.Height) / 2.0));

    const char* const captions[] = {"Flasher Circuit", "Flash Color", "Flashing Red", "Pedestrian Signals",
                                    "Phases",          "Lead/Lag",    "Color Mode"};
    for (int tab = 1; tab <= 7; ++tab) {
        Click("TabStrip1(" + std::to_string(tab) + ")");
        for (int page = 0; page < 7; ++page) {
            EXPECT_EQ(window->fraSetup[page].Visible(), page == tab - 1) << "tab " << tab << ", page " << page;
            // Every page has the same rectangle, 300 below the strip's top and 200 narrower than
            // the strip, whichever tab is selected.
            EXPECT_EQ(window->fraSetup[page].Rect(), (TwipsRect{250, strip.Top + 300, strip.Width - 200, 3540}));
        }
        EXPECT_EQ(window->fraSetup[tab - 1].Caption(), captions[tab - 1]);
        // Everything on the page lies within it.
        for (const Control* control : window->form.Controls()) {
            if (control->Container() == &window->fraSetup[tab - 1] && control->Visible()) {
                // Child rectangles are relative to their page, so they are checked against the
                // page's width and its 3540 height, not its screen edges.
                EXPECT_LE(control->Rect().Right(), window->fraSetup[tab - 1].Rect().Width) << control->Name();
                EXPECT_LE(control->Rect().Bottom(), 3540) << control->Name();
            }
        }
    }
}

// The flash colours of phases 2, 4, 6, 8 after one click, from three starting points.
struct FlashColourCase {
    // Each expected field is four letters for phases 2, 4, 6 and 8 in that order, as FlashColours
    // builds them.
    const char* name;
    const char* option;
    const char* fromAllRed;
    const char* fromTwoSixYellow;
    const char* fromFourEightYellow;
};

// Lets gtest print a readable case in failure messages instead of raw bytes.
void PrintTo(const FlashColourCase& c, std::ostream* os) {
    *os << c.option << ": from RRRR " << c.fromAllRed << ", from YRYR " << c.fromTwoSixYellow << ", from RYRY "
        << c.fromFourEightYellow;
}

class FlashColourRuleTest : public SetupWindowTest, public ::testing::WithParamInterface<FlashColourCase> {};

// The table encodes the rule: phases 2 and 6 are partners, as are 4 and 8. Choosing a colour for
// one sets its partner, and choosing Yellow forces the other pair to Red. For example,
// Phase2Yellow from RYRY gives YRYR, while Phase4Red from YRYR leaves YRYR unchanged.
TEST_P(FlashColourRuleTest, SetsItsPartnersAndEndsConsistent) {
    const FlashColourCase& c = GetParam();
    const std::pair<std::string, const char*> starts[] = {
        {"RRRR", c.fromAllRed}, {"YRYR", c.fromTwoSixYellow}, {"RYRY", c.fromFourEightYellow}};
    for (const auto& [start, expected] : starts) {
        SCOPED_TRACE("from " + start);
        for (int pair = 0; pair < 4; ++pair) {
            // Letter pair of the start string goes to phase 2 * pair + 2, so "YRYR" stores Y for
            // phases 2 and 6 and R for 4 and 8.
            Store("Phase" + std::to_string(2 * pair + 2) + "FlashColor", std::string(1, start[pair]));
        }
        Open();
        ASSERT_EQ(FlashColours(), start);
        // Page 2 is selected first so that the option can be operated, since Click requires it.
        Click("TabStrip1(2)");
        Click(c.option);
        EXPECT_EQ(FlashColours(), expected);
    }
}

// The lambda names each instantiation after its case, e.g.
// EveryChoice/FlashColourRuleTest.SetsItsPartnersAndEndsConsistent/Phase4Red.
INSTANTIATE_TEST_SUITE_P(
    EveryChoice, FlashColourRuleTest,
    ::testing::Values(FlashColourCase{"Phase2Red", "optPhase2FlashRed", "RRRR", "RRRR", "RYRY"},
                      FlashColourCase{"Phase6Red", "optPhase6FlashRed", "RRRR", "RRRR", "RYRY"},
                      FlashColourCase{"Phase4Red", "optPhase4FlashRed", "RRRR", "YRYR", "RRRR"},
                      FlashColourCase{"Phase8Red", "optPhase8FlashRed", "RRRR", "YRYR", "RRRR"},
                      FlashColourCase{"Phase2Yellow", "optPhase2FlashYellow", "YRYR", "YRYR", "YRYR"},
                      FlashColourCase{"Phase6Yellow", "optPhase6FlashYellow", "YRYR", "YRYR", "YRYR"},
                      FlashColourCase{"Phase4Yellow", "optPhase4FlashYellow", "RYRY", "RYRY", "RYRY"},
                      FlashColourCase{"Phase8Yellow", "optPhase8FlashYellow", "RYRY", "RYRY", "RYRY"}),
    [](const ::testing::TestParamInfo<FlashColourCase>& info) { return std::string(info.param.name); });

// A pair of check boxes whose Yellow box needs the Green one.
struct BoxPairCase {
    const char* name;
    const char* tab;
    const char* green;
    const char* yellow;
};

void PrintTo(const BoxPairCase& c, std::ostream* os) {
    *os << c.green << " / " << c.yellow;
}

class BoxPairTest : public SetupWindowTest, public ::testing::WithParamInterface<BoxPairCase> {};

TEST_P(BoxPairTest, YellowNeedsGreen) {
    const BoxPairCase& c = GetParam();
    Open();
    Click(c.tab);
    // Green first, then Yellow: "10" means Green ticked and Yellow clear.
    const auto boxes = [&] { return Value(c.green) + Value(c.yellow); };
    // With the defaults both boxes of every pair start ticked.
    ASSERT_EQ(boxes(), "11");
    // Each click, then Green and Yellow as they stand after it.
    const std::pair<const char*, const char*> steps[] = {
        {c.green, "00"},   // clearing Green clears Yellow
        {c.yellow, "11"},  // ticking Yellow ticks Green
        {c.yellow, "10"},  // clearing Yellow leaves Green
        {c.green, "00"},   //
        {c.green, "10"},   // ticking Green leaves Yellow
    };
    for (const auto& [clicked, expected] : steps) {
        Click(clicked);
        EXPECT_EQ(boxes(), expected) << "after clicking " << clicked;
    }
    // The other pairs are untouched.
    for (const Control* control : window->form.Controls()) {
        // Every other chkFlash box keeps its default "1", so the rule touches only its own pair.
        if (control->Name().starts_with("chkFlash") && control->Name() != c.green && control->Name() != c.yellow) {
            EXPECT_EQ(control->Property(ControlChange::Value), "1") << control->Name();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryPair, BoxPairTest,
    ::testing::Values(BoxPairCase{"Phases1And2", "TabStrip1(3)", "chkFlash1RedOn2Green", "chkFlash1RedOn2Yellow"},
                      BoxPairCase{"Phases3And4", "TabStrip1(3)", "chkFlash3RedOn4Green", "chkFlash3RedOn4Yellow"},
                      BoxPairCase{"Phases5And6", "TabStrip1(3)", "chkFlash5RedOn6Green", "chkFlash5RedOn6Yellow"},
                      BoxPairCase{"Phases7And8", "TabStrip1(3)", "chkFlash7RedOn8Green", "chkFlash7RedOn8Yellow"},
                      BoxPairCase{"DontWalk", "TabStrip1(4)", "chkFlashDontWalkOnGreen", "chkFlashDontWalkOnYellow"}),
    [](const ::testing::TestParamInfo<BoxPairCase>& info) { return std::string(info.param.name); });

TEST_F(SetupWindowTest, EveryLeadLagChoiceStoresItsRingOrders) {
    // Two options per ring decide the order of its two phase pairs, e.g. optLag(0) with optLag(1)
    // swaps both pairs of ring 1 to give "2143".
    struct Ring {
        const char* firstPair;
        const char* secondPair;
        const char* order;
    };
    const Ring ring1[] = {{"optLead(0)", "optLead(1)", "1234"},
                          {"optLead(0)", "optLag(1)", "1243"},
                          {"optLag(0)", "optLead(1)", "2134"},
                          {"optLag(0)", "optLag(1)", "2143"}};
    const Ring ring2[] = {{"optLead(2)", "optLead(3)", "5678"},
                          {"optLead(2)", "optLag(3)", "5687"},
                          {"optLag(2)", "optLead(3)", "6578"},
                          {"optLag(2)", "optLag(3)", "6587"}};
    Open();
    // The loops try all sixteen combinations of the two rings, saving after each one.
    for (const Ring& first : ring1) {
        for (const Ring& second : ring2) {
            SCOPED_TRACE(std::string(first.order) + " " + second.order);
            window->form.SetVisible(true);
            Click("TabStrip1(6)");
            for (const char* option : {first.firstPair, first.secondPair, second.firstPair, second.secondPair}) {
                Click(option);
            }
            Save();
            EXPECT_EQ(Stored("Ring1Order"), first.order);
            EXPECT_EQ(Stored("Ring2Order"), second.order);
            // The page shows the orders in use again: they change at the next start.
            EXPECT_EQ(tables.Rings[0].Order, 1234);
            // Reloaded after Save from those unchanged tables, every pair shows Lead again.
            EXPECT_EQ(Value("optLead(0)") + Value("optLead(1)") + Value("optLead(2)") + Value("optLead(3)"), "1111");
        }
    }
    EXPECT_TRUE(store.messages.messages.empty());
}

TEST_F(SetupWindowTest, LeadLagIsShownFromTheRingOrdersInUseNotFromTheStore) {
    Open();
    // The orders the controller started with; the store still holds 1234 and 5678.
    tables.Rings[0].Order = 2143;
    tables.Rings[1].Order = 6578;
    // Refills the controls from the tables without reopening the window.
    window->LoadConfiguration();
    EXPECT_EQ(Value("optLag(0)") + Value("optLag(1)") + Value("optLag(2)") + Value("optLead(3)"), "1111");
}

// A stored value the program never writes, and what the window shows for it.
struct OddValueCase {
    const char* name;
    const char* valueName;
    const char* stored;
    std::vector<std::pair<const char*, const char*>> shown;  // control, "1" or "0"
};

void PrintTo(const OddValueCase& c, std::ostream* os) {
    *os << c.valueName << " = \"" << c.stored << "\"";
}

class OddStoredValueTest : public SetupWindowTest, public ::testing::WithParamInterface<OddValueCase> {};

// Each stored value is written before Open, so it passes through the same load rules as a start.
TEST_P(OddStoredValueTest, ShowsAsTheRulesSay) {
    const OddValueCase& c = GetParam();
    Store(c.valueName, c.stored);
    Open();
    for (const auto& [control, value] : c.shown) {
        EXPECT_EQ(Value(control), value) << control;
    }
}

// Flags count only "1" and "1.0" as ticked. Numeric text such as "2.0" or "4.0" reads as its
// number, so ColorMode "2.0" selects the option that Save stores as "2". A phase count of 5
// matches no option and leaves all four clear.
INSTANTIATE_TEST_SUITE_P(
    FailureHandling, OddStoredValueTest,
    ::testing::Values(
        OddValueCase{"FlagTwo", "Flash1RedOn2Yellow", "2", {{"chkFlash1RedOn2Yellow", "0"}}},
        OddValueCase{"FlagWord", "FlashDontWalkOnYellow", "yes", {{"chkFlashDontWalkOnYellow", "0"}}},
        OddValueCase{"FlagEmpty", "Flash5RedOn6Yellow", "", {{"chkFlash5RedOn6Yellow", "0"}}},
        OddValueCase{"FlagOnePointZero", "Flash7RedOn8Yellow", "1.0", {{"chkFlash7RedOn8Yellow", "1"}}},
        // Yellow ticked while its Green is clear: ticking Yellow ticks Green.
        OddValueCase{"GreenClearYellowTicked", "Flash3RedOn4Green", "0", {{"chkFlash3RedOn4Green", "1"}}},
        OddValueCase{"ColourLowerCase", "Phase4FlashColor", "y", {{"optPhase4FlashRed", "1"}}},
        OddValueCase{"ColourWord", "Phase2FlashColor", "Yellow", {{"optPhase2FlashRed", "1"}}},
        // Phase 2 Yellow turns Phase 6 yellow; the stored Red of Phase 6 then turns both red.
        OddValueCase{
            "ColourOfOnePartner", "Phase2FlashColor", "Y", {{"optPhase2FlashRed", "1"}, {"optPhase6FlashRed", "1"}}},
        OddValueCase{"CircuitThree", "Phase1FlashCircuit", "3", {{"optPhase1FlashCircuit2", "1"}}},
        OddValueCase{"CircuitWord", "Ped4FlashCircuit", "one", {{"optPed4FlashCircuit2", "1"}}},
        OddValueCase{"CircuitOnePointZero", "Ped6FlashCircuit", "1.0", {{"optPed6FlashCircuit1", "1"}}},
        OddValueCase{"ColourModeTwoPointZero", "ColorMode", "2.0", {{"optColors(0)", "1"}}},
        OddValueCase{"ColourModeWord", "ColorMode", "two", {{"optColors(1)", "1"}}},
        OddValueCase{"PhasesFourPointZero", "PhasesInUse", "4.0", {{"optPhases(2)", "1"}}},
        OddValueCase{"PhasesFive",
                     "PhasesInUse",
                     "5",
                     {{"optPhases(0)", "0"}, {"optPhases(1)", "0"}, {"optPhases(2)", "0"}, {"optPhases(3)", "0"}}}),
    [](const ::testing::TestParamInfo<OddValueCase>& info) { return std::string(info.param.name); });

// Loading applies the partner rule once per stored colour in turn. Phase 2 Yellow turns 6 yellow,
// Phase 4 Yellow turns 8 yellow and 2 and 6 red, and the stored Reds of 6 and 8 then turn every
// phase red.
TEST_F(SetupWindowTest, TwoInconsistentYellowPairsLoadAsTheRulesLeaveThem) {
    // Phase 2 Yellow, then Phase 4 Yellow, then Phase 6 Red and Phase 8 Red, each with its rule.
    Store("Phase2FlashColor", "Y");
    Store("Phase4FlashColor", "Y");
    Open();
    EXPECT_EQ(FlashColours(), "RRRR");
}

TEST_F(SetupWindowTest, SaveStoresEveryValueAndCopiesThemIntoTheRunningTables) {
    Open();
    // Auto-include is shown from the tables, so this false for Peds[1] is what Save stores as
    // AutoIncludePed4 "0".
    tables.Peds[1].AutoInclude = kFalse;  // as the store said at the start, whatever it says now
    window->LoadConfiguration();
    for (const char* click :
         {"TabStrip1(1)", "optPhase1FlashCircuit2", "optPed8FlashCircuit1", "TabStrip1(2)", "optPhase8FlashYellow",
          "TabStrip1(4)", "chkFlashDontWalkOnGreen", "TabStrip1(7)", "optColors(0)", "TabStrip1(5)", "optPhases(2)"}) {
        Click(click);
    }
    Save();
    // Save hides the window, which is why tests that click again first show it.
    EXPECT_FALSE(window->form.Visible());
    const std::pair<const char*, const char*> stored[] = {
        {"Phase1FlashCircuit", "2"},   {"Ped8FlashCircuit", "1"},      {"Phase2FlashCircuit", "2"},
        {"Phase4FlashColor", "Y"},     {"Phase8FlashColor", "Y"},      {"Phase2FlashColor", "R"},
        {"FlashDontWalkOnGreen", "0"}, {"FlashDontWalkOnYellow", "0"}, {"Flash1RedOn2Yellow", "1"},
        {"AutoIncludePed2", "1"},      {"AutoIncludePed4", "0"},       {"ColorMode", "2"},
        {"PhasesInUse", "4"},          {"Ring1Order", "1234"},         {"Ring2Order", "5678"}};
    for (const auto& [name, text] : stored) {
        EXPECT_EQ(Stored(name), text) << name;
    }
    // Index 0 of Phases is phase 1 and index 3 of Peds is ped 8, as the stored names above pair
    // them.
    EXPECT_EQ(tables.Phases[0].FlashCircuit, 2);
    EXPECT_EQ(tables.Peds[3].FlashCircuit, 1);
    EXPECT_EQ(tables.Phases[3].FlashColor, "Y");
    EXPECT_EQ(tables.Phases[7].FlashColor, "Y");
    EXPECT_EQ(tables.Phases[1].FlashColor, "R");
    EXPECT_EQ(tables.Peds[1].AutoInclude, kFalse);
    EXPECT_EQ(tables.Peds[0].AutoInclude, kTrue);
    // Save also applies the phase count to the running layout: the second ring label and load
    // switch frame 4 are hidden, and preview head 5 now points at load switch 3.
    EXPECT_EQ(tables.ConfiguredPhasesInUse, 4);
    EXPECT_FALSE(display.lblRing[1].Visible());
    EXPECT_FALSE(display.fraLoadSwitch[4].Visible());
    EXPECT_TRUE(display.fraLoadSwitch[3].Visible());
    EXPECT_EQ(previewTables.PreviewHeads[5].LoadSwitchIndex, 3);
    // Reloaded: shown as saved.
    EXPECT_EQ(Value("optPhase1FlashCircuit2") + Value("optPhase8FlashYellow") + Value("optPhases(2)"), "111");
    EXPECT_TRUE(store.messages.messages.empty());
}

TEST_F(SetupWindowTest, WithNoPhaseCountShownASaveKeepsTheLastOneSaved) {
    // Five matches no phase count option, so the page opens with none selected.
    Store("PhasesInUse", "5");
    Open();
    Save();
    // Nothing chosen and nothing saved before: the stored value and the layout stay.
    EXPECT_EQ(Stored("PhasesInUse"), "5");
    // Zero here means no count has been saved since the tables were loaded, so Save keeps the
    // stored value and leaves the layout as it was.
    EXPECT_EQ(tables.ConfiguredPhasesInUse, 0);
    EXPECT_TRUE(display.lblRing[1].Visible());

    // After an earlier Save of 4 phases, that count is saved again.
    tables.ConfiguredPhasesInUse = 4;
    Save();
    EXPECT_EQ(Stored("PhasesInUse"), "4");
    EXPECT_FALSE(display.lblRing[1].Visible());
    EXPECT_EQ(Value("optPhases(2)"), "1");
}

}  // namespace
}  // namespace corvane

// The Preview Settings window over a real store: its controls and layout, the colour groups built
// from the palette, what it shows for stored values (odd ones too), the styles it keeps while the
// operator moves between the approaches' tabs, exactly what Save writes, what a kept Save hands
// on to the intersection and in which order, and a Save the store refuses.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "OperatorClick.h"
#include "TempStore.h"
#include "WatchedStore.h"
#include "platform/ProgramInfo.h"
#include "preview/frmPreviewSettings.h"
#include "settings/LoaderSteps.h"
#include "settings/SettingsAccess.h"

namespace corvane {
namespace {

using Texts = std::vector<std::string>;

// The screen the window is centred on. The layout test expects Left to be (28800 - width) / 2,
// using integer division.
constexpr ScreenSize kScreen{28800, 16200};
// Follows the store's own failure text, after a blank line, in the single warning a refused Save
// shows.
constexpr std::string_view kRefusedNote = "Nothing of this Save was kept: the intersection looks as it did.";
// The style value names in one fixed order. SetStyles, StoredStyles and TurnHeadStyles all use it,
// so entry i here and entry i of kHeadIndex name the same head.
const Texts kTurnHeads = {"NBLeft", "NBRight", "WBLeft", "WBRight", "EBLeft", "EBRight", "SBLeft", "SBRight"};
// The head in PreviewHeads of each name in kTurnHeads.
constexpr std::array<std::size_t, 8> kHeadIndex = {12, 15, 4, 7, 8, 11, 0, 3};
// What Selected() returns for an option group in which no option is chosen.
constexpr int kNone = -1;

// Describes a case's stored text in printed test parameters: quoted when there is one, "missing"
// when the case stores nothing.
std::string Shown(const std::optional<std::string>& text) {
    return text ? ::testing::PrintToString(*text) : "missing";
}

// The store holds the "\Preview" key and only the values a test puts there.
class PreviewSettingsWindowTest : public ::testing::Test {
protected:
    // Creates the Preview key, so every value a test sets or reads has its key. It also builds the
    // colour palette, and marks every head with kUntouched, so a test can tell which heads a Save
    // wrote.
    void SetUp() override {
        store.registry.CreateRegKey(HKEY_LOCAL_MACHINE, KeyPath(SettingsKey::Preview));
        BuildColorPalette(palette);
        for (PreviewHead& head : tables.PreviewHeads) {
            head.TurnStyle = kUntouched;
        }
    }

    // An empty optional writes nothing and leaves the value absent, which is how the "Missing"
    // cases are set up.
    void Set(const std::string& name, const std::optional<std::string>& text) {
        if (text) {
            store.registry.SetRegValue(HKEY_LOCAL_MACHINE, KeyPath(SettingsKey::Preview), name, *text);
        }
    }
    // Takes one text per name in kTurnHeads, in the same order, so `styles` must hold eight
    // entries.
    void SetStyles(const Texts& styles) {
        for (std::size_t i = 0; i < kTurnHeads.size(); ++i) {
            Set(kTurnHeads[i], styles[i]);
        }
    }
    // Reads through store.registry, which sits on the SQLite store directly rather than on
    // `watched`, so checking a value never adds to watched.writes and is never refused.
    std::string Stored(const std::string& name) {
        return store.registry.GetRegValue(HKEY_LOCAL_MACHINE, KeyPath(SettingsKey::Preview), name).Text();
    }
    // Entries follow kTurnHeads, from NBLeft to SBRight.
    Texts StoredStyles() {
        Texts styles;
        for (const std::string& name : kTurnHeads) {
            styles.push_back(Stored(name));
        }
        return styles;
    }
    // The three colours in the order RYG housing, Ped housing, Support pole.
    Texts StoredColours() { return {Stored("RYGHousingColor"), Stored("PedHousingColor"), Stored("SupportPoleColor")}; }
    // Reads the heads in kHeadIndex order, so entry i is the head named kTurnHeads[i]. For
    // example, entry 0 is PreviewHeads[12], for NBLeft.
    std::vector<std::int32_t> TurnHeadStyles() const {
        std::vector<std::int32_t> styles;
        for (const std::size_t head : kHeadIndex) {
            styles.push_back(tables.PreviewHeads[head].TurnStyle);
        }
        return styles;
    }

    // Loads the window as the menu does and shows it.
    frmPreviewSettings& Open() {
        // The window works over `registry`, which sits on `watched`, so each value Save writes is
        // recorded and can be refused. The first callback stands for applying the styles to the
        // intersection, and the second for passing the focus on.
        window = std::make_unique<frmPreviewSettings>(
            registry, kScreen, palette, tables,
            [this] {
                events.push_back("apply");
                // These snapshots are taken at the moment of applying. They let a test check that
                // Save had already stored the styles and loaded them into the heads, and that the
                // window was still shown at that point.
                stylesWhenApplied = TurnHeadStyles();
                storedWhenApplied = StoredStyles();
                shownWhenApplied = window->form.Visible();
            },
            [this] { events.push_back("focus"); });
        // The window is loaded first and shown afterwards, in the same order the menu uses.
        window->Form_Load();
        window->form.SetVisible(true);
        return *window;
    }
    // The operator's click on a control of the window: false when it cannot be operated.
    bool Click(const std::string& name) { return testing::ClickControl(window->form, name); }
    // The test stops at the first click that cannot be operated, and the failure names that
    // control.
    void ClickAll(const Texts& names) {
        for (const std::string& name : names) {
            ASSERT_TRUE(Click(name)) << name;
        }
    }

    // A value that none of the tests stores, so a head that still holds it was not written by a
    // Save.
    static constexpr std::int32_t kUntouched = -7;

    // Declaration order is construction order. The temporary store must exist before `watched`
    // forwards to its SQLite store and before `registry` wraps `watched`.
    testing::TempStore store;
    // Forwards to the same SQLite store that store.registry reads, so whatever it lets through is
    // visible to Stored().
    testing::WatchedStore watched{*store.store};
    // The registry the window uses. Its messages go to the same sink as the store's, so warnings
    // are counted in store.messages.
    basINIRegistry registry{watched, store.messages};
    ColorPalette palette;
    PreviewTables tables;
    // Stays loaded between Save and the next opening, so the window can be shown again still
    // holding its choices.
    std::unique_ptr<frmPreviewSettings> window;
    // What Save handed on, in order ("apply", "focus"), and what the intersection found when it
    // was told to apply.
    Texts events;
    // Turn styles of the eight turn heads at the moment of applying, in kTurnHeads order.
    std::vector<std::int32_t> stylesWhenApplied;
    // Stored style texts at the moment of applying, in kTurnHeads order.
    Texts storedWhenApplied;
    // Whether the window was still visible when the apply callback ran.
    bool shownWhenApplied = false;
};

TEST_F(PreviewSettingsWindowTest, OpensCentredWithTheDescribedControlsLaidOutAsDesigned) {
    // Fills in the values the store lacks before the window reads them.
    WriteMissingDefaults(store.registry);
    frmPreviewSettings& form = Open();
    EXPECT_EQ(form.form.Caption(), "Preview Settings");
    const std::pair<const char*, const char*> captions[] = {{"fraRYGHousing", "RYG Housing"},
                                                            {"fraPedHousing", "Ped Housing"},
                                                            {"fraSupportPole", "Support Pole"},
                                                            {"fraTurnSignalSignage", "Turn Signal Signage"},
                                                            {"lblLeft(0)", "LEFT"},
                                                            {"lblRight(0)", "RIGHT"},
                                                            {"lblLeft(1)", "LEFT\r\nTURN\r\nSIGNAL"},
                                                            {"lblRight(1)", "RIGHT\r\nTURN\r\nSIGNAL"},
                                                            {"TabStrip1(1)", "Northbound"},
                                                            {"TabStrip1(2)", "Westbound"},
                                                            {"TabStrip1(3)", "Eastbound"},
                                                            {"TabStrip1(4)", "Southbound"},
                                                            {"fraLeftTurnSignal", "Left Turn Signal"},
                                                            {"fraRightTurnSignal", "Right Turn Signal"},
                                                            {"optLeft(0)", "0"},
                                                            {"optLeft(5)", "5"},
                                                            {"optRight(0)", "0"},
                                                            {"optRight(5)", "5"},
                                                            {"cmdSave", "&Save"}};
    // Each listed name must be found as a captioned control; a missing control ends the test and
    // names it.
    for (const auto& [name, caption] : captions) {
        const auto* control = dynamic_cast<const CaptionedControl*>(form.form.Find(name));
        ASSERT_NE(control, nullptr) << name;
        EXPECT_EQ(control->Caption(), caption) << name;
    }
    // Each style's picture above its option, the same six in both frames.
    for (int style = 0; style < kTurnStyleCount; ++style) {
        // The same six pictures and options are checked in the left frame and in the right frame.
        for (auto [pictures, options] :
             {std::pair{&form.picLeft, &form.optLeft}, std::pair{&form.picRight, &form.optRight}}) {
            const Picture& picture = (*pictures)[style];
            const OptionButton& option = options->Option(style);
            EXPECT_EQ(picture.Artwork(), "turnstyle-" + std::to_string(style));
            EXPECT_EQ(picture.Container(), option.Container());
            // The picture must end at or above the top of its option and overlap it horizontally,
            // so it sits right above that option.
            EXPECT_LE(picture.Rect().Bottom(), option.Rect().Top) << picture.Name();
            EXPECT_LT(picture.Rect().Left, option.Rect().Right()) << picture.Name();
            EXPECT_GT(picture.Rect().Right(), option.Rect().Left) << picture.Name();
        }
    }

    // The frames in a row from (125, 125), 125 apart, each as wide as twice its options' Left
    // plus their width; the tab strip below, as wide as the colour frames reach.
    const TwipsRect ryg = form.fraRYGHousing.Rect();
    EXPECT_EQ(ryg.Left, 125);
    EXPECT_EQ(ryg.Top, 125);
    EXPECT_EQ(ryg.Height, 1825);
    const TwipsRect* previous = &ryg;
    // Each frame starts 125 twips past the right edge of the one before it. `previous` moves
    // along, so the four frames form one row.
    for (const Frame* frame : {&form.fraPedHousing, &form.fraSupportPole, &form.fraTurnSignalSignage}) {
        EXPECT_EQ(frame->Rect().Left, previous->Right() + 125) << frame->Name();
        EXPECT_EQ(frame->Rect().Top, 125) << frame->Name();
        EXPECT_EQ(frame->Rect().Height, 1825) << frame->Name();
        previous = &frame->Rect();
    }
    for (auto [frame, options] :
         {std::pair{&form.fraRYGHousing, &form.optRYGHousing}, std::pair{&form.fraPedHousing, &form.optPedHousing},
          std::pair{&form.fraSupportPole, &form.optSupportPole}}) {
        // A frame is as wide as its options plus the same margin on both sides. For example,
        // option Left 25 and width W give a frame width of 50 + W.
        const TwipsRect first = options->Option(0).Rect();
        EXPECT_EQ(first.Left, 25);
        EXPECT_EQ(frame->Rect().Width, 2 * first.Left + first.Width) << frame->Name();
        for (int i = 0; i < frmPreviewSettings::kColourCount; ++i) {
            const OptionButton& option = options->Option(i);
            EXPECT_EQ(option.Container(), frame) << option.Name();
            // Option i sits at top 250 + 255 * i with height 255. Option 5 spans 1525 to 1780,
            // which fits inside the 1825-high frame.
            EXPECT_EQ(option.Rect(), (TwipsRect{25, 250 + 255 * i, first.Width, 255})) << option.Name();
            EXPECT_TRUE(option.Font().Bold) << option.Name();
        }
    }
    const TwipsRect signage0 = form.optTurnSignalSignage.Option(0).Rect();
    const TwipsRect signage1 = form.optTurnSignalSignage.Option(1).Rect();
    EXPECT_EQ(signage0.Top, 250);
    // The second signage option has 250 twips of gap below the first, the same gap that lies above
    // the first.
    EXPECT_EQ(signage1.Top, 2 * 250 + signage0.Height);
    for (int sign = 0; sign < 2; ++sign) {
        const TwipsRect option = form.optTurnSignalSignage.Option(sign).Rect();
        EXPECT_EQ(form.lblLeft[sign].Rect().Top, option.Top);
        EXPECT_EQ(form.lblRight[sign].Rect().Top, option.Top);
        // Labels start to the right of their option, with the same margin the option keeps on its
        // left. Right labels follow the left ones.
        EXPECT_EQ(form.lblLeft[sign].Rect().Left, 2 * option.Left + option.Width);
        EXPECT_GE(form.lblRight[sign].Rect().Left, form.lblLeft[sign].Rect().Right());
    }
    const TwipsRect strip = form.TabStrip1.Rect();
    EXPECT_EQ(strip.Left, ryg.Left);
    // With a top of 125 and a height of 1825, the strip starts at 1975, keeping the same 125-twip
    // gap below the frames.
    EXPECT_EQ(strip.Top, 2 * ryg.Top + ryg.Height);
    // The strip reaches the right edge of the Support Pole frame, the last of the colour frames.
    EXPECT_EQ(strip.Width, form.fraSupportPole.Rect().Left + form.fraSupportPole.Rect().Width);
    // The turn-signal frames lie on the strip, below its tabs.
    for (const Frame* frame : {&form.fraLeftTurnSignal, &form.fraRightTurnSignal}) {
        // The turn-signal frames belong to the window and not to the strip, so they are checked in
        // window coordinates.
        EXPECT_EQ(frame->Container(), nullptr);
        EXPECT_GE(frame->Rect().Left, strip.Left) << frame->Name();
        // At least 300 twips below the strip's top keeps the frames clear of the tab row.
        EXPECT_GE(frame->Rect().Top, strip.Top + 300) << frame->Name();
        EXPECT_LE(frame->Rect().Right(), strip.Right()) << frame->Name();
        EXPECT_LE(frame->Rect().Bottom(), strip.Bottom()) << frame->Name();
    }
    EXPECT_GE(form.fraRightTurnSignal.Rect().Top, form.fraLeftTurnSignal.Rect().Bottom());

    // Centred, and every control inside its frame and the window's own area (its outer size less
    // a title bar and borders of about 450 and 120 twips).
    const TwipsRect outer = form.form.Rect();
    // Centring uses integer division, so an odd leftover width loses its half twip.
    EXPECT_EQ(outer.Left, (kScreen.Width - outer.Width) / 2);
    EXPECT_EQ(outer.Top, (kScreen.Height - outer.Height) / 2);
    // The usable area is the outer size less 120 twips of borders and 450 twips of title bar and
    // borders.
    const TwipsRect windowArea{0, 0, outer.Width - 120, outer.Height - 450};
    for (const Control* control : form.form.Controls()) {
        // Tabs are left out because the strip draws them.
        if (dynamic_cast<const Tab*>(control) != nullptr) {
            continue;  // drawn by the strip
        }
        const TwipsRect& rect = control->Rect();
        // A control inside a container is measured against that container's size, because its
        // rectangle is relative to the container. Other controls are measured against the window
        // area.
        const TwipsRect area = control->Container() != nullptr ? control->Container()->Rect() : windowArea;
        EXPECT_GE(rect.Left, 0) << control->Name();
        EXPECT_GE(rect.Top, 0) << control->Name();
        EXPECT_GT(rect.Width, 0) << control->Name();
        EXPECT_LE(rect.Right(), area.Width) << control->Name();
        EXPECT_LE(rect.Bottom(), area.Height) << control->Name();
    }

    // Moved away, it is centred again when it receives the focus.
    form.form.Move({0, 0, outer.Width, outer.Height});
    // Receiving the focus puts the moved window back at its centred rectangle.
    form.Form_GotFocus();
    EXPECT_EQ(form.form.Rect(), outer);
}

// --- The colour groups -----------------------------------------------------------------------

TEST_F(PreviewSettingsWindowTest, ColourOptionsShowThePaletteNamesOnTheirOwnColours) {
    WriteMissingDefaults(store.registry);
    frmPreviewSettings& form = Open();
    struct Expected {
        const char* name;
        Colour back;
        Colour fore;
    };
    // The six palette entries, in option order: the name, the background colour and the text
    // colour each option must show.
    const Expected expected[] = {
        {"Battleship Grey", {195, 195, 195}, Colours::Black}, {"Dark Green", {1, 126, 95}, Colours::Black},
        {"Medium Green", {0, 128, 0}, Colours::Black},        {"Light Grey", {64, 64, 64}, Colours::White},
        {"Federal Yellow", {231, 207, 0}, Colours::Black},    {"Black", {0, 0, 0}, Colours::White}};
    // All three colour groups offer the same six options, built from the same palette.
    for (const OptionGroup* group : {&form.optRYGHousing, &form.optPedHousing, &form.optSupportPole}) {
        for (int i = 0; i < frmPreviewSettings::kColourCount; ++i) {
            const OptionButton& option = group->Option(i);
            EXPECT_EQ(option.Caption(), expected[i].name) << option.Name();
            EXPECT_EQ(option.BackColour(), expected[i].back) << option.Name();
            EXPECT_EQ(option.ForeColour(), expected[i].fore) << option.Name();
        }
    }
}

// One palette colour and whether its caption text should be black.
struct CaptionColourCase {
    const char* name;
    std::int32_t red;
    std::int32_t green;
    std::int32_t blue;
    bool blackText;
};

// Lets gtest print a failing case readably, as its components and the expected text colour.
void PrintTo(const CaptionColourCase& c, std::ostream* os) {
    *os << c.name << ": (" << c.red << ", " << c.green << ", " << c.blue << ") -> " << (c.blackText ? "black" : "white")
        << " text";
}

class PreviewSettingsCaptionColourTest : public PreviewSettingsWindowTest,
                                         public ::testing::WithParamInterface<CaptionColourCase> {};

// Replaces palette slot 2 with the case's colour and checks option 2 in every colour group. The
// caption must keep the entry's name, and the text colour must follow the components.
TEST_P(PreviewSettingsCaptionColourTest, BlackTextWhenAnyComponentReaches70WhiteOtherwise) {
    const CaptionColourCase& c = GetParam();
    WriteMissingDefaults(store.registry);
    palette[2] = {"Test Colour", c.red, c.blue, c.green};
    frmPreviewSettings& form = Open();
    const Colour text = c.blackText ? Colours::Black : Colours::White;
    for (const OptionGroup* group : {&form.optRYGHousing, &form.optPedHousing, &form.optSupportPole}) {
        EXPECT_EQ(group->Option(2).ForeColour(), text) << group->Option(2).Name();
        EXPECT_EQ(group->Option(2).BackColour(),
                  (Colour{static_cast<std::uint8_t>(c.red), static_cast<std::uint8_t>(c.green),
                          static_cast<std::uint8_t>(c.blue)}));
        EXPECT_EQ(group->Option(2).Caption(), "Test Colour");
    }
}

// The threshold cases: 69 in every component still gives white text, while 70 in any single
// component gives black.
INSTANTIATE_TEST_SUITE_P(Levels, PreviewSettingsCaptionColourTest,
                         ::testing::Values(CaptionColourCase{"AllDark", 0, 0, 0, false},
                                           CaptionColourCase{"AllJustBelow", 69, 69, 69, false},
                                           CaptionColourCase{"RedReaches", 70, 0, 0, true},
                                           CaptionColourCase{"GreenReaches", 0, 70, 0, true},
                                           CaptionColourCase{"BlueReaches", 0, 0, 70, true},
                                           CaptionColourCase{"OnlyBlueBright", 10, 20, 255, true},
                                           CaptionColourCase{"AllBright", 255, 255, 255, true}),
                         [](const ::testing::TestParamInfo<CaptionColourCase>& info) {
                             // Each case's test name is its `name` field.
                             return std::string(info.param.name);
                         });

// --- What loading shows ----------------------------------------------------------------------

TEST_F(PreviewSettingsWindowTest, OpensWithTheDefaultsOnTheNorthboundTabWithoutWriting) {
    WriteMissingDefaults(store.registry);
    frmPreviewSettings& form = Open();
    // After WriteMissingDefaults, the colours are RYG 1, Ped 2 and Support 3, and every turn style
    // is 0.
    EXPECT_TRUE(form.optRYGHousing.IsSelected(1));
    EXPECT_TRUE(form.optPedHousing.IsSelected(2));
    EXPECT_TRUE(form.optSupportPole.IsSelected(3));
    // No turn-signal signage option is chosen on opening.
    EXPECT_EQ(form.optTurnSignalSignage.Selected(), kNone);
    EXPECT_EQ(form.TabStrip1.SelectedNumber(), 1);
    // Approaches count from zero, so tab 1 (Northbound) is approach 0.
    EXPECT_EQ(form.CurrentApproach, 0);
    EXPECT_TRUE(form.optLeft.IsSelected(0));
    EXPECT_TRUE(form.optRight.IsSelected(0));
    // EditedTurnStyles is indexed first by side (0 left, 1 right), then by approach in tab order.
    for (const auto& side : form.EditedTurnStyles) {
        EXPECT_EQ(side, (std::array<std::int32_t, 4>{0, 0, 0, 0}));
    }
    // Opening the window writes nothing to the store, and neither warns nor applies anything.
    EXPECT_TRUE(watched.writes.empty());
    EXPECT_TRUE(store.messages.messages.empty());
    EXPECT_TRUE(events.empty());
}

// A stored colour that is a number 0 to 5 selects its option; a number outside them selects none
// and Save leaves it as stored; a text that is not a number reads as 0, as every reader of the
// store reads it.
struct StoredColourCase {
    // The case's name, which also becomes its test name.
    const char* name;
    std::optional<std::string> stored;  // "RYGHousingColor"; nothing: not stored
    // The option index expected in optRYGHousing, or kNone.
    int selected;
    // The text expected in RYGHousingColor after Save.
    const char* afterSave;
};

// Lets gtest print a failing case as the stored text, the selection and the value after Save.
void PrintTo(const StoredColourCase& c, std::ostream* os) {
    *os << c.name << ": RYGHousingColor " << Shown(c.stored) << " -> optRYGHousing(" << c.selected << "), "
        << c.afterSave << " after Save";
}

class PreviewSettingsStoredColourTest : public PreviewSettingsWindowTest,
                                        public ::testing::WithParamInterface<StoredColourCase> {};

TEST_P(PreviewSettingsStoredColourTest, SelectsItsOptionOrNoneAndSaveKeepsWhatNoOptionStandsFor) {
    const StoredColourCase& c = GetParam();
    // Every style is stored, so only the RYG housing colour differs between cases.
    SetStyles({"0", "0", "0", "0", "0", "0", "0", "0"});
    Set("RYGHousingColor", c.stored);
    Set("PedHousingColor", "2");
    Set("SupportPoleColor", "3");
    frmPreviewSettings& form = Open();
    EXPECT_EQ(form.optRYGHousing.Selected(), c.selected);
    EXPECT_TRUE(form.optPedHousing.IsSelected(2));
    // Save must succeed, and Ped housing must stay at 2.
    ASSERT_TRUE(Click("cmdSave"));
    EXPECT_EQ(Stored("RYGHousingColor"), c.afterSave);
    EXPECT_EQ(Stored("PedHousingColor"), "2");
    EXPECT_TRUE(store.messages.messages.empty());
}

// For example, "2.5" reads as 2 under half-to-even rounding, so it selects option 2 and Save
// writes "2". "12" selects nothing and stays "12".
INSTANTIATE_TEST_SUITE_P(
    StoredColours, PreviewSettingsStoredColourTest,
    ::testing::Values(StoredColourCase{"First", "0", 0, "0"}, StoredColourCase{"Last", "5", 5, "5"},
                      StoredColourCase{"EmptyPaletteSlot", "6", kNone, "6"},
                      StoredColourCase{"BeyondThePalette", "12", kNone, "12"},
                      StoredColourCase{"Negative", "-1", kNone, "-1"}, StoredColourCase{"NotANumber", "green", 0, "0"},
                      StoredColourCase{"Missing", std::nullopt, 0, "0"},
                      StoredColourCase{"AFractionRoundedHalfToEven", "2.5", 2, "2"}),
    [](const ::testing::TestParamInfo<StoredColourCase>& info) { return std::string(info.param.name); });

// The Westbound left style is stored; Northbound's is 1, so a style without an option must not
// leave Northbound's option showing on the Westbound tab.
struct StoredStyleCase {
    // The case's name, which also becomes its test name.
    const char* name;
    std::optional<std::string> stored;  // "WBLeft"
    // The style the window keeps for Westbound left after reading `stored`.
    std::int32_t edited;
    // The option index expected in optLeft on the Westbound tab, or kNone.
    int selected;
    // The text expected in WBLeft after Save.
    const char* afterSave;
};

// Lets gtest print a failing case as the stored text, the kept style, the selection and the value
// after Save.
void PrintTo(const StoredStyleCase& c, std::ostream* os) {
    *os << c.name << ": WBLeft " << Shown(c.stored) << " -> style " << c.edited << ", optLeft(" << c.selected << "), "
        << c.afterSave << " after Save";
}

class PreviewSettingsStoredStyleTest : public PreviewSettingsWindowTest,
                                       public ::testing::WithParamInterface<StoredStyleCase> {};

TEST_P(PreviewSettingsStoredStyleTest, ShowsItsOptionOrNoneAndSaveWritesOnlyStylesTheWindowOffers) {
    const StoredStyleCase& c = GetParam();
    // The other six styles are 0, so only NBLeft and WBLeft matter.
    for (const char* name : {"NBRight", "WBRight", "EBLeft", "EBRight", "SBLeft", "SBRight"}) {
        Set(name, "0");
    }
    Set("NBLeft", "1");
    Set("WBLeft", c.stored);
    frmPreviewSettings& form = Open();
    // Northbound is shown first, with its option 1 chosen.
    EXPECT_TRUE(form.optLeft.IsSelected(1));
    ASSERT_TRUE(Click("TabStrip1(2)"));
    // Side 0 (left), approach 1 (Westbound).
    EXPECT_EQ(form.EditedTurnStyles[0][1], c.edited);
    EXPECT_EQ(form.optLeft.Selected(), c.selected);
    ASSERT_TRUE(Click("cmdSave"));
    EXPECT_EQ(Stored("WBLeft"), c.afterSave);
    EXPECT_EQ(Stored("NBLeft"), "1");
    // PreviewHeads[4] is the WBLeft head, per kHeadIndex. It receives even a style that has no
    // option, such as 9.
    EXPECT_EQ(tables.PreviewHeads[4].TurnStyle, c.edited) << "the head takes the style as stored";
}

// A style no option offers (9 or -1) is kept as it is, "arrow" reads as 0, and "4.5" rounds to 4.
INSTANTIATE_TEST_SUITE_P(StoredStyles, PreviewSettingsStoredStyleTest,
                         ::testing::Values(StoredStyleCase{"Cluster", "5", 5, 5, "5"},
                                           StoredStyleCase{"First", "0", 0, 0, "0"},
                                           StoredStyleCase{"BeyondTheStyles", "9", 9, kNone, "9"},
                                           StoredStyleCase{"Negative", "-1", -1, kNone, "-1"},
                                           StoredStyleCase{"NotANumber", "arrow", 0, 0, "0"},
                                           StoredStyleCase{"Missing", std::nullopt, 0, 0, "0"},
                                           StoredStyleCase{"AFractionRoundedHalfToEven", "4.5", 4, 4, "4"}),
                         [](const ::testing::TestParamInfo<StoredStyleCase>& info) {
                             return std::string(info.param.name);
                         });

// --- The approaches' tabs --------------------------------------------------------------------

TEST_F(PreviewSettingsWindowTest, EachTabShowsItsOwnApproachesStylesAndAnUnchangedSaveWritesThemBack) {
    WriteMissingDefaults(store.registry);
    // Stored in kTurnHeads order: Northbound 1/2, Westbound 3/4, Eastbound 5/0, Southbound 2/5.
    const Texts stored = {"1", "2", "3", "4", "5", "0", "2", "5"};
    SetStyles(stored);
    frmPreviewSettings& form = Open();
    struct Shows {
        int tab;
        int left;
        int right;
    };
    // The visit ends back on tab 1 to show that going round the tabs leaves the first approach's
    // styles as loaded.
    for (const Shows& shows : {Shows{1, 1, 2}, Shows{2, 3, 4}, Shows{3, 5, 0}, Shows{4, 2, 5}, Shows{1, 1, 2}}) {
        // The first entry's tab is already selected, so no click is made for it.
        if (shows.tab != form.TabStrip1.SelectedNumber()) {
            ASSERT_TRUE(Click("TabStrip1(" + std::to_string(shows.tab) + ")"));
        }
        EXPECT_EQ(form.CurrentApproach, shows.tab - 1);
        EXPECT_EQ(form.optLeft.Selected(), shows.left) << "tab " << shows.tab;
        EXPECT_EQ(form.optRight.Selected(), shows.right) << "tab " << shows.tab;
    }
    // Moving between tabs writes nothing.
    EXPECT_TRUE(watched.writes.empty());
    ASSERT_TRUE(Click("cmdSave"));
    EXPECT_EQ(StoredStyles(), stored);
}

TEST_F(PreviewSettingsWindowTest, AnEditIsKeptAcrossTabSwitchesAndStoredOnlyBySave) {
    WriteMissingDefaults(store.registry);
    frmPreviewSettings& form = Open();
    ClickAll({"TabStrip1(2)", "optLeft(5)", "optRight(3)", "TabStrip1(3)"});
    EXPECT_TRUE(form.optLeft.IsSelected(0)) << "Eastbound shows its own styles";
    EXPECT_TRUE(form.optRight.IsSelected(0));
    ClickAll({"optRight(4)", "TabStrip1(2)"});
    EXPECT_TRUE(form.optLeft.IsSelected(5));
    EXPECT_TRUE(form.optRight.IsSelected(3));
    // Westbound left 5, and nothing else on the left side changed.
    EXPECT_EQ(form.EditedTurnStyles[0], (std::array<std::int32_t, 4>{0, 5, 0, 0}));
    // Westbound right 3, Eastbound right 4.
    EXPECT_EQ(form.EditedTurnStyles[1], (std::array<std::int32_t, 4>{0, 3, 4, 0}));
    EXPECT_TRUE(watched.writes.empty());
    EXPECT_EQ(Stored("WBLeft"), "0");

    ASSERT_TRUE(Click("cmdSave"));
    // Only Save stores the edits, in kTurnHeads order: WBLeft 5, WBRight 3, EBRight 4.
    EXPECT_EQ(StoredStyles(), (Texts{"0", "0", "5", "3", "0", "4", "0", "0"}));
}

// --- What Save writes ------------------------------------------------------------------------

struct SaveCase {
    const char* name;
    // Eight style texts in kTurnHeads order.
    Texts styles;   // NBLeft … SBRight before the window opens
    Texts colours;  // RYGHousingColor, PedHousingColor, SupportPoleColor before
    // Controls clicked, in order, after opening and before Save.
    Texts clicks;
    // The exact "Name=text" sequence watched records.
    Texts writes;  // in order
};

// Lets gtest print a failing case as its inputs, its clicks and the writes it expects.
void PrintTo(const SaveCase& c, std::ostream* os) {
    *os << c.name << ": styles " << ::testing::PrintToString(c.styles) << ", colours "
        << ::testing::PrintToString(c.colours) << ", clicks " << ::testing::PrintToString(c.clicks) << " -> writes "
        << ::testing::PrintToString(c.writes);
}

class PreviewSettingsSaveTest : public PreviewSettingsWindowTest, public ::testing::WithParamInterface<SaveCase> {};

// Save writes all eight styles in kTurnHeads order, then PedHousingColor, RYGHousingColor and
// SupportPoleColor, in that order.
TEST_P(PreviewSettingsSaveTest, WritesTheStylesThenTheColoursAsDecimalText) {
    const SaveCase& c = GetParam();
    SetStyles(c.styles);
    Set("RYGHousingColor", c.colours[0]);
    Set("PedHousingColor", c.colours[1]);
    Set("SupportPoleColor", c.colours[2]);
    Open();
    ClickAll(c.clicks);
    ASSERT_TRUE(Click("cmdSave"));
    // Compares the whole sequence, so both an extra write and a change of order fail.
    EXPECT_EQ(watched.writes, c.writes);
    EXPECT_TRUE(store.messages.messages.empty());
}

// In ValuesNoOptionStandsForAreLeftOut, NBRight 7, SBLeft -2 and PedHousingColor 9 have no option,
// so they are neither written nor changed. A click on an option replaces such a value.
INSTANTIATE_TEST_SUITE_P(
    Saves, PreviewSettingsSaveTest,
    ::testing::Values(SaveCase{"UnchangedDefaultsAreWrittenBackAsLoaded",
                               {"0", "0", "0", "0", "0", "0", "0", "0"},
                               {"1", "2", "3"},
                               {},
                               {"NBLeft=0", "NBRight=0", "WBLeft=0", "WBRight=0", "EBLeft=0", "EBRight=0", "SBLeft=0",
                                "SBRight=0", "PedHousingColor=2", "RYGHousingColor=1", "SupportPoleColor=3"}},
                      SaveCase{"EveryChoiceChanged",
                               {"0", "0", "0", "0", "0", "0", "0", "0"},
                               {"1", "2", "3"},
                               {"optRYGHousing(4)", "optPedHousing(5)", "optSupportPole(0)", "optLeft(1)",
                                "optRight(2)", "TabStrip1(2)", "optLeft(3)", "optRight(4)", "TabStrip1(3)",
                                "optLeft(5)", "optRight(1)", "TabStrip1(4)", "optLeft(2)", "optRight(3)"},
                               {"NBLeft=1", "NBRight=2", "WBLeft=3", "WBRight=4", "EBLeft=5", "EBRight=1", "SBLeft=2",
                                "SBRight=3", "PedHousingColor=5", "RYGHousingColor=4", "SupportPoleColor=0"}},
                      SaveCase{"TheLastClickOnATabCounts",
                               {"0", "0", "0", "0", "0", "0", "0", "0"},
                               {"1", "2", "3"},
                               {"TabStrip1(4)", "optLeft(5)", "optLeft(4)", "optRight(1)", "optRight(0)"},
                               {"NBLeft=0", "NBRight=0", "WBLeft=0", "WBRight=0", "EBLeft=0", "EBRight=0", "SBLeft=4",
                                "SBRight=0", "PedHousingColor=2", "RYGHousingColor=1", "SupportPoleColor=3"}},
                      SaveCase{"ValuesNoOptionStandsForAreLeftOut",
                               {"0", "7", "0", "0", "0", "0", "-2", "0"},
                               {"1", "9", "3"},
                               {},
                               {"NBLeft=0", "WBLeft=0", "WBRight=0", "EBLeft=0", "EBRight=0", "SBRight=0",
                                "RYGHousingColor=1", "SupportPoleColor=3"}},
                      SaveCase{"AChosenOptionReplacesAValueNoOptionStoodFor",
                               {"0", "7", "0", "0", "0", "0", "0", "0"},
                               {"1", "9", "3"},
                               {"optRight(2)", "optPedHousing(0)"},
                               {"NBLeft=0", "NBRight=2", "WBLeft=0", "WBRight=0", "EBLeft=0", "EBRight=0", "SBLeft=0",
                                "SBRight=0", "PedHousingColor=0", "RYGHousingColor=1", "SupportPoleColor=3"}}),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

// --- What a kept Save hands on ---------------------------------------------------------------

TEST_F(PreviewSettingsWindowTest, AKeptSaveReadsTheStylesIntoTheHeadsAppliesThemPassesTheFocusAndHides) {
    WriteMissingDefaults(store.registry);
    // Each head a style of its own, the last two from outside, which Save leaves as stored.
    SetStyles({"0", "1", "2", "3", "4", "5", "6", "7"});
    // Open before the click, so the click lands on the Northbound tab.
    frmPreviewSettings& form = Open();
    // Northbound right becomes 5, which is the second entry in kTurnHeads order.
    ASSERT_TRUE(Click("optRight(5)"));
    ASSERT_TRUE(Click("cmdSave"));

    // Applying comes before passing the focus, and each happens once.
    EXPECT_EQ(events, (Texts{"apply", "focus"}));
    // The styles were stored before applying. Styles 6 and 7, which no option offers, stay as
    // stored.
    EXPECT_EQ(storedWhenApplied, (Texts{"0", "5", "2", "3", "4", "5", "6", "7"})) << "stored before it is applied";
    // Every turn head holds its style, including 6 and 7, when the intersection is told to apply.
    EXPECT_EQ(stylesWhenApplied, (std::vector<std::int32_t>{0, 5, 2, 3, 4, 5, 6, 7}))
        << "each style in its own head before it is applied";
    // The window hides only after applying and passing the focus.
    EXPECT_TRUE(shownWhenApplied);
    EXPECT_FALSE(form.form.Visible());
    for (std::size_t head = 0; head < tables.PreviewHeads.size(); ++head) {
        // The kHeadIndex heads (12, 15, 4, 7, 8, 11, 0, 3) all fall on 0 or 3 modulo 4. Every
        // other head must still hold kUntouched.
        const bool turnHead = head % 4 == 0 || head % 4 == 3;
        if (!turnHead) {
            EXPECT_EQ(tables.PreviewHeads[head].TurnStyle, kUntouched) << "through head " << head;
        }
    }
    // Hidden, not unloaded: the choices wait for the next opening.
    form.form.SetVisible(true);
    // The window shows the choice the operator made before Save.
    EXPECT_TRUE(form.optRight.IsSelected(5));
    // Side 1 (right), approach 0 (Northbound).
    EXPECT_EQ(form.EditedTurnStyles[1][0], 5);
}

class PreviewSettingsRefusedSaveTest : public PreviewSettingsWindowTest,
                                       public ::testing::WithParamInterface<const char*> {};

TEST_P(PreviewSettingsRefusedSaveTest, KeepsNothingAppliesNothingAndSaysSoOnce) {
    WriteMissingDefaults(store.registry);
    frmPreviewSettings& form = Open();
    // The choices are NBLeft 1, SBRight 2 and colours 4, 5, 0.
    ClickAll(
        {"optRYGHousing(4)", "optPedHousing(5)", "optSupportPole(0)", "optLeft(1)", "TabStrip1(4)", "optRight(2)"});
    // The refused name comes from the parameter. In write order, NBLeft is the first write and
    // SupportPoleColor the last.
    watched.refuse = GetParam();
    ASSERT_TRUE(Click("cmdSave"));

    // Whichever write is refused, none of the Save's values stays stored, not even the ones
    // written before it.
    EXPECT_EQ(StoredStyles(), (Texts{"0", "0", "0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(StoredColours(), (Texts{"1", "2", "3"}));
    ASSERT_EQ(store.messages.messages.size(), 1u);
    EXPECT_EQ(store.messages.messages[0].title, kProgramTitle);
    // The store's failure text, a blank line, then kRefusedNote.
    EXPECT_EQ(store.messages.messages[0].text, "disk I/O error\r\n\r\n" + std::string(kRefusedNote));
    EXPECT_EQ(store.messages.messages[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(events.empty());
    // Nothing reached the heads, and neither the apply nor the focus callback ran.
    EXPECT_EQ(TurnHeadStyles(), std::vector<std::int32_t>(8, kUntouched));
    // The window stays open with the choices, so the operator can save them again.
    EXPECT_TRUE(form.form.Visible());
    EXPECT_TRUE(form.optRight.IsSelected(2));

    // With the refusal lifted, the same choices are saved again, with no further clicks.
    watched.refuse.clear();
    ASSERT_TRUE(Click("cmdSave"));
    // NBLeft 1 and SBRight 2, from the choices the window kept.
    EXPECT_EQ(StoredStyles(), (Texts{"1", "0", "0", "0", "0", "0", "0", "2"}));
    EXPECT_EQ(StoredColours(), (Texts{"4", "5", "0"}));
    EXPECT_EQ(events, (Texts{"apply", "focus"}));
    // The successful Save adds no warning.
    EXPECT_EQ(store.messages.messages.size(), 1u);
}

// The first and last style written, and the first and last colour written.
INSTANTIATE_TEST_SUITE_P(EachKindOfWrite, PreviewSettingsRefusedSaveTest,
                         ::testing::Values("NBLeft", "SBRight", "PedHousingColor", "SupportPoleColor"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace corvane

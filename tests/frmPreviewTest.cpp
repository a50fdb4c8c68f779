// The Simulated Intersection window's model over a store with every default: its layout, the
// turn-head arrangements, the lamp table, the colours and the head assignments.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "PreviewLooks.h"
#include "TempStore.h"
#include "preview/frmPreview.h"
#include "settings/LoaderSteps.h"
#include "settings/SettingsSchema.h"

namespace corvane {
namespace {

using testing::PedestrianHeadShows;
using testing::SectionsShown;
using testing::TempStore;
using testing::VehicleHeadShows;

// The screen every window here is centred on, in twips; 8350 is the form's left edge on it, (28800
// − 12100) / 2.
constexpr ScreenSize kScreen{28800, 16200};

// "Left Top" of a control, in parentheses when it is hidden.
std::string Place(const Control& control) {
    // Reads the control's Rect even when it is hidden, so a hidden section still reports where it
    // would sit, e.g. "(2200 375)".
    const std::string place = std::to_string(control.Rect().Left) + ' ' + std::to_string(control.Rect().Top);
    return control.Visible() ? place : '(' + place + ')';
}

// Records which controls changed.
struct ChangedControls final : FormObserver {
    // A set keeps each name once however often the control changes, and the kind of change is not
    // recorded.
    void ControlChanged(const Control& control, ControlChange) override { names.insert(control.Name()); }
    std::set<std::string> names;
};

class PreviewWindowTest : public ::testing::Test {
protected:
    // The defaults are written before any test stores its own values, so a test only overrides the
    // names it cares about; the palette is built once for every window the test loads.
    PreviewWindowTest() {
        WriteMissingDefaults(store.registry);
        BuildColorPalette(palette);
    }

    // Writes under the Preview key in the temporary store; the assertion fails the test when the
    // write leaves any message behind.
    void StorePreview(const std::string& name, const std::string& text) {
        store.registry.SetRegValue(HKEY_LOCAL_MACHINE, KeyPath(SettingsKey::Preview), name, text);
        ASSERT_TRUE(store.messages.messages.empty());
    }
    // Every left (or right) turn head of the four approaches in style `style`.
    void StoreStyles(bool left, const std::string& style) {
        // Builds the four names of one side, e.g. "NBLeft" … "SBLeft" for left = true.
        for (const char* approach : {"NB", "WB", "EB", "SB"}) {
            StorePreview(std::string(approach) + (left ? "Left" : "Right"), style);
        }
    }
    // Each call replaces the earlier window with one built from the store as it is now, over the
    // same tables and palette; the callback only counts Settings menu clicks.
    frmPreview& Load() {
        window = std::make_unique<frmPreview>(store.registry, kScreen, tables, palette, [this] { ++settingsMenus; });
        window->Form_Load();
        return *window;
    }
    // Left Top of the red, yellow and green sections of vehicle head `head`.
    std::array<std::string, 3> Sections(int head) {
        // These are the section housings, not the lamps: each lamp sits at 0 0 inside its section,
        // so the housing carries the head's place.
        return {Place(window->fraRed[head]), Place(window->fraYellow[head]), Place(window->fraGreen[head])};
    }

    // Holds the registry written by WriteMissingDefaults and StorePreview, and the messages
    // StorePreview checks.
    TempStore store;
    ColorPalette palette;
    // Filled by the window: each test reads the head table from here rather than from the window.
    PreviewTables tables;
    std::unique_ptr<frmPreview> window;
    // Raised by the Settings menu callback handed to every window in Load.
    int settingsMenus = 0;
};

TEST_F(PreviewWindowTest, LoadsAsACrossOfFourPanelsWithEveryLampLitAndEveryArrowShown) {
    Load();
    EXPECT_EQ(window->form.Caption(), "Simulated Intersection");
    EXPECT_FALSE(window->form.Visible());
    EXPECT_EQ(window->form.BackColour(), Colours::Black);
    // 6645 twips inside, centred on a 28800 x 16200 screen (4402.5 rounds to the even 4402).
    EXPECT_EQ(window->form.Rect(), (TwipsRect{8350, 4402, 12100, 7395}));
    EXPECT_EQ(window->mnuSettings.Caption(), "Settings");

    // A cross: north and south share left 3300, west and east share top 2074 on the middle row,
    // and every panel is 5500 x 2000.
    EXPECT_EQ(window->fraNorthbound.Rect(), (TwipsRect{3300, 74, 5500, 2000}));
    EXPECT_EQ(window->fraWestbound.Rect(), (TwipsRect{275, 2074, 5500, 2000}));
    EXPECT_EQ(window->fraEastbound.Rect(), (TwipsRect{6325, 2074, 5500, 2000}));
    EXPECT_EQ(window->fraSouthBound.Rect(), (TwipsRect{3300, 4200, 5500, 2000}));
    // Index order is the approach number used by every per-approach array: 0 southbound, 1
    // westbound, 2 eastbound, 3 northbound.
    const Frame* panels[] = {&window->fraSouthBound, &window->fraWestbound, &window->fraEastbound,
                             &window->fraNorthbound};
    const char* directions[] = {"Southbound", "Westbound", "Eastbound", "Northbound"};
    for (int approach = 0; approach < 4; ++approach) {
        SCOPED_TRACE(directions[approach]);
        const Frame& panel = *panels[approach];
        EXPECT_FALSE(panel.Bordered());
        EXPECT_EQ(panel.Caption(), "");
        // Cyan, the same for all four panels.
        EXPECT_EQ(panel.BackColour(), (Colour{0, 255, 255}));
        const Label& direction = window->lblDirection[approach];
        EXPECT_EQ(direction.Container(), &panel);
        EXPECT_EQ(direction.Caption(), directions[approach]);
        EXPECT_EQ(Place(direction), "50 50");
        EXPECT_EQ(direction.Font().Size, 12);
        EXPECT_FALSE(direction.BackColour().has_value());
        EXPECT_EQ(window->shaHorizontalArm[approach].Rect(), (TwipsRect{1850, 500, 3300, 255}));
        EXPECT_EQ(window->shaVerticalMast[approach].Rect(), (TwipsRect{4850, 300, 300, 1800}));
        EXPECT_EQ(window->shaPedPole[approach].Rect(), (TwipsRect{600, 1600, 135, 375}));
        for (const Shape* part :
             {&window->shaHorizontalArm[approach], &window->shaVerticalMast[approach], &window->shaPedPole[approach]}) {
            EXPECT_EQ(part->Kind(), ShapeKind::Rectangle);
            EXPECT_TRUE(part->Lit());
            EXPECT_EQ(part->Container(), &panel);
        }
        EXPECT_FALSE(window->lblLeft[approach].Visible());
        EXPECT_FALSE(window->lblRight[approach].Visible());
        // Both labels are hidden at load; only their joined captions are checked.
        EXPECT_EQ(window->lblLeft[approach].Caption() + window->lblRight[approach].Caption(), "LEFTRIGHT");
        // With every style 0: free-standing three-section heads at 40, 52, 64 and 76 %.
        const int first = approach * 4;
        // The section left edge is PositionPercent of the 5500 panel width: 40 % gives 2200, 52 %
        // 2860, 64 % 3520, 76 % 4180; red, yellow and green stack 255 apart from 375, one lamp
        // height each.
        EXPECT_EQ(Sections(first), (std::array<std::string, 3>{"2200 375", "2200 630", "2200 885"}));
        EXPECT_EQ(Sections(first + 1), (std::array<std::string, 3>{"2860 375", "2860 630", "2860 885"}));
        EXPECT_EQ(Sections(first + 2), (std::array<std::string, 3>{"3520 375", "3520 630", "3520 885"}));
        EXPECT_EQ(Sections(first + 3), (std::array<std::string, 3>{"4180 375", "4180 630", "4180 885"}));
        // Pedestrian heads 2·approach and 2·approach + 1 sit at 10 % and 88 % of 5500, i.e. 550
        // and 4840, the walk section 255 below the don't-walk one.
        EXPECT_EQ(Place(window->fraDontWalk[approach * 2]) + ", " + Place(window->fraWalk[approach * 2]),
                  "550 1130, 550 1385");
        EXPECT_EQ(Place(window->fraDontWalk[approach * 2 + 1]) + ", " + Place(window->fraWalk[approach * 2 + 1]),
                  "4840 1130, 4840 1385");
        EXPECT_EQ(window->fraRed[first].Container(), &panel);
        EXPECT_EQ(window->fraWalk[approach * 2 + 1].Container(), &panel);
        // Only the joined text of the four captions is pinned, not how it splits between the
        // labels.
        EXPECT_EQ(window->lblRedArrow[first].Caption() + window->lblYellowArrow[first + 1].Caption() +
                      window->lblGreenArrow[first + 2].Caption() + window->lblGreenArrow[first + 3].Caption(),
                  "<---->");
    }
    // Sixteen vehicle heads, four per approach.
    for (int head = 0; head < 16; ++head) {
        for (const Shape* lamp : {&window->shRed[head], &window->shYellow[head], &window->shGreen[head]}) {
            EXPECT_TRUE(lamp->Lit()) << lamp->Name();
            EXPECT_EQ(lamp->Rect(), (TwipsRect{0, 0, 255, 255})) << lamp->Name();
            EXPECT_EQ(lamp->Kind(), ShapeKind::Circle) << lamp->Name();
        }
        for (const Label* arrow :
             {&window->lblRedArrow[head], &window->lblYellowArrow[head], &window->lblGreenArrow[head]}) {
            EXPECT_TRUE(arrow->Visible()) << arrow->Name();
            EXPECT_TRUE(arrow->Font().Bold) << arrow->Name();
            EXPECT_FALSE(arrow->BackColour().has_value()) << arrow->Name();
        }
        EXPECT_EQ(window->lblGreenArrow[head].ForeColour(), (Colour{0, 192, 0}));
        EXPECT_EQ(window->shYellow[head].LitColour(), (Colour{255, 255, 0}));
    }
    for (int pedHead = 0; pedHead < 8; ++pedHead) {
        // "RG" is what every pedestrian head shows as loaded, the state the pedestrian lamp tests
        // below treat as untouched.
        EXPECT_EQ(PedestrianHeadShows(*window, pedHead), "RG") << pedHead;
    }
    EXPECT_EQ(window->shDontWalk[0].LitColour(), (Colour{255, 128, 0}));
    EXPECT_EQ(window->shWalk[0].LitColour(), Colours::White);

    // The fixed fields and the eight-phase assignment.
    const char* kinds[] = {"LEFT", "BALL", "BALL", "RIGHT"};
    const std::int32_t positions[] = {40, 52, 64, 76};
    for (int head = 0; head < 16; ++head) {
        EXPECT_EQ(tables.PreviewHeads[head].HeadKind, kinds[head % 4]) << head;
        EXPECT_EQ(tables.PreviewHeads[head].PositionPercent, positions[head % 4]) << head;
        // The two through heads of an approach carry style -1; the turn heads take the stored
        // style, 0 by default.
        EXPECT_EQ(tables.PreviewHeads[head].TurnStyle, head % 4 == 1 || head % 4 == 2 ? -1 : 0) << head;
    }
    for (int pedHead = 0; pedHead < 8; ++pedHead) {
        EXPECT_EQ(tables.PreviewPedHeads[pedHead].PositionPercent, pedHead % 2 == 0 ? 10 : 88) << pedHead;
    }
    // Defaults from the eight-phase assignment: head 13 on load switch 1, pedestrian head 3 on
    // load switch 11.
    EXPECT_EQ(tables.PreviewHeads[13].LoadSwitchIndex, 1);
    EXPECT_EQ(tables.PreviewPedHeads[3].LoadSwitchIndex, 11);
}

TEST_F(PreviewWindowTest, EachStoredTurnStyleGoesToItsHead) {
    const std::pair<const char*, int> stored[] = {{"NBLeft", 1}, {"NBRight", 2}, {"WBLeft", 3}, {"WBRight", 4},
                                                  {"EBLeft", 5}, {"EBRight", 0}, {"SBLeft", 4}, {"SBRight", 3}};
    for (const auto& [name, style] : stored) {
        StorePreview(name, std::to_string(style));
    }
    Load();
    // Heads 0 and 3 are southbound left and right, 4 and 7 westbound, 8 and 11 eastbound, 12 and
    // 15 northbound; e.g. "EBLeft" = 5 lands on head 8, and the through heads 1, 2, 5, … stay -1.
    const std::array<std::int32_t, 16> expected = {4, -1, -1, 3, 3, -1, -1, 4, 5, -1, -1, 0, 1, -1, -1, 2};
    for (int head = 0; head < 16; ++head) {
        EXPECT_EQ(tables.PreviewHeads[head].TurnStyle, expected[head]) << head;
    }
}

// A turn style on one side of every approach: where the turn head's red, yellow and green
// sections and those of its neighbouring through head end up, "Left Top", hidden in parentheses.
struct ArrangementCase {
    // Also the test name and the printed parameter.
    const char* name;
    // True for the left turn heads, false for the right ones.
    bool left;
    int style;
    std::array<std::string, 3> turnHead;
    std::array<std::string, 3> throughHead;
};

void PrintTo(const ArrangementCase& c, std::ostream* os) {
    *os << c.name;
}

// Same fixture as above, fed one ArrangementCase per instance.
class TurnHeadArrangementTest : public PreviewWindowTest, public ::testing::WithParamInterface<ArrangementCase> {};

TEST_P(TurnHeadArrangementTest, PlacesTheSectionsOfTheTurnHeadAndItsThroughHead) {
    const ArrangementCase& c = GetParam();
    StoreStyles(c.left, std::to_string(c.style));
    Load();
    for (int approach = 0; approach < 4; ++approach) {
        // Left turn heads are approach · 4, right ones approach · 4 + 3; the through neighbour is
        // the next head inward, e.g. approach 2 right: turn 11, through 10.
        const int turn = approach * 4 + (c.left ? 0 : 3);
        const int through = c.left ? turn + 1 : turn - 1;
        EXPECT_EQ(Sections(turn), c.turnHead) << "approach " << approach;
        EXPECT_EQ(Sections(through), c.throughHead) << "approach " << approach;
        // The red arrow label stays shown after the load whatever the style.
        EXPECT_TRUE(window->lblRedArrow[turn].Visible());
    }
}

// Styles 0–2 keep the default places. Style 3 hides red and yellow and puts green under the
// through head (885 + 255 = 1140). Style 4 hides red and hangs yellow and green there (1140,
// 1395). Style 5 hides red and sets the turn head's yellow and green at 2861 and 3776, while the
// through head moves too: on the left its red goes to 2989 (128 further) and its yellow and green
// to 3116 (255 further).
INSTANTIATE_TEST_SUITE_P(
    Styles, TurnHeadArrangementTest,
    ::testing::Values(
        ArrangementCase{"Left0", true, 0, {"2200 375", "2200 630", "2200 885"}, {"2860 375", "2860 630", "2860 885"}},
        ArrangementCase{"Left1", true, 1, {"2200 375", "2200 630", "2200 885"}, {"2860 375", "2860 630", "2860 885"}},
        ArrangementCase{"Left2", true, 2, {"2200 375", "2200 630", "2200 885"}, {"2860 375", "2860 630", "2860 885"}},
        ArrangementCase{
            "Left3", true, 3, {"(2200 375)", "(2200 630)", "2860 1140"}, {"2860 375", "2860 630", "2860 885"}},
        ArrangementCase{
            "Left4", true, 4, {"(2200 375)", "2860 1140", "2860 1395"}, {"2860 375", "2860 630", "2860 885"}},
        ArrangementCase{"Left5", true, 5, {"(2200 375)", "2861 630", "2861 885"}, {"2989 375", "3116 630", "3116 885"}},
        ArrangementCase{"Right0", false, 0, {"4180 375", "4180 630", "4180 885"}, {"3520 375", "3520 630", "3520 885"}},
        ArrangementCase{"Right1", false, 1, {"4180 375", "4180 630", "4180 885"}, {"3520 375", "3520 630", "3520 885"}},
        ArrangementCase{"Right2", false, 2, {"4180 375", "4180 630", "4180 885"}, {"3520 375", "3520 630", "3520 885"}},
        ArrangementCase{
            "Right3", false, 3, {"(4180 375)", "(4180 630)", "3520 1140"}, {"3520 375", "3520 630", "3520 885"}},
        ArrangementCase{
            "Right4", false, 4, {"(4180 375)", "3520 1140", "3520 1395"}, {"3520 375", "3520 630", "3520 885"}},
        ArrangementCase{
            "Right5", false, 5, {"(4180 375)", "3776 630", "3776 885"}, {"3649 375", "3521 630", "3521 885"}}),
    [](const ::testing::TestParamInfo<ArrangementCase>& info) { return std::string(info.param.name); });

TEST_F(PreviewWindowTest, AClusterHeadChangedBackToStyle0RestoresItsThroughHead) {
    // Style 5 on both sides moves both through heads of each approach at load.
    StoreStyles(true, "5");
    StoreStyles(false, "5");
    Load();
    StoreStyles(true, "0");
    StoreStyles(false, "0");
    // Reapplying must move through heads 1 and 2 back from their style-5 places (e.g. 2989 and
    // 3116) to the plain 2860 and 3520.
    window->ApplyPreviewSettings();
    EXPECT_EQ(Sections(1), (std::array<std::string, 3>{"2860 375", "2860 630", "2860 885"}));
    EXPECT_EQ(Sections(2), (std::array<std::string, 3>{"3520 375", "3520 630", "3520 885"}));
    EXPECT_EQ(Sections(0), (std::array<std::string, 3>{"2200 375", "2200 630", "2200 885"}));
    EXPECT_EQ(Sections(3), (std::array<std::string, 3>{"4180 375", "4180 630", "4180 885"}));
}

TEST_F(PreviewWindowTest, AnyStyleAfterAnyOtherShowsWhatItShowsInAFreshWindow) {
    // All 36 pairs, the window rebuilt for each; the second Load reads the swapped styles now in
    // the store.
    for (int from = 0; from <= 5; ++from) {
        for (int to = 0; to <= 5; ++to) {
            // The left side in one style and the right side in the other, then swapped, so that
            // both turn heads of an approach change at once.
            StoreStyles(true, std::to_string(from));
            StoreStyles(false, std::to_string(to));
            Load();
            StoreStyles(true, std::to_string(to));
            StoreStyles(false, std::to_string(from));
            window->ApplyPreviewSettings();
            std::vector<std::string> changed;
            for (int head = 0; head < 16; ++head) {
                for (const Frame* section :
                     {&window->fraRed[head], &window->fraYellow[head], &window->fraGreen[head]}) {
                    // Hidden sections are recorded as "hidden" without a place, so only where
                    // shown sections stand has to match.
                    changed.push_back(section->Visible() ? Place(*section) : "hidden");
                }
            }
            // A fresh window from the same store gives the reference layout.
            Load();
            std::vector<std::string> fresh;
            for (int head = 0; head < 16; ++head) {
                for (const Frame* section :
                     {&window->fraRed[head], &window->fraYellow[head], &window->fraGreen[head]}) {
                    fresh.push_back(section->Visible() ? Place(*section) : "hidden");
                }
            }
            EXPECT_EQ(changed, fresh) << "from " << from << " to " << to;
        }
    }
}

TEST_F(PreviewWindowTest, AStyleItDoesNotKnowOnlyPutsTheThroughHeadBack) {
    StorePreview("SBLeft", "5");
    Load();
    // 9 is none of the styles 0–5 the arrangement cases use.
    StorePreview("SBLeft", "9");
    window->ShowLampState(0, "G");  // hides the red arrow label
    window->ApplyPreviewSettings();
    EXPECT_EQ(tables.PreviewHeads[0].TurnStyle, 9);
    // The turn head keeps the style-5 places it had (red hidden, yellow and green at 2861), while
    // its through head is back at 2860.
    EXPECT_EQ(Sections(0), (std::array<std::string, 3>{"(2200 375)", "2861 630", "2861 885"}));
    EXPECT_EQ(Sections(1), (std::array<std::string, 3>{"2860 375", "2860 630", "2860 885"}));
    // Reapplying shows the red arrow label again even though ShowLampState hid it.
    EXPECT_TRUE(window->lblRedArrow[0].Visible());
}

// The three palette colours of the housings and poles for stored slot numbers.
struct ColourCase {
    const char* name;
    // The slot number as stored text, which may be no number at all.
    const char* stored;
    Colour expected;
};

void PrintTo(const ColourCase& c, std::ostream* os) {
    *os << c.name;
}

class PreviewColourTest : public PreviewWindowTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(PreviewColourTest, PaintsHousingsAndPolesInThePaletteColour) {
    const ColourCase& c = GetParam();
    Load();
    // All three names get the same slot, so every housing and pole is checked against one colour.
    for (const char* name : {"RYGHousingColor", "PedHousingColor", "SupportPoleColor"}) {
        StorePreview(name, c.stored);
    }
    window->ApplyPreviewSettings();
    for (int head = 0; head < 16; ++head) {
        for (const Frame* section : {&window->fraRed[head], &window->fraYellow[head], &window->fraGreen[head]}) {
            EXPECT_EQ(section->BackColour(), c.expected) << section->Name();
        }
    }
    for (int pedHead = 0; pedHead < 8; ++pedHead) {
        EXPECT_EQ(window->fraDontWalk[pedHead].BackColour(), c.expected) << pedHead;
        EXPECT_EQ(window->fraWalk[pedHead].BackColour(), c.expected) << pedHead;
    }
    for (int approach = 0; approach < 4; ++approach) {
        for (const Shape* part :
             {&window->shaHorizontalArm[approach], &window->shaVerticalMast[approach], &window->shaPedPole[approach]}) {
            EXPECT_EQ(part->LitColour(), c.expected) << part->Name();
        }
    }
}

// What the window paints for a slot number it cannot use, as the last four cases below show.
constexpr Colour kBattleshipGrey{195, 195, 195};

INSTANTIATE_TEST_SUITE_P(Slots, PreviewColourTest,
                         ::testing::Values(ColourCase{"DarkGreen", "1", {1, 126, 95}},
                                           ColourCase{"FederalYellow", "4", {231, 207, 0}},
                                           ColourCase{"Black", "5", {0, 0, 0}},
                                           ColourCase{"LightGrey", "3", {64, 64, 64}},
                                           // Numbers that name no colour of the palette.
                                           ColourCase{"EmptySlot", "6", kBattleshipGrey},
                                           ColourCase{"PastTheLastSlot", "9", kBattleshipGrey},
                                           ColourCase{"Negative", "-1", kBattleshipGrey},
                                           ColourCase{"NotANumber", "green", kBattleshipGrey}),
                         [](const ::testing::TestParamInfo<ColourCase>& info) { return std::string(info.param.name); });

TEST_F(PreviewWindowTest, TheDefaultsPaintDarkGreenHousingsMediumGreenPedHousingsAndLightGreyPoles) {
    Load();
    // The same colours as slots 1 and 3 above; the pedestrian housings differ from both.
    EXPECT_EQ(window->fraYellow[5].BackColour(), (Colour{1, 126, 95}));
    EXPECT_EQ(window->fraWalk[5].BackColour(), (Colour{0, 128, 0}));
    EXPECT_EQ(window->shaVerticalMast[2].LitColour(), (Colour{64, 64, 64}));
}

// One lamp code on a head: which lamps are lit and which arrow labels shown afterwards, each as
// red, yellow, green ("100" = red only). The head starts dark (after "O") or as loaded (all lit).
enum class Start { Dark, Loaded };

struct LampCase {
    // With -1 nothing is stored and head 13 is used instead of head 0.
    int style;  // -1 for a through head
    Start start;
    const char* code;
    // Lit state of red, yellow, green after the code, as "1"/"0".
    const char* lamps;
    // Visibility of the three arrow labels, in the same form.
    const char* labels;
};

void PrintTo(const LampCase& c, std::ostream* os) {
    *os << "style " << c.style << (c.start == Start::Dark ? " from dark, " : " as loaded, ") << '"' << c.code << '"';
}

class LampStateTest : public PreviewWindowTest, public ::testing::WithParamInterface<LampCase> {};

TEST_P(LampStateTest, ShowsTheCodeAsBallOrArrow) {
    const LampCase& c = GetParam();
    // Only the southbound left turn head gets a style; the through head needs none.
    if (c.style >= 0) {
        StorePreview("SBLeft", std::to_string(c.style));
    }
    Load();
    // Head 0 (southbound left turn) follows Phase 1; head 13 (a northbound through head) Phase 2.
    const int head = c.style >= 0 ? 0 : 13;
    // Load switches 0 and 1 are the ones the default table gives heads 0 and 13.
    const std::int32_t loadSwitch = c.style >= 0 ? 0 : 1;
    if (c.start == Start::Dark) {
        window->ShowLampState(loadSwitch, "O");
    }
    window->ShowLampState(loadSwitch, c.code);
    // Turns three flags into the "100" form the cases use.
    const auto flags = [](bool red, bool yellow, bool green) {
        return std::string(red ? "1" : "0") + (yellow ? "1" : "0") + (green ? "1" : "0");
    };
    EXPECT_EQ(flags(window->shRed[head].Lit(), window->shYellow[head].Lit(), window->shGreen[head].Lit()), c.lamps);
    EXPECT_EQ(flags(window->lblRedArrow[head].Visible(), window->lblYellowArrow[head].Visible(),
                    window->lblGreenArrow[head].Visible()),
              c.labels);
}

std::string LampCaseName(const ::testing::TestParamInfo<LampCase>& info) {
    const LampCase& c = info.param;
    const std::string style = c.style < 0 ? "Through" : "Style" + std::to_string(c.style);
    // Codes other than R, Y, G and O become "Other", so two such codes with the same style and
    // start would give the same test name, which GoogleTest rejects.
    const std::string code = c.code == std::string("R") || c.code == std::string("Y") || c.code == std::string("G") ||
                                     c.code == std::string("O")
                                 ? c.code
                                 : "Other";
    return style + (c.start == Start::Dark ? "FromDark" : "AsLoaded") + code;
}

INSTANTIATE_TEST_SUITE_P(
    Codes, LampStateTest,
    ::testing::Values(
        // Balls light their lamp; arrows show their label on the dark lamp.
        LampCase{-1, Start::Dark, "R", "100", "000"}, LampCase{-1, Start::Dark, "Y", "010", "000"},
        LampCase{-1, Start::Dark, "G", "001", "000"}, LampCase{0, Start::Dark, "R", "000", "100"},
        LampCase{0, Start::Dark, "Y", "000", "010"}, LampCase{0, Start::Dark, "G", "000", "001"},
        LampCase{1, Start::Dark, "R", "100", "000"}, LampCase{1, Start::Dark, "Y", "000", "010"},
        LampCase{1, Start::Dark, "G", "000", "001"}, LampCase{2, Start::Dark, "R", "100", "000"},
        LampCase{2, Start::Dark, "Y", "010", "000"}, LampCase{2, Start::Dark, "G", "000", "001"},
        LampCase{3, Start::Dark, "R", "100", "000"}, LampCase{3, Start::Dark, "Y", "000", "010"},
        LampCase{3, Start::Dark, "G", "000", "001"}, LampCase{4, Start::Dark, "R", "100", "000"},
        LampCase{4, Start::Dark, "Y", "000", "010"}, LampCase{4, Start::Dark, "G", "000", "001"},
        LampCase{5, Start::Dark, "R", "100", "000"}, LampCase{5, Start::Dark, "Y", "000", "010"},
        LampCase{5, Start::Dark, "G", "000", "001"},
        // A style the program does not know: red ball, yellow and green arrows.
        LampCase{7, Start::Dark, "R", "100", "000"}, LampCase{7, Start::Dark, "G", "000", "001"},
        // The other colours go dark and lose their labels; the code's own ball keeps its label
        // and its arrow keeps its lamp as they were: lit right after the load.
        LampCase{-1, Start::Loaded, "R", "100", "100"}, LampCase{-1, Start::Loaded, "Y", "010", "010"},
        LampCase{0, Start::Loaded, "R", "100", "100"}, LampCase{1, Start::Loaded, "G", "001", "001"},
        // "O" darkens everything; any other code changes nothing.
        LampCase{-1, Start::Loaded, "O", "000", "000"}, LampCase{0, Start::Loaded, "O", "000", "000"},
        LampCase{5, Start::Loaded, "O", "000", "000"}, LampCase{-1, Start::Loaded, "RG", "111", "111"},
        LampCase{0, Start::Loaded, "r", "111", "111"}),
    LampCaseName);

// A lamp code on pedestrian load switch 8 (Ped 2), which drives pedestrian heads 0 and 6.
struct PedCase {
    Start start;
    const char* code;
    // What PedestrianHeadShows gives afterwards for both driven heads.
    const char* shows;
};

void PrintTo(const PedCase& c, std::ostream* os) {
    *os << (c.start == Start::Dark ? "from dark, " : "as loaded, ") << '"' << c.code << '"';
}

class PedLampStateTest : public PreviewWindowTest, public ::testing::WithParamInterface<PedCase> {};

TEST_P(PedLampStateTest, ShowsDontWalkOrWalk) {
    const PedCase& c = GetParam();
    Load();
    if (c.start == Start::Dark) {
        window->ShowLampState(8, "O");
    }
    window->ShowLampState(8, c.code);
    EXPECT_EQ(PedestrianHeadShows(*window, 0), c.shows);
    EXPECT_EQ(PedestrianHeadShows(*window, 6), c.shows);
    // Pedestrian head 1 is on another load switch, so it keeps its loaded "RG".
    EXPECT_EQ(PedestrianHeadShows(*window, 1), "RG") << "Ped 6's head is not touched";
}

INSTANTIATE_TEST_SUITE_P(Codes, PedLampStateTest,
                         ::testing::Values(PedCase{Start::Dark, "R", "R"}, PedCase{Start::Dark, "G", "G"},
                                           PedCase{Start::Loaded, "R", "R"}, PedCase{Start::Loaded, "G", "G"},
                                           PedCase{Start::Loaded, "O", "O"}, PedCase{Start::Loaded, "Y", "RG"},
                                           PedCase{Start::Dark, "Y", "O"}, PedCase{Start::Loaded, "X", "RG"}),
                         [](const ::testing::TestParamInfo<PedCase>& info) {
                             const PedCase& c = info.param;
                             // Codes here are single letters, so start plus code gives a valid,
                             // unique name.
                             return std::string(c.start == Start::Dark ? "FromDark" : "AsLoaded") + c.code;
                         });

TEST_F(PreviewWindowTest, OneCallPaintsEveryHeadOfItsLoadSwitchAndNoOther) {
    Load();
    // Darkens switch 0's heads before the observer is added, so only the changes of the next call
    // are recorded.
    window->ShowLampState(0, "O");
    ChangedControls changed;
    window->form.AddObserver(changed);
    window->ShowLampState(0, "G");  // Phase 1: the southbound left and the westbound right turn
    std::set<std::string> lamps;
    for (const std::string& name : changed.names) {
        // The part from '(' on, which holds the control's index, so the set holds the heads
        // touched whatever the lamp or label.
        lamps.insert(name.substr(name.find('(')));
    }
    // Under the eight-phase table only heads 0 and 7 are on load switch 0.
    EXPECT_EQ(lamps, (std::set<std::string>{"(0)", "(7)"}));
    EXPECT_EQ(VehicleHeadShows(*window, tables, 0), "G");
    EXPECT_EQ(VehicleHeadShows(*window, tables, 7), "G");

    changed.names.clear();
    // Switch 12 is past the twelve switches 0–11, and -1 is no switch.
    window->ShowLampState(12, "O");
    window->ShowLampState(-1, "O");
    // With two phases heads 0, 4, 7, 8, 11, 12 and 15 get -1, yet painting -1 must still reach
    // none of them.
    EXPECT_TRUE(window->ConfigurePreviewPhases(2));  // turn heads driven by nothing (-1)
    window->ShowLampState(-1, "O");
    EXPECT_TRUE(changed.names.empty());
}

// Which vehicle and pedestrian heads each load switch paints after ConfigurePreviewPhases.
struct PhasesCase {
    std::int32_t phases;
    // Load switch per vehicle head, -1 where no switch 0–11 darkens it.
    std::array<std::int32_t, 16> vehicleHeads;
    std::array<std::int32_t, 8> pedestrianHeads;
};

void PrintTo(const PhasesCase& c, std::ostream* os) {
    *os << c.phases << " phases";
}

class PreviewPhasesTest : public PreviewWindowTest, public ::testing::WithParamInterface<PhasesCase> {};

TEST_P(PreviewPhasesTest, EachLoadSwitchPaintsTheHeadsAssignedToIt) {
    const PhasesCase& c = GetParam();
    Load();
    // Accepted counts return true; the rejected ones are in the next test.
    EXPECT_TRUE(window->ConfigurePreviewPhases(c.phases));
    std::array<std::int32_t, 16> vehicleHeads;
    vehicleHeads.fill(-1);
    std::array<std::int32_t, 8> pedestrianHeads;
    pedestrianHeads.fill(-1);
    // Every lamp is lit after the load: the heads that go dark are the ones the load switch drives.
    for (std::int32_t loadSwitch = 0; loadSwitch < 12; ++loadSwitch) {
        window->ShowLampState(loadSwitch, "O");
        for (int head = 0; head < 16; ++head) {
            if (vehicleHeads[head] == -1 && VehicleHeadShows(*window, tables, head) == "O") {
                vehicleHeads[head] = loadSwitch;
            }
        }
        for (int pedHead = 0; pedHead < 8; ++pedHead) {
            if (pedestrianHeads[pedHead] == -1 && PedestrianHeadShows(*window, pedHead) == "O") {
                pedestrianHeads[pedHead] = loadSwitch;
            }
        }
    }
    EXPECT_EQ(vehicleHeads, c.vehicleHeads);
    EXPECT_EQ(pedestrianHeads, c.pedestrianHeads);
}

// Pedestrian heads use switches 8–11 with eight phases and only 8 and 9 with fewer; with two
// phases every turn head is left on no switch.
INSTANTIATE_TEST_SUITE_P(
    Counts, PreviewPhasesTest,
    ::testing::Values(PhasesCase{8, {0, 5, 5, 2, 6, 3, 3, 0, 2, 7, 7, 4, 4, 1, 1, 6}, {8, 10, 9, 11, 11, 9, 8, 10}},
                      PhasesCase{4, {0, 1, 1, 2, 2, 3, 3, 0, 2, 3, 3, 0, 0, 1, 1, 2}, {8, 8, 9, 9, 9, 9, 8, 8}},
                      PhasesCase{3, {0, 1, 1, 2, 2, 2, 2, 0, 2, 2, 2, 0, 0, 1, 1, 2}, {8, 8, 9, 9, 9, 9, 8, 8}},
                      PhasesCase{2, {-1, 1, 1, 3, -1, 3, 3, -1, -1, 3, 3, -1, -1, 1, 1, -1}, {8, 8, 9, 9, 9, 9, 8, 8}}),
    [](const ::testing::TestParamInfo<PhasesCase>& info) { return "Phases" + std::to_string(info.param.phases); });

TEST_F(PreviewWindowTest, AnotherPhaseCountChangesNoAssignment) {
    Load();
    // Four phases first, so a rejected count can be seen to leave that table alone.
    ASSERT_TRUE(window->ConfigurePreviewPhases(4));
    for (const std::int32_t count : {5, 6, 7, 0}) {
        // Only 8, 4, 3 and 2 are accepted; these return false.
        EXPECT_FALSE(window->ConfigurePreviewPhases(count)) << count;
    }
    // Still the four-phase values: head 5 on switch 3, head 12 on switch 0.
    EXPECT_EQ(tables.PreviewHeads[5].LoadSwitchIndex, 3);
    EXPECT_EQ(tables.PreviewHeads[12].LoadSwitchIndex, 0);
}

// The sections ShowPreviewHead shows for a turn style; HidePreviewHead hides all three.
TEST_F(PreviewWindowTest, ShowingAHeadShowsTheSectionsItsStyleUses) {
    // "-" marks a hidden section, the letters the shown ones, for head 15 (northbound right); the
    // unknown style 9 shows all three.
    const std::pair<int, const char*> cases[] = {{0, "RYG"}, {1, "RYG"}, {2, "RYG"}, {3, "--G"},
                                                 {4, "-YG"}, {5, "-YG"}, {9, "RYG"}};
    for (const auto& [style, shown] : cases) {
        StorePreview("NBRight", std::to_string(style));
        Load();
        // Hiding first makes every section that shows afterwards come from ShowPreviewHead alone.
        window->HidePreviewHead(15);
        EXPECT_EQ(SectionsShown(*window, 15), "---") << style;
        window->ShowPreviewHead(15);
        EXPECT_EQ(SectionsShown(*window, 15), shown) << style;
    }
    window->HidePreviewHead(13);
    window->ShowPreviewHead(13);
    EXPECT_EQ(SectionsShown(*window, 13), "RYG") << "a through head";
    // Indexes 16 and -1 lie outside the 16 heads; nothing is checked after them, so these calls
    // only have to return.
    window->HidePreviewHead(16);
    window->ShowPreviewHead(-1);
}

TEST_F(PreviewWindowTest, TheFocusCentresTheWindowAgain) {
    Load();
    // Moves the form away from the centre computed at load.
    window->form.Move({100, 200, 12100, 7395});
    window->Form_GotFocus();
    // The same centred rect as at load, so the focus recomputes it from kScreen.
    EXPECT_EQ(window->form.Rect(), (TwipsRect{8350, 4402, 12100, 7395}));
}

TEST_F(PreviewWindowTest, TheSettingsMenuDoesWhatItWasGiven) {
    Load();
    // Hidden after Form_Load, so the menu cannot be used until the form is shown.
    EXPECT_FALSE(window->mnuSettings.CanOperate()) << "the window is hidden";
    window->form.SetVisible(true);
    ASSERT_TRUE(window->mnuSettings.CanOperate());
    // The click runs the callback given to the constructor, raising settingsMenus once.
    window->mnuSettings.Click();
    EXPECT_EQ(settingsMenus, 1);
    // The menu reports no geometry property.
    EXPECT_EQ(window->mnuSettings.Property(ControlChange::Geometry), std::nullopt);
}

}  // namespace
}  // namespace corvane

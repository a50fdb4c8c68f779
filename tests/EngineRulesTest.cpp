/*
 * Checks the controller engine's display and timing rules through their public calls. It covers
 * what each interval shows, where the main window's controls sit in twips, and which panels, ring
 * rows and preview turn heads each number of phases in use leaves on view. It also checks when an
 * option group runs its click handler, the order in which timers tick in virtual time (including
 * suspend and resume), and the virtual calendar's parsing and second arithmetic. Small helpers
 * build tables, place expectations and record callbacks. One test drives a whole simulated run
 * through the SimulationTest fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "SimulationFixture.h"
#include "controls/OptionGroup.h"
#include "controls/Timer.h"
#include "engine/IntervalRules.h"
#include "engine/MainWindowDisplay.h"
#include "platform/VirtualClock.h"
#include "platform/VirtualTimerHost.h"

namespace corvane {
namespace {

// ---------------------------------------------------------------------------------------------
// What each interval shows and how the status window names it.

TEST(EngineIntervalRulesTest, EachIntervalHasItsCaptionAndIndications) {
    // The phase feeds only the caption; the vehicle and pedestrian indications are looked up from
    // the interval alone, so rows with the same interval must agree on both letters whatever the
    // phase.
    struct Case {
        std::int32_t interval;
        std::int32_t phase;
        const char* caption;
        const char* vehicle;
        const char* pedestrian;
    };
    // Captions are compared in full, trailing spaces included. Through phases 2, 6 and 8 read WALK
    // and PED CLEAR in intervals 1 and 2, while left-turn phases 1, 3, 5 and 7 read GREEN there.
    // Intervals 3 to 5 read the same for both kinds. Interval 0, 6 or a negative one falls outside
    // 1 to 5 and yields an empty caption.
    const Case cases[] = {
        {1, 2, "WALK ", "G", "G"},
        {2, 2, "PED CLEAR ", "G", "Y"},
        {3, 2, "EXTEND GRN", "G", "R"},
        {4, 2, "YELLOW ", "Y", "Y"},
        {5, 2, "RED CLEAR ", "R", "R"},
        {1, 8, "WALK ", "G", "G"},
        {2, 6, "PED CLEAR ", "G", "Y"},
        // A left-turn phase's first two intervals are its green.
        {1, 1, "GREEN", "G", "G"},
        {2, 3, "GREEN", "G", "Y"},
        {1, 7, "GREEN", "G", "G"},
        {3, 5, "EXTEND GRN", "G", "R"},
        {4, 1, "YELLOW ", "Y", "Y"},
        {5, 7, "RED CLEAR ", "R", "R"},
        // No interval: no caption, everything red.
        {0, 2, "", "R", "R"},
        {0, 1, "", "R", "R"},
        {6, 4, "", "R", "R"},
        {-1, 3, "", "R", "R"},
    };
    // One loop checks every row; the scoped trace labels each failure with its interval and phase
    // so the failing row can be found.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "interval " << c.interval << ", phase " << c.phase);
        EXPECT_EQ(IntervalCaption(c.interval, c.phase), c.caption);
        EXPECT_EQ(VehicleIndication(c.interval), c.vehicle);
        EXPECT_EQ(PedestrianIndication(c.interval), c.pedestrian);
    }
}

// ---------------------------------------------------------------------------------------------
// The main window's layout, in twips.

ControllerTables NamedTables() {
    // Eight phases numbered 1 to 8 and four pedestrian entries, so the load-switch captions can be
    // checked as name plus number.
    ControllerTables tables;
    for (std::int32_t k = 1; k <= 8; ++k) {
        tables.Phases[static_cast<std::size_t>(k - 1)].Name = "Phase";
        tables.Phases[static_cast<std::size_t>(k - 1)].Number = k;
    }
    for (std::int32_t j = 0; j < 4; ++j) {
        tables.Peds[static_cast<std::size_t>(j)].Name = "Ped";
        // For j from 0 to 3 this gives 2, 4, 6 and 8, the pedestrian numbers the captions expect
        // ("Ped 2" to "Ped 8").
        tables.Peds[static_cast<std::size_t>(j)].Number = 2 * j + 2;
    }
    return tables;
}

// Where a control stands, for the failure message.
std::string Describe(const TwipsRect& rect) {
    // Prints in the same order as the braced TwipsRect values in the expectations, {Left, Top,
    // Width, Height}, so a failure can be read against the table directly.
    return "{" + std::to_string(rect.Left) + ", " + std::to_string(rect.Top) + ", " + std::to_string(rect.Width) +
           ", " + std::to_string(rect.Height) + "}";
}

// Holds a reference to the control, not a copy; the braced lists passed to ExpectPlaced live only
// for that call, while the display they point into outlives it.
struct Placement {
    const Control& control;
    TwipsRect rect;
};

// One EXPECT per placement, so every misplaced control is reported in a single run rather than
// stopping at the first.
void ExpectPlaced(const std::vector<Placement>& placements) {
    for (const Placement& placed : placements) {
        EXPECT_EQ(placed.control.Rect(), placed.rect)
            << placed.control.Name() << " is at " << Describe(placed.control.Rect()) << ", expected "
            << Describe(placed.rect);
    }
}

TEST(EngineLayoutTest, TheStatusWindowStandsRightOfThePictureWithItsRowsAndIndicatorsBelow) {
    MainWindowDisplay display;
    // Positions are only meaningful after this layout call; the expectations below are all taken
    // after it.
    display.LayoutStatusWindow();

    // The status window is 7200 twips wide, 50 right of the 2950-twip picture. Heading rows are
    // 240 high, value rows 405, with 75 between the groups: DATE 60 % = 4320 and TIME the rest
    // from one twip after; STATUS 75 % = 5400 and PROGRAM the rest; the ring columns 10, 15, 50
    // and 25 % = 720, 1080, 3600 and 1800, ring 1's row under them and ring 2's below.
    // Inside the status window positions are the window's own.
    ExpectPlaced({
        {display.Image1, {0, 0, 2950, 2950}},
        {display.fraStatusWindow, {3000, 0, 7200, 2490}},
        {display.lblLegend[0], {0, 0, 4320, 240}},
        {display.lblLegend[1], {4321, 0, 2879, 240}},
        {display.lblDate, {0, 240, 4320, 405}},
        {display.lblTime, {4321, 240, 2879, 405}},
        {display.lblLegend[2], {0, 720, 5400, 240}},
        {display.lblLegend[3], {5400, 720, 1800, 240}},
        {display.lblStatus, {0, 960, 5400, 405}},
        {display.lblCurrentProgram, {5400, 960, 1800, 405}},
        {display.lblLegend[4], {0, 1440, 720, 240}},
        {display.lblRing[0], {0, 1680, 720, 405}},
        {display.lblRing[1], {0, 2085, 720, 405}},
        {display.lblLegend[5], {720, 1440, 1080, 240}},
        {display.lblPhase[0], {720, 1680, 1080, 405}},
        {display.lblPhase[1], {720, 2085, 1080, 405}},
        {display.lblLegend[6], {1800, 1440, 3600, 240}},
        {display.lblInterval[0], {1800, 1680, 3600, 405}},
        {display.lblInterval[1], {1800, 2085, 3600, 405}},
        {display.lblLegend[7], {5400, 1440, 1800, 240}},
        {display.lblTimeLeft[0], {5400, 1680, 1800, 405}},
        {display.lblTimeLeft[1], {5400, 2085, 1800, 405}},
        // The indicator row, 50 under the status window: CONFLICT, FLASH right after it, then the
        // hidden COM frame. Indicators are 350 square, captions 1700 wide.
        {display.fraConflict, {3000, 2540, 2110, 350}},
        {display.ConflictLED, {0, 0, 350, 350}},
        {display.lblConflict, {410, 0, 1700, 350}},
        {display.fraFlash, {5110, 2540, 2440, 350}},
        {display.Flash1LED, {0, 0, 350, 350}},
        {display.lblFlash, {370, 0, 1700, 350}},
        {display.LEDFastFlash, {2090, 0, 350, 350}},
        {display.fraCOMPort, {7550, 2540, 350, 350}},
        {display.COMPortTXLED, {0, 0, 350, 350}},
    });

    // The leading spaces belong to the expected captions and are compared exactly.
    const std::vector<std::string> legends = {" DATE", "TIME",   " STATUS",  "PROGRAM",
                                              " RING", " PHASE", "INTERVAL", " TIME LEFT"};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(display.lblLegend[i].Caption(), legends[static_cast<std::size_t>(i)]) << i;
    }
    EXPECT_EQ(display.lblRing[0].Caption(), "1");
    EXPECT_EQ(display.lblRing[1].Caption(), "2");
    EXPECT_EQ(display.lblConflict.Caption(), "CONFLICT");
    EXPECT_EQ(display.lblFlash.Caption(), "FLASH");
    // The fast-flash lamp and the COM frame have their places checked above, yet start hidden.
    EXPECT_FALSE(display.LEDFastFlash.Visible());
    EXPECT_FALSE(display.fraCOMPort.Visible());
    // The program row waits for the first choice of program.
    EXPECT_FALSE(display.lblCurrentProgram.Visible());
}

TEST(EngineLayoutTest, TwelvePanelsStandSideBySideWithTheirLampsCallsAndCaptions) {
    MainWindowDisplay display;
    display.LayoutStatusWindow();
    // The status window is laid out first because the form's final width is weighed against its
    // right edge. The panels' top is 3000, the value each panel rect below carries.
    display.LayoutLoadSwitches(1650, 3000, NamedTables());

    // Each caption is a table name, a space and its number, as NamedTables set them: phases 1 to
    // 8, then pedestrians 2, 4, 6 and 8.
    const std::vector<std::string> captions = {"Phase 1", "Phase 2", "Phase 3", "Phase 4", "Phase 5", "Phase 6",
                                               "Phase 7", "Phase 8", "Ped 2",   "Ped 4",   "Ped 6",   "Ped 8"};
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(::testing::Message() << "load switch " << i);
        EXPECT_EQ(display.fraLoadSwitch[i].Caption(), captions[static_cast<std::size_t>(i)]);
        EXPECT_EQ(display.cmdCall[i].Caption(), "CALL");
        // Panels 800 wide from the window's left edge at 3000, 1289 high: the green lamp's bottom
        // (914 + 350) plus 25; the height given only holds until the lamps are placed. Lamps are
        // 350 square, centred at (800 - 350) / 2 = 225: red at 175, yellow 25 below, green 14
        // below that, relative to the panel. The call indicator (165 square) stands 50 under the
        // panel, the CALL button (375 high) 50 under the indicator.
        const std::int32_t left = 800 * i;
        // Lamp rects are relative to their panel, while the call indicator and CALL button are on
        // the form. The indicator's top is 3000 + 1289 + 50 = 4339, and the button's is 4339 + 165
        // + 50 = 4554. Yellow's top is 175 + 350 + 25 = 550, and green's is 550 + 350 + 14 = 914.
        ExpectPlaced({
            {display.fraLoadSwitch[i], {left, 3000, 800, 1289}},
            {display.Red[i], {225, 175, 350, 350}},
            {display.Yellow[i], {225, 550, 350, 350}},
            {display.Green[i], {225, 914, 350, 350}},
            {display.LEDCall[i], {left, 4339, 165, 165}},
            {display.cmdCall[i], {left, 4554, 800, 375}},
        });
    }
    // The CALL buttons' bottom, 4929, plus 750. Twelve panels of 800 plus 950 (10550) reach
    // further than the status window's right edge plus 200 (10400).
    EXPECT_EQ(display.form.Rect().Height, 5679);
    // Panels need 12 × 800 = 9600 plus 950, which is 10550. The status window ends at 3000 + 7200
    // = 10200, plus 200 makes 10400. The larger of the two is the width expected.
    EXPECT_EQ(display.form.Rect().Width, 10550);
}

// ---------------------------------------------------------------------------------------------
// Phases in use: which panels, ring rows and preview turn heads are on view.

class RecordingPreview final : public IntersectionPreview {
public:
    // Lamp and phase-count calls are accepted and ignored; only the head calls matter to these
    // tests.
    void ShowLampState(std::int32_t, std::string_view) override {}
    void ConfigurePreviewPhases(std::int32_t) override {}
    // Heads are recorded in call order; callers sort before comparing, so the order does not
    // matter but a repeated call would still show up.
    void ShowPreviewHead(std::int32_t head) override { shown.push_back(head); }
    void HidePreviewHead(std::int32_t head) override { hidden.push_back(head); }

    std::vector<std::int32_t> shown;
    std::vector<std::int32_t> hidden;
};

// Only the twelve load-switch frames are looked at: indices 0 to 7 are the phase panels and 8 to
// 11 the pedestrian panels, in NamedTables order. Lamps and buttons are not part of this set.
std::set<int> ShownPanels(const MainWindowDisplay& display) {
    std::set<int> shown;
    for (int i = 0; i < 12; ++i) {
        if (display.fraLoadSwitch[i].Visible()) {
            shown.insert(i);
        }
    }
    return shown;
}

// The eight head numbers that are shown or hidden together as one set.
const std::vector<std::int32_t> kTurnHeads = {0, 3, 4, 7, 8, 11, 12, 15};
const std::set<int> kAllPanels = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

TEST(EnginePhasesInUseTest, EachNumberShowsItsPanelsRingRowsAndTurnHeads) {
    struct Case {
        std::int32_t n;
        std::set<int> panels;
        bool ringTwo;
        bool turnHeads;
    };
    // A fresh display per case, so each row starts from the designed state. With 2 phases only
    // panels 1 and 3 and pedestrians 8 and 9 stay. With 3 phases panels 0 and 2 join them, and
    // with 4 phases panel 3 does. Ring two's row and the turn heads appear only from 4 or 8 on,
    // and 5 leaves everything on view, heads still shown.
    const Case cases[] = {
        {2, {1, 3, 8, 9}, false, false},
        {3, {0, 1, 2, 8, 9}, false, false},
        {4, {0, 1, 2, 3, 8, 9}, false, true},
        {8, kAllPanels, true, true},
        // Any other number leaves the panels as designed.
        {5, kAllPanels, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.n << " phases in use");
        MainWindowDisplay display;
        RecordingPreview preview;
        display.ApplyPhasesInUse(c.n, preview);

        EXPECT_EQ(ShownPanels(display), c.panels);
        // Ring one's row is on view for every number.
        EXPECT_TRUE(display.lblRing[0].Visible() && display.lblPhase[0].Visible() && display.lblInterval[0].Visible() &&
                    display.lblTimeLeft[0].Visible());
        EXPECT_EQ(display.lblRing[1].Visible(), c.ringTwo);
        EXPECT_EQ(display.lblPhase[1].Visible(), c.ringTwo);
        EXPECT_EQ(display.lblInterval[1].Visible(), c.ringTwo);
        EXPECT_EQ(display.lblTimeLeft[1].Visible(), c.ringTwo);

        // Sorted copies let the test ignore the order of the preview calls while still requiring
        // each head exactly once.
        std::vector<std::int32_t> shown = preview.shown, hidden = preview.hidden;
        std::sort(shown.begin(), shown.end());
        std::sort(hidden.begin(), hidden.end());
        // Exactly one of the two lists holds all eight heads and the other is empty, so no head is
        // both shown and hidden.
        EXPECT_EQ(shown, c.turnHeads ? kTurnHeads : std::vector<std::int32_t>{});
        EXPECT_EQ(hidden, c.turnHeads ? std::vector<std::int32_t>{} : kTurnHeads);
    }
}

TEST(EnginePhasesInUseTest, AnUnknownNumberKeepsThePanelsOfTheLastKnownOne) {
    MainWindowDisplay display;
    RecordingPreview preview;
    display.ApplyPhasesInUse(2, preview);
    // After 2 the unknown 5 leaves 2's panels hidden, yet ring two's row is on view again (checked
    // next), so the panels and the ring row are handled apart.
    display.ApplyPhasesInUse(5, preview);
    EXPECT_EQ(ShownPanels(display), (std::set<int>{1, 3, 8, 9}));
    EXPECT_TRUE(display.lblRing[1].Visible());

    // Going back to 8 shows all panels and then 3 hides some again, so each known number sets
    // every panel rather than adding to what was there.
    display.ApplyPhasesInUse(8, preview);
    EXPECT_EQ(ShownPanels(display), kAllPanels);
    display.ApplyPhasesInUse(3, preview);
    EXPECT_EQ(ShownPanels(display), (std::set<int>{0, 1, 2, 8, 9}));
}

TEST(EnginePhasesInUseTest, HidingAPanelLeavesItsCallButtonAndIndicatorAlone) {
    MainWindowDisplay display;
    RecordingPreview preview;
    // Panels 10 and 11 are hidden by 2, but their call buttons and indicators stay visible.
    display.ApplyPhasesInUse(2, preview);
    for (int i = 8; i < 12; ++i) {
        EXPECT_TRUE(display.cmdCall[i].Visible()) << i;
        EXPECT_TRUE(display.LEDCall[i].Visible()) << i;
    }
    display.ApplyPhasesInUse(8, preview);
    // Even with all panels shown, the phase panels' call controls stay hidden, since
    // ApplyPhasesInUse leaves them as they were built.
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(display.cmdCall[i].Visible()) << i;
        EXPECT_FALSE(display.LEDCall[i].Visible()) << i;
    }
}

// The phase panels' CALL buttons stay out of sight through a whole run, whatever happens.
class EngineCallButtonsTest : public testing::SimulationTest {};

TEST_F(EngineCallButtonsTest, ThePhasePanelsCallButtonsAreNeverShown) {
    Defaults();
    for (const char* ped : {"AutoIncludePed2", "AutoIncludePed4", "AutoIncludePed6", "AutoIncludePed8"}) {
        // Every pedestrian auto-include setting is turned off before the run starts.
        SetSetting("", ped, "0");
    }
    Start("2026-12-07 07:00:00");
    RunTo(8.0);
    // An empty reply means the action was taken. Calls 0 and 7 get a non-empty reply, unlike call
    // 8, the first pedestrian panel's index.
    EXPECT_EQ(Act("call 8"), "");
    EXPECT_NE(Act("call 0"), "");
    EXPECT_NE(Act("call 7"), "");
    RunTo(15.0);
    EXPECT_EQ(Act("mode 2"), "");
    RunTo(20.0);
    EXPECT_EQ(Act("mode 1"), "");
    RunTo(30.0);

    // At the end the phase panels' call buttons and indicators are hidden and the pedestrian
    // buttons are visible.
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(Main().display.cmdCall[i].Visible()) << i;
        EXPECT_FALSE(Main().display.LEDCall[i].Visible()) << i;
    }
    for (int i = 8; i < 12; ++i) {
        EXPECT_TRUE(Main().display.cmdCall[i].Visible()) << i;
    }
    // Checking every recorded show line catches a control shown and hidden again mid-run, which
    // the final state alone would miss.
    for (const std::string& line : Trace("show")) {
        for (int i = 0; i < 8; ++i) {
            // The closing parenthesis is part of the pattern, so looking for cmdCall(1) does not
            // match cmdCall(10) or cmdCall(11).
            EXPECT_EQ(line.find("cmdCall(" + std::to_string(i) + ")"), std::string::npos) << line;
            EXPECT_EQ(line.find("LEDCall(" + std::to_string(i) + ")"), std::string::npos) << line;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Option groups: the click handler runs exactly when the selection changes.

struct OptionGroupFixture {
    Form form{"frmPolicePanel", "Police Panel"};
    // The last argument is the option selected at the start; the later tests find option 1
    // selected before any change.
    OptionGroup group{form, "optMode", {"Startup Flash", "Run", "Police Flash"}, 1};
    std::vector<int> clicks;
    std::vector<int> selectedDuringClick;

    OptionGroupFixture() {
        // The handler captures this and records both the index it is given and what the group
        // reports as selected while it runs.
        group.SetClickHandler([this](int index) {
            clicks.push_back(index);
            selectedDuringClick.push_back(group.Selected());
        });
    }
};

TEST(OptionGroupTest, SelectingFromCodeRunsTheHandlerOnlyWhenTheSelectionChanges) {
    OptionGroupFixture f;
    // Each option is named after its group with its index in parentheses.
    EXPECT_EQ(f.group.Option(2).Name(), "optMode(2)");
    // Selecting the option that is already selected does not run the handler; neither does the
    // second Select(2).
    f.group.Select(1);
    EXPECT_TRUE(f.clicks.empty());
    f.group.Select(2);
    f.group.Select(2);
    f.group.Select(0);
    EXPECT_EQ(f.clicks, (std::vector<int>{2, 0}));
    // The handler already sees its option selected, as the lamp output does when it asks.
    EXPECT_EQ(f.selectedDuringClick, (std::vector<int>{2, 0}));
    EXPECT_TRUE(f.group.IsSelected(0));

    // An index outside the group changes nothing.
    f.group.Select(3);
    f.group.Select(-1);
    EXPECT_EQ(f.group.Selected(), 0);
    EXPECT_EQ(f.clicks.size(), 2u);
}

TEST(OptionGroupTest, CodeMaySelectADisabledOptionButAClickMayNot) {
    OptionGroupFixture f;
    f.group.Option(0).SetEnabled(false);
    f.group.Option(2).SetVisible(false);

    // A click is refused for a disabled option, a hidden one and an index outside the group. The
    // selection stays at 1 and the handler does not run.
    EXPECT_FALSE(f.group.Click(0));
    EXPECT_FALSE(f.group.Click(2));
    EXPECT_FALSE(f.group.Click(3));
    EXPECT_EQ(f.group.Selected(), 1);
    EXPECT_TRUE(f.clicks.empty());

    // The controller selects modes the operator cannot choose, and their handler runs.
    f.group.Select(0);
    EXPECT_EQ(f.clicks, (std::vector<int>{0}));

    // Clicking the selected option returns true twice but records nothing more. The result says
    // whether the click was accepted, not whether the selection changed.
    EXPECT_TRUE(f.group.Click(1));
    EXPECT_TRUE(f.group.Click(1));
    EXPECT_EQ(f.clicks, (std::vector<int>{0, 1}));
}

TEST(OptionGroupTest, AHandlerThatSelectsAnotherOptionLeavesThatOneSelected) {
    // Manual Advance from a flash mode: its handler selects Run, whose handler runs inside.
    OptionGroupFixture f;
    // Replaces the fixture's handler. Inside it, the second Select(1) finds 1 already selected and
    // runs nothing, which is why only one nested click is recorded.
    f.group.SetClickHandler([&f](int index) {
        f.clicks.push_back(index);
        if (index == 2) {
            f.group.Select(1);
            f.group.Select(1);
        }
    });
    f.group.Select(0);
    f.group.Select(2);
    EXPECT_EQ(f.clicks, (std::vector<int>{0, 2, 1}));
    // The outer Select(2) does not overwrite the selection its handler made; option 1 stays
    // selected after it returns.
    EXPECT_EQ(f.group.Selected(), 1);
}

// ---------------------------------------------------------------------------------------------
// Timers in virtual time.

struct TickLog {
    VirtualTimerHost host;
    std::vector<std::string> ticks;
    // Each record is "name@ms", taken from the host's virtual time when the tick runs. The timers
    // in each test are declared after the log, so they are destroyed before it.
    std::function<void()> Record(const std::string& name) {
        return [this, name] { ticks.push_back(name + "@" + std::to_string(host.NowMs())); };
    }
};

// Timers register in construction order A, B, C but are enabled in reverse. At 100 all three are
// due and fire A, B, C, so registration order decides. RunUntil includes ticks due at exactly 200
// and leaves the clock there.
TEST(VirtualTimerHostTest, TicksDueTogetherFireInRegistrationOrderWhateverTheEnablingOrder) {
    TickLog log;
    Timer a(log.host, "A", 100, log.Record("A"));
    Timer b(log.host, "B", 50, log.Record("B"));
    Timer c(log.host, "C", 100, log.Record("C"));
    c.SetEnabled(true);
    b.SetEnabled(true);
    a.SetEnabled(true);
    log.host.RunUntil(200);
    EXPECT_EQ(log.ticks,
              (std::vector<std::string>{"B@50", "A@100", "B@100", "C@100", "B@150", "A@200", "B@200", "C@200"}));
    EXPECT_EQ(log.host.NowMs(), 200);
}

TEST(VirtualTimerHostTest, EnablingAnEnabledTimerKeepsItsRhythm) {
    // The main tick enables the conflict timer ten times a second; it still ticks once a second.
    TickLog log;
    Timer* conflictTimer = nullptr;
    // The lambda is built before the conflict timer exists, so it reads a pointer filled in
    // afterwards. The pointer is only used once main ticks, after it is set.
    Timer main(log.host, "main", 100, [&conflictTimer] { conflictTimer->SetEnabled(true); });
    Timer conflict(log.host, "conflict", 1000, log.Record("conflict"));
    conflictTimer = &conflict;
    conflict.SetEnabled(true);
    main.SetEnabled(true);
    // At 1000 main runs first, being registered first, and re-enables conflict; conflict still
    // fires at 1000, so re-enabling never pushes its due time back.
    log.host.RunUntil(3050);
    EXPECT_EQ(log.ticks, (std::vector<std::string>{"conflict@1000", "conflict@2000", "conflict@3000"}));
}

TEST(VirtualTimerHostTest, DisablingAndEnablingAgainStartsANewIntervalFromNow) {
    TickLog log;
    Timer timer(log.host, "T", 1000, log.Record("T"));
    timer.SetEnabled(true);
    log.host.RunUntil(500);
    EXPECT_EQ(log.host.NowMs(), 500);
    // Disabling and enabling at 500 drops the tick due at 1000; the next comes 1000 later at 1500,
    // then 2500.
    timer.SetEnabled(false);
    timer.SetEnabled(true);
    log.host.RunUntil(2600);
    EXPECT_EQ(log.ticks, (std::vector<std::string>{"T@1500", "T@2500"}));

    timer.SetEnabled(false);
    // Once disabled it never ticks again, even across several whole intervals.
    log.host.RunUntil(5000);
    EXPECT_EQ(log.ticks.size(), 2u);
}

TEST(VirtualTimerHostTest, ATimerStoppedInItsOwnTickFiresOnceAndOneStartedInATickWaitsItsInterval) {
    // The start-up timer stops itself; a timer enabled inside another's tick counts from that moment.
    TickLog log;
    // Registered before once yet first ticks at 400, not 300: enabling it during once's tick at
    // 300 counts its 100 from that moment.
    Timer later(log.host, "later", 100, log.Record("later"));
    Timer* onceTimer = nullptr;
    Timer once(log.host, "once", 300, [&] {
        log.ticks.push_back("once@" + std::to_string(log.host.NowMs()));
        onceTimer->SetEnabled(false);
        later.SetEnabled(true);
    });
    onceTimer = &once;
    once.SetEnabled(true);
    log.host.RunUntil(650);
    EXPECT_EQ(log.ticks, (std::vector<std::string>{"once@300", "later@400", "later@500", "later@600"}));
    EXPECT_EQ(log.host.NowMs(), 650);
}

// Enabled at 0, the rhythm is 100, 200, 300 and so on. Suspended at 150 and resumed at 420, the
// first moment on that rhythm not before 420 is 500.
TEST(VirtualTimerHostTest, AResumedTimerTicksOnTheRhythmItsStartSetAndNotFromTheResume) {
    TickLog log;
    Timer timer(log.host, "T", 100, log.Record("T"));
    timer.SetEnabled(true);
    log.host.RunUntil(150);
    timer.Suspend();
    log.host.RunUntil(420);
    EXPECT_EQ(log.ticks, (std::vector<std::string>{"T@100"}));
    timer.Resume();
    log.host.RunUntil(520);
    EXPECT_EQ(log.ticks, (std::vector<std::string>{"T@100", "T@500"}));

    // Resumed after the ticks due at 700 have run, it has missed 700 and waits for 800.
    timer.Suspend();
    log.host.RunUntil(700);
    timer.Resume();
    log.host.RunUntil(800);
    EXPECT_EQ(log.ticks, (std::vector<std::string>{"T@100", "T@500", "T@800"}));

    // Disabling ends the suspension; enabling again starts a new rhythm from that moment.
    timer.Suspend();
    timer.SetEnabled(false);
    timer.Resume();
    log.host.RunUntil(930);
    timer.SetEnabled(true);
    log.host.RunUntil(1130);
    EXPECT_EQ(log.ticks, (std::vector<std::string>{"T@100", "T@500", "T@800", "T@1030", "T@1130"}));
    EXPECT_FALSE(timer.Suspended());
}

TEST(VirtualTimerHostTest, AResumeAtOneOfItsMomentsTicksThenOnlyIfItsTickThenIsStillToCome) {
    // The drain rests in its own tick; the first timer wakes it at 100, the last at 200. At 100
    // its tick comes after the first timer's; at 200 it came before the last timer's, so the
    // next is at 250.
    TickLog log;
    Timer* drainTimer = nullptr;
    Timer first(log.host, "first", 100, [&] {
        log.ticks.push_back("first@" + std::to_string(log.host.NowMs()));
        if (log.host.NowMs() == 100) {
            drainTimer->Resume();
        }
    });
    Timer drain(log.host, "drain", 50, [&] {
        log.ticks.push_back("drain@" + std::to_string(log.host.NowMs()));
        drainTimer->Suspend();
    });
    Timer last(log.host, "last", 100, [&] {
        log.ticks.push_back("last@" + std::to_string(log.host.NowMs()));
        if (log.host.NowMs() == 200) {
            drainTimer->Resume();
        }
    });
    // All three callbacks read the drain pointer, so it is set after construction and before any
    // timer is enabled.
    drainTimer = &drain;
    first.SetEnabled(true);
    drain.SetEnabled(true);
    last.SetEnabled(true);
    log.host.RunUntil(300);
    EXPECT_EQ(log.ticks, (std::vector<std::string>{"drain@50", "first@100", "drain@100", "last@100", "first@200",
                                                   "last@200", "drain@250", "first@300", "last@300"}));
}

// A timer's next due time, the current time, and the first tick expected on the rhythm due + k ×
// period that is not before now.
struct RhythmCase {
    const char* name;
    std::int64_t due;
    std::int64_t now;
    std::int64_t first;
};

// GoogleTest uses this overload to print the case in failure messages instead of its raw bytes.
void PrintTo(const RhythmCase& c, std::ostream* os) {
    *os << c.name << ": due " << c.due << ", now " << c.now << " -> " << c.first;
}

class FirstTickNotBeforeTest : public ::testing::TestWithParam<RhythmCase> {};

TEST_P(FirstTickNotBeforeTest, FindsTheFirstMomentOfTheRhythmFromNowOn) {
    const RhythmCase& c = GetParam();
    // The period is 5. Now 1003 is before due and gives due itself; 1012 falls between 1010 and
    // 1015 and gives 1015. 6000 is 1010 + 998 × 5, so it is itself a tick, and 6001 moves on to
    // 6005.
    EXPECT_EQ(FirstTickNotBefore(c.due, 5, c.now), c.first);
}

// The generator names each instance after its case; GoogleTest needs these names unique and made
// of letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Rhythms, FirstTickNotBeforeTest,
                         ::testing::Values(RhythmCase{"DueLater", 1010, 1003, 1010},
                                           RhythmCase{"DueNow", 1010, 1010, 1010},
                                           RhythmCase{"BetweenTicks", 1010, 1012, 1015},
                                           RhythmCase{"OnALaterTick", 1010, 6000, 6000},
                                           RhythmCase{"JustAfterALaterTick", 1010, 6001, 6005}),
                         [](const ::testing::TestParamInfo<RhythmCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// The virtual calendar.

TEST(VirtualClockTest, ParsesRealDatesAndTimesWithTheirWeekday) {
    struct Case {
        const char* text;
        // The fields are year, month, day, hour, minute, second and weekday. Weekday runs 0 for
        // Sunday to 6 for Saturday, as the Saturday-into-Sunday case below shows 6 rolling over to
        // 0.
        LocalDateTime moment;
    };
    const Case cases[] = {
        {"2005-01-01 09:05:03", {2005, 1, 1, 9, 5, 3, 6}},      {"2026-12-07 07:00:00", {2026, 12, 7, 7, 0, 0, 1}},
        {"2026-12-08 05:59:50", {2026, 12, 8, 5, 59, 50, 2}},   {"2024-02-29 23:59:59", {2024, 2, 29, 23, 59, 59, 4}},
        {"2000-02-29 00:00:00", {2000, 2, 29, 0, 0, 0, 2}},     {"2026-04-30 12:00:00", {2026, 4, 30, 12, 0, 0, 4}},
        {"1999-12-31 23:59:59", {1999, 12, 31, 23, 59, 59, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<LocalDateTime> parsed = ParseLocalDateTime(c.text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, c.moment);
    }
}

TEST(VirtualClockTest, RefusesAnythingButARealDateAndTimeInTheOneFormat) {
    // Only "YYYY-MM-DD HH:MM:SS" with two-digit fields and no surrounding spaces is accepted. Leap
    // days need a leap year, and century years count only when divisible by 400. Out-of-range or
    // negative fields, other separators, a missing time and the empty text are all refused.
    const char* const refused[] = {
        "2026-02-29 10:00:00",  // 2026 is no leap year
        "1900-02-29 10:00:00",  // nor is 1900
        "2026-04-31 10:00:00",  "2026-13-01 10:00:00", "2026-00-10 10:00:00",
        "2026-12-00 10:00:00",  "2026-12-32 10:00:00", "2026-12-07 24:00:00",
        "2026-12-07 23:60:00",  "2026-12-07 23:59:60", "2026-12-07",
        "2026-12-07 07:00",     "2026-12-07T07:00:00", "2026/12/07 07:00:00",
        "2026-12-7 07:00:00",   "2026-12-07 7:00:00 ", " 2026-12-07 07:00:00",
        "2026-12-07 07:00:00 ", "2026-1a-07 07:00:00", "2026-12-07 01:-1:00",
        "2026-12-07 12:00:-5",  "2026-12-07 -0:30:00", "",
    };
    for (const char* text : refused) {
        EXPECT_FALSE(ParseLocalDateTime(text).has_value()) << '"' << text << '"';
    }
}

TEST(VirtualClockTest, AddingSecondsRollsOverDaysWeekdaysMonthsAndYears) {
    struct Case {
        LocalDateTime start;
        std::int64_t seconds;
        LocalDateTime result;
    };
    // Seconds may be zero or negative; -1 steps back over a year end. 366 days are 52 weeks and 2
    // days, so the weekday moves from 1 to 3.
    const Case cases[] = {
        {{2026, 12, 7, 7, 0, 0, 1}, 0, {2026, 12, 7, 7, 0, 0, 1}},
        {{2026, 12, 7, 7, 0, 0, 1}, 61, {2026, 12, 7, 7, 1, 1, 1}},
        // Saturday night into Sunday.
        {{2026, 12, 12, 23, 59, 59, 6}, 1, {2026, 12, 13, 0, 0, 0, 0}},
        {{2026, 12, 7, 7, 0, 0, 1}, 7 * 86400, {2026, 12, 14, 7, 0, 0, 1}},
        {{2024, 2, 28, 23, 59, 59, 3}, 1, {2024, 2, 29, 0, 0, 0, 4}},
        {{2023, 2, 28, 23, 59, 59, 2}, 1, {2023, 3, 1, 0, 0, 0, 3}},
        {{2026, 4, 30, 23, 59, 59, 4}, 1, {2026, 5, 1, 0, 0, 0, 5}},
        {{2026, 12, 31, 23, 59, 59, 4}, 1, {2027, 1, 1, 0, 0, 0, 5}},
        {{2024, 1, 1, 0, 0, 0, 1}, 366 * 86400, {2025, 1, 1, 0, 0, 0, 3}},
        {{2026, 1, 1, 0, 0, 0, 4}, -1, {2025, 12, 31, 23, 59, 59, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.start.Year << "-" << c.start.Month << "-" << c.start.Day << " + " << c.seconds);
        EXPECT_EQ(AddSeconds(c.start, c.seconds), c.result);
    }
}

TEST(VirtualClockTest, ReadsTheStartPlusTheWholeSecondsElapsed) {
    std::int64_t elapsedMs = 0;
    // Elapsed time comes from the callback, read on every Now(), so changing the local moves the
    // clock.
    const VirtualClock clock({2026, 12, 12, 23, 59, 58, 6}, [&elapsedMs] { return elapsedMs; });
    EXPECT_EQ(clock.Now(), (LocalDateTime{2026, 12, 12, 23, 59, 58, 6}));
    // Only whole seconds count: 999 ms adds nothing, 1000 adds one, and 2100 adds two, which
    // crosses midnight from weekday 6 to 0.
    elapsedMs = 999;
    EXPECT_EQ(clock.Now(), (LocalDateTime{2026, 12, 12, 23, 59, 58, 6}));
    elapsedMs = 1000;
    EXPECT_EQ(clock.Now(), (LocalDateTime{2026, 12, 12, 23, 59, 59, 6}));
    elapsedMs = 2100;
    EXPECT_EQ(clock.Now(), (LocalDateTime{2026, 12, 13, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace corvane

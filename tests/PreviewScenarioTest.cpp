// The simulated intersection in the running program: it loads, hidden, with the controller's
// first lamp update, its heads follow the load switches of the controller window through Run,
// flash and lights out, the Configuration window's phases reach it, and a window closed and
// opened again shows the controller's lamps.

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "PreviewLooks.h"
#include "SimulationFixture.h"
#include "preview/PaletteColour.h"
#include "preview/frmPreview.h"

namespace corvane::testing {
namespace {

constexpr int kTurnHeads[] = {0, 3, 4, 7, 8, 11, 12, 15};

class PreviewScenarioTest : public SimulationTest {
protected:
    frmPreview* Intersection() { return Sim().Program().intersection.Window(); }
    const PreviewTables& Tables() { return Sim().Program().preview; }

    // Every head of the intersection shows the lamps of the load switch it follows, as the
    // controller window shows them: the vehicle heads red, yellow or green, the pedestrian heads
    // Don't Walk for red and Walk for green.
    void ExpectInStep(const std::string& when) {
        const frmPreview* window = Intersection();
        ASSERT_NE(window, nullptr) << when;
        for (int head = 0; head < frmPreview::kHeadCount; ++head) {
            const std::int32_t loadSwitch = Tables().PreviewHeads[head].LoadSwitchIndex;
            if (loadSwitch < 0) {
                continue;
            }
            const std::string shown = VehicleHeadShows(*window, Tables(), head);
            EXPECT_EQ(shown, Main().display.LampCode(loadSwitch)) << when << ", head " << head;
            seenVehicle_[head].insert(shown);
        }
        for (int pedHead = 0; pedHead < frmPreview::kPedHeadCount; ++pedHead) {
            const std::int32_t loadSwitch = Tables().PreviewPedHeads[pedHead].LoadSwitchIndex;
            const std::string shown = PedestrianHeadShows(*window, pedHead);
            EXPECT_EQ(shown, Main().display.LampCode(loadSwitch)) << when << ", ped head " << pedHead;
            seenPedestrian_[pedHead].insert(shown);
        }
    }
    // Checks ExpectInStep every 50 ms up to `seconds`.
    void RunInStepTo(double seconds) {
        for (double at = std::floor(Sim().NowMs() / 50.0) * 0.05 + 0.05; at <= seconds + 1e-9; at += 0.05) {
            RunTo(at);
            ExpectInStep("at " + std::to_string(at));
            if (::testing::Test::HasFailure()) {
                return;  // one moment out of step tells enough
            }
        }
    }

    // The codes each vehicle and each pedestrian head was seen showing.
    std::map<int, std::set<std::string>> seenVehicle_;
    std::map<int, std::set<std::string>> seenPedestrian_;
};

TEST_F(PreviewScenarioTest, TheFirstLampUpdateLoadsTheWindowHiddenAndTheTraceShowsItsDesign) {
    Defaults();
    Start();
    RunTo(1.0);
    ASSERT_NE(Sim().Program().FindForm("frmPreview"), nullptr);
    EXPECT_FALSE(Sim().Program().FindForm("frmPreview")->Visible());
    const std::vector<std::string> dump = Trace("ui", 1.0, 1.0);
    for (const char* line :
         {"1.000 frmPreview text \"Simulated Intersection\"", "1.000 frmPreview visible 0",
          "1.000 frmPreview geometry 0 0 12100 7395", "1.000 frmPreview.mnuSettings text \"Settings\"",
          "1.000 frmPreview.fraSouthBound geometry 3300 4200 5500 2000",
          "1.000 frmPreview.fraRed(0) geometry 2200 375 255 255", "1.000 frmPreview.shGreen(5) fill 00C000",
          "1.000 frmPreview.lblGreenArrow(0) text \"<-\"", "1.000 frmPreview.shWalk(2) fill FFFFFF",
          "1.000 frmPreview.lblLeft(0) visible 0"}) {
        EXPECT_NE(std::find(dump.begin(), dump.end(), line), dump.end()) << line;
    }
    // The load comes within the first lamp update, before the controller window shows it.
    const std::string trace = FullTrace();
    EXPECT_LT(trace.find("ui frmPreview text"), trace.find("lamp 0 O"));
    // The start-up flash that follows in the same moment shows on every head at once.
    ExpectInStep("after the load");
}

TEST_F(PreviewScenarioTest, EveryHeadFollowsItsLoadSwitchThroughACycleFlashAndLightsOut) {
    Defaults();
    Start();
    RunTo(1.0);
    ASSERT_EQ(Act("open frmPreview"), "");
    EXPECT_TRUE(Sim().Program().FindForm("frmPreview")->Visible());
    RunInStepTo(42.0);  // the start-up flash, then a whole cycle of program 3
    ASSERT_EQ(Act("mode 2"), "");
    RunInStepTo(48.0);
    ASSERT_EQ(Act("lights off"), "");
    RunInStepTo(50.0);
    ASSERT_EQ(Act("lights on"), "");
    RunInStepTo(52.0);
    ASSERT_EQ(Act("mode 1"), "");
    RunInStepTo(70.0);
    // Not vacuous: every head went through all its colours and dark.
    for (int head = 0; head < frmPreview::kHeadCount; ++head) {
        EXPECT_EQ(seenVehicle_[head], (std::set<std::string>{"R", "Y", "G", "O"})) << "head " << head;
    }
    for (int pedHead = 0; pedHead < frmPreview::kPedHeadCount; ++pedHead) {
        EXPECT_EQ(seenPedestrian_[pedHead], (std::set<std::string>{"R", "G", "O"})) << "ped head " << pedHead;
    }
    EXPECT_TRUE(Sim().Messages().empty());
}

TEST_F(PreviewScenarioTest, TwoPhasesFromTheConfigurationHideTheTurnHeadsAndReassignTheRest) {
    Defaults();
    Start();
    RunTo(1.0);
    ASSERT_EQ(Act("open frmPreview"), "");
    RunInStepTo(15.0);
    for (const char* action :
         {"open frmSetup", "click frmSetup.TabStrip1(5)", "click frmSetup.optPhases(0)", "click frmSetup.cmdSave"}) {
        ASSERT_EQ(Act(action), "") << action;
    }
    for (const int head : kTurnHeads) {
        EXPECT_EQ(SectionsShown(*Intersection(), head), "---") << head;
    }
    EXPECT_EQ(SectionsShown(*Intersection(), 1), "RYG");
    EXPECT_EQ(Tables().PreviewHeads[1].LoadSwitchIndex, 1) << "southbound through: Phase 2";
    EXPECT_EQ(Tables().PreviewHeads[5].LoadSwitchIndex, 3) << "westbound through: Phase 4";
    EXPECT_EQ(Tables().PreviewPedHeads[1].LoadSwitchIndex, 8) << "southbound right: Ped 2";
    ExpectInStep("right after the Save");
    RunInStepTo(60.0);
}

TEST_F(PreviewScenarioTest, AWindowClosedAndOpenedAgainShowsTheControllersLamps) {
    Defaults();
    Start();
    RunTo(1.0);
    ASSERT_EQ(Act("open frmPreview"), "");
    RunTo(14.0);  // phase 2 and phase 6 walking
    ASSERT_EQ(Act("close frmPreview"), "");
    EXPECT_EQ(Sim().Program().FindForm("frmPreview"), nullptr);
    ASSERT_EQ(Act("open frmPreview"), "");
    ExpectInStep("opened again between two lamp changes");
    EXPECT_EQ(VehicleHeadShows(*Intersection(), Tables(), 13), "G");
    EXPECT_EQ(PedestrianHeadShows(*Intersection(), 0), "G");
    RunInStepTo(20.0);
}

TEST_F(PreviewScenarioTest, AWindowLoadedAgainByALampUpdateKeepsTheConfiguredPhases) {
    Defaults();
    SetSetting("", "PhasesInUse", "4");
    Start();
    RunTo(10.0);
    ASSERT_EQ(Act("open frmPreview"), "");
    ASSERT_EQ(Act("close frmPreview"), "");
    RunTo(10.6);  // a flasher tick or a lamp change loads it again, hidden
    ASSERT_NE(Intersection(), nullptr);
    EXPECT_FALSE(Intersection()->form.Visible());
    EXPECT_EQ(Tables().PreviewHeads[4].LoadSwitchIndex, 2) << "westbound left turn: Phase 3 of four";
    ASSERT_EQ(Act("open frmPreview"), "");
    ExpectInStep("opened");
    RunInStepTo(45.0);
}

TEST_F(PreviewScenarioTest, TheSettingsMenuOpensThePreviewSettingsThroughTheProgram) {
    Defaults();
    Start();
    RunTo(1.0);
    EXPECT_EQ(Act("click frmPreview.mnuSettings"), "frmPreview.mnuSettings is hidden");
    ASSERT_EQ(Act("open frmPreview"), "");
    EXPECT_EQ(Act("click frmPreview.mnuSettings"), "");
    const Form* settings = Sim().Program().FindForm("frmPreviewSettings");
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->Visible());
}

TEST_F(PreviewScenarioTest, ASaveOfThePreviewSettingsRepaintsTheShownIntersectionAtOnceAndFocusesIt) {
    Defaults();
    Start();
    RunTo(1.0);
    ASSERT_EQ(Act("open frmPreview"), "");
    RunInStepTo(14.0);  // phase 2 and phase 6 walking
    Form& intersection = Intersection()->form;
    const TwipsRect centred = intersection.Rect();
    intersection.Move({0, 0, centred.Width, centred.Height});  // moved by hand
    constexpr int kNorthboundLeft = 12;
    for (const char* action : {"open frmPreviewSettings", "click frmPreviewSettings.optRYGHousing(4)",
                               "click frmPreviewSettings.optSupportPole(0)", "click frmPreviewSettings.optLeft(3)",
                               "click frmPreviewSettings.cmdSave"}) {
        ASSERT_EQ(Act(action), "") << action;
    }
    // Within the Save's own moment, before any lamp changes.
    const Colour housing = PaletteColour(Sim().Program().palette, 4);
    for (int head = 0; head < frmPreview::kHeadCount; ++head) {
        EXPECT_EQ(Intersection()->fraGreen[head].BackColour(), housing) << "head " << head;
    }
    EXPECT_EQ(Intersection()->shaVerticalMast[0].LitColour(), PaletteColour(Sim().Program().palette, 0));
    EXPECT_EQ(SectionsShown(*Intersection(), kNorthboundLeft), "--G") << "a green arrow under the through head";
    ExpectInStep("right after the Save");
    EXPECT_EQ(intersection.Rect(), centred) << "the intersection got the focus";
    EXPECT_FALSE(Sim().Program().FindForm("frmPreviewSettings")->Visible());
    RunInStepTo(40.0);
}

TEST_F(PreviewScenarioTest, TheWindowIsCentredAgainWhenItGetsTheFocus) {
    Defaults();
    Start();
    RunTo(1.0);
    ASSERT_EQ(Act("open frmPreview"), "");
    Form& form = *Sim().Program().FindForm("frmPreview");
    const TwipsRect centred = form.Rect();
    EXPECT_EQ(centred, (TwipsRect{8350, 4402, 12100, 7395}));
    form.Move({0, 0, 12100, 7395});  // moved by hand
    Sim().Program().GotFocus("frmPreview");
    EXPECT_EQ(form.Rect(), centred);
}

}  // namespace
}  // namespace corvane::testing

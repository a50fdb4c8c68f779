// The simulated intersection as the controller drives it: the window loads, hidden, on the first
// call; it follows its loads and unloads; and whatever loads or changes the window, its heads show
// what the controller last drove.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "PreviewLooks.h"
#include "TempStore.h"
#include "preview/SimulatedIntersection.h"
#include "settings/LoaderSteps.h"
#include "settings/SettingsSchema.h"

namespace corvane {
namespace {

using testing::PedestrianHeadShows;
using testing::SectionsShown;
using testing::TempStore;
using testing::VehicleHeadShows;

// The heads hidden in the two-phase test; after a reload each must still show no sections.
constexpr int kTurnHeads[] = {0, 3, 4, 7, 8, 11, 12, 15};

class SimulatedIntersectionTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the intersection exists before the defaults and
    // the palette are written. The window loads only at the first call, which then sees both.
    SimulatedIntersectionTest() {
        WriteMissingDefaults(store.registry);
        BuildColorPalette(palette);
        // The load and unload callbacks append "loading NAME" and "unloading NAME", giving the
        // order of window events the tests check.
        intersection.onLoading = [this](Form& form) { events.push_back("loading " + form.Name()); };
        intersection.onUnloading = [this](Form& form) { events.push_back("unloading " + form.Name()); };
    }

    void StorePreview(const std::string& name, const std::string& text) {
        store.registry.SetRegValue(HKEY_LOCAL_MACHINE, KeyPath(SettingsKey::Preview), name, text);
        // A store message here means the value was not written, so the test stops.
        ASSERT_TRUE(store.messages.messages.empty());
    }
    // The controller's lamps: "O" everywhere as at its start, then `codes` on load switches 0-11.
    void Drive(const std::array<const char*, 12>& codes) {
        // Setting every lamp to "O" first mirrors the controller's start, so each code below
        // changes a lamp that was off.
        for (std::int32_t loadSwitch = 0; loadSwitch < 12; ++loadSwitch) {
            intersection.ShowLampState(loadSwitch, "O");
        }
        for (std::int32_t loadSwitch = 0; loadSwitch < 12; ++loadSwitch) {
            intersection.ShowLampState(loadSwitch, codes[static_cast<std::size_t>(loadSwitch)]);
        }
        // driven keeps the codes by load switch for ExpectEveryHeadShowsItsLoadSwitch.
        driven = codes;
    }
    // Every head driven by a load switch shows that load switch's code.
    void ExpectEveryHeadShowsItsLoadSwitch() {
        const frmPreview& window = *intersection.Window();
        for (int head = 0; head < 16; ++head) {
            const std::int32_t loadSwitch = tables.PreviewHeads[head].LoadSwitchIndex;
            // A head whose LoadSwitchIndex is -1 has no load switch and is skipped.
            if (loadSwitch >= 0) {
                EXPECT_EQ(VehicleHeadShows(window, tables, head), driven[static_cast<std::size_t>(loadSwitch)])
                    << "head " << head << " on load switch " << loadSwitch;
            }
        }
        for (int pedHead = 0; pedHead < 8; ++pedHead) {
            // Pedestrian heads are not filtered: each must carry an index from 0 to 11 here.
            const std::int32_t loadSwitch = tables.PreviewPedHeads[pedHead].LoadSwitchIndex;
            EXPECT_EQ(PedestrianHeadShows(window, pedHead), driven[static_cast<std::size_t>(loadSwitch)])
                << "ped head " << pedHead;
        }
    }

    static constexpr ScreenSize kScreen{28800, 16200};
    TempStore store;
    ColorPalette palette;
    PreviewTables tables;
    SimulatedIntersection intersection{store.registry, kScreen, tables, palette};
    std::vector<std::string> events;
    // Null pointers until Drive runs.
    std::array<const char*, 12> driven{};
};

// Each of the controller's calls loads the window, hidden, once.
struct FirstCallCase {
    const char* name;
    // The call under test; it is made twice to show that the second call loads nothing.
    std::function<void(SimulatedIntersection&)> call;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const FirstCallCase& c, std::ostream* os) {
    *os << c.name;
}

class FirstCallTest : public SimulatedIntersectionTest, public ::testing::WithParamInterface<FirstCallCase> {};

TEST_P(FirstCallTest, LoadsTheWindowHiddenAndSaysSo) {
    // LoadedWindow reports the window without loading it, so it is null before any call.
    EXPECT_EQ(intersection.LoadedWindow(), nullptr);
    GetParam().call(intersection);
    GetParam().call(intersection);
    ASSERT_NE(intersection.Window(), nullptr);
    EXPECT_FALSE(intersection.Window()->form.Visible());
    EXPECT_EQ(events, (std::vector<std::string>{"loading frmPreview"}));
    // A head kind in the tables shows the preview settings were read at the load.
    EXPECT_EQ(tables.PreviewHeads[1].HeadKind, "BALL") << "loaded";
}

INSTANTIATE_TEST_SUITE_P(
    Calls, FirstCallTest,
    ::testing::Values(FirstCallCase{"ShowLampState", [](SimulatedIntersection& i) { i.ShowLampState(3, "G"); }},
                      FirstCallCase{"ConfigurePreviewPhases",
                                    [](SimulatedIntersection& i) { i.ConfigurePreviewPhases(4); }},
                      FirstCallCase{"ShowPreviewHead", [](SimulatedIntersection& i) { i.ShowPreviewHead(0); }},
                      FirstCallCase{"HidePreviewHead", [](SimulatedIntersection& i) { i.HidePreviewHead(0); }},
                      FirstCallCase{"ApplyPreviewSettings", [](SimulatedIntersection& i) { i.ApplyPreviewSettings(); }},
                      FirstCallCase{"LoadWindow", [](SimulatedIntersection& i) { i.LoadWindow(); }}),
    [](const ::testing::TestParamInfo<FirstCallCase>& info) { return std::string(info.param.name); });

TEST_F(SimulatedIntersectionTest, UnloadingSaysSoAndDropsTheWindow) {
    intersection.UnloadWindow();  // not loaded: nothing to say
    intersection.LoadWindow();
    intersection.UnloadWindow();
    EXPECT_EQ(intersection.Window(), nullptr);
    // Exactly one event of each kind: the first unload, with nothing loaded, added none.
    EXPECT_EQ(events, (std::vector<std::string>{"loading frmPreview", "unloading frmPreview"}));
}

TEST_F(SimulatedIntersectionTest, TheSettingsMenuDoesWhatTheProgramSays) {
    int opened = 0;
    // The menu only calls what the program set in onSettingsMenu; the counter shows one click
    // gives one call.
    intersection.onSettingsMenu = [&] { ++opened; };
    intersection.LoadWindow();
    intersection.Window()->mnuSettings.Click();
    EXPECT_EQ(opened, 1);
}

TEST_F(SimulatedIntersectionTest, AWindowLoadedAgainShowsTheLampsTheControllerLastDrove) {
    StorePreview("SBLeft", "0");  // arrows, whose lamps a load leaves lit
    StorePreview("NBRight", "5");
    // Driving before any load makes the first lamp call load the window.
    Drive({"R", "G", "Y", "O", "G", "R", "Y", "R", "G", "R", "O", "R"});
    // Neither is a lamp update, so neither is remembered.
    intersection.ShowLampState(1, "RG");
    intersection.ShowLampState(12, "G");
    // Unloading and loading again must restore the last lamps from what the intersection kept, not
    // from the window that was dropped.
    intersection.UnloadWindow();
    intersection.LoadWindow();
    ExpectEveryHeadShowsItsLoadSwitch();
    // Head 0 shows its load switch's red, even though a load leaves its arrow lamps lit.
    EXPECT_EQ(VehicleHeadShows(*intersection.Window(), tables, 0), "R");
}

TEST_F(SimulatedIntersectionTest, AWindowLoadedAgainHasTheConfiguredPhasesAndHidesTheHiddenHeads) {
    intersection.ConfigurePreviewPhases(2);
    for (const int head : kTurnHeads) {
        intersection.HidePreviewHead(head);
    }
    intersection.ConfigurePreviewPhases(6);  // no count: the two-phase assignment stays
    Drive({"O", "G", "O", "R", "O", "O", "O", "O", "G", "R", "O", "O"});
    intersection.UnloadWindow();
    intersection.LoadWindow();
    // After the reload the earlier two-phase assignment holds: head 0 has no load switch and head
    // 5 is on load switch 3.
    EXPECT_EQ(tables.PreviewHeads[0].LoadSwitchIndex, -1);
    EXPECT_EQ(tables.PreviewHeads[5].LoadSwitchIndex, 3);
    for (const int head : kTurnHeads) {
        EXPECT_EQ(SectionsShown(*intersection.Window(), head), "---") << head;
    }
    // A head still in use shows all three sections.
    EXPECT_EQ(SectionsShown(*intersection.Window(), 1), "RYG");
    ExpectEveryHeadShowsItsLoadSwitch();
}

TEST_F(SimulatedIntersectionTest, HeadsGivenOtherLoadSwitchesShowTheirLampsAtOnce) {
    // The window is loaded before Drive, so the reassignment below happens on a live window.
    intersection.LoadWindow();
    Drive({"G", "R", "R", "Y", "R", "G", "R", "R", "G", "R", "R", "R"});
    // Four phases move heads to other load switches; each must show its new load switch's lamp
    // without another ShowLampState.
    intersection.ConfigurePreviewPhases(4);
    ExpectEveryHeadShowsItsLoadSwitch();
    EXPECT_EQ(VehicleHeadShows(*intersection.Window(), tables, 1), "R") << "a southbound through head, now Phase 2";
}

TEST_F(SimulatedIntersectionTest, NewSettingsKeepHiddenHeadsHiddenAndShowTheLampsInTheNewLook) {
    StorePreview("SBLeft", "1");
    // The head is hidden before the settings change, and ApplyPreviewSettings, which reads the
    // preview settings again, must not show it.
    intersection.HidePreviewHead(4);
    Drive({"G", "R", "R", "Y", "R", "G", "R", "R", "G", "R", "R", "R"});
    StorePreview("SBLeft", "0");
    StorePreview("WBLeft", "2");
    // The new settings are taken up while the lamps are already driven.
    intersection.ApplyPreviewSettings();
    EXPECT_EQ(SectionsShown(*intersection.Window(), 4), "---");
    EXPECT_EQ(SectionsShown(*intersection.Window(), 0), "RYG");
    // Re-arranging switches the red arrow label on; the head still shows only its green arrow.
    EXPECT_EQ(VehicleHeadShows(*intersection.Window(), tables, 0), "G");
    ExpectEveryHeadShowsItsLoadSwitch();
    // Showing the head again restores its three sections.
    intersection.ShowPreviewHead(4);
    EXPECT_EQ(SectionsShown(*intersection.Window(), 4), "RYG");
}

}  // namespace
}  // namespace corvane

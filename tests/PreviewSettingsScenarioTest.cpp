// The Preview Settings window in the running program, driven by script actions in virtual time:
// a Save takes effect in the store and in the intersection's head tables at once, hides the
// window and keeps it loaded with its choices, and hands the focus to the controller window;
// the close box drops unsaved choices, and the next opening reads the store again.

#include <string>
#include <vector>

#include "SimulationFixture.h"
#include "preview/frmPreviewSettings.h"
#include "settings/SettingsSchema.h"

namespace corvane {
namespace {

using Lines = std::vector<std::string>;

class PreviewSettingsScenarioTest : public testing::SimulationTest {
protected:
    std::string StoredPreview(const std::string& name) {
        return store.registry.GetRegValue(HKEY_LOCAL_MACHINE, KeyPath(SettingsKey::Preview), name).Text();
    }
    // The loaded window's model, or null.
    frmPreviewSettings* Window() {
        return dynamic_cast<frmPreviewSettings*>(Sim().Program().Window("frmPreviewSettings"));
    }
    // The trace's full dumps of the window: one for each time it was loaded.
    Lines Loads() const {
        Lines loads;
        for (const std::string& line : Trace("ui")) {
            if (line.find(" frmPreviewSettings text ") != std::string::npos) {
                loads.push_back(line);
            }
        }
        return loads;
    }
    // What the ui trace shows of the window at `seconds`.
    Lines WindowTraceAt(double seconds) const {
        Lines shown;
        for (const std::string& line : Trace("ui", seconds, seconds)) {
            if (line.find(" frmPreviewSettings") != std::string::npos) {
                shown.push_back(line);
            }
        }
        return shown;
    }
};

TEST_F(PreviewSettingsScenarioTest, ASaveTakesEffectInTheStoreAndTheTablesAtOnceAndOnlyHidesTheWindow) {
    Defaults();
    Start();
    RunTo(8.0);
    ASSERT_EQ(Act("open frmPreviewSettings"), "");
    RunTo(8.5);
    ASSERT_EQ(Act("click frmPreviewSettings.optRYGHousing(3)"), "");
    ASSERT_EQ(Act("click frmPreviewSettings.TabStrip1(2)"), "");
    ASSERT_EQ(Act("click frmPreviewSettings.optLeft(5)"), "");
    EXPECT_EQ(WindowTraceAt(8.5),
              (Lines{"8.500 frmPreviewSettings.optRYGHousing(1) value 0",
                     "8.500 frmPreviewSettings.optRYGHousing(3) value 1", "8.500 frmPreviewSettings.TabStrip1 value 2",
                     "8.500 frmPreviewSettings.optLeft(0) value 0", "8.500 frmPreviewSettings.optLeft(5) value 1"}));
    EXPECT_EQ(StoredPreview("WBLeft"), "0") << "nothing is stored before Save";
    EXPECT_EQ(Sim().Program().preview.PreviewHeads[4].TurnStyle, 0);
    // The controller window was moved; Save gives it the focus, which centres it again.
    const TwipsRect centred = Main().display.form.Rect();
    Main().display.form.Move({0, 0, centred.Width, centred.Height});

    RunTo(9.0);
    ASSERT_EQ(Act("click frmPreviewSettings.cmdSave"), "");
    EXPECT_EQ(StoredPreview("RYGHousingColor"), "3");
    EXPECT_EQ(StoredPreview("WBLeft"), "5");
    EXPECT_EQ(Sim().Program().preview.PreviewHeads[4].TurnStyle, 5) << "Westbound's left-turn head";
    EXPECT_EQ(Main().display.form.Rect(), centred);
    EXPECT_EQ(WindowTraceAt(9.0), Lines{"9.000 frmPreviewSettings visible 0"});
    ASSERT_NE(Window(), nullptr) << "hidden, not unloaded";
    EXPECT_FALSE(Window()->form.Visible());
    EXPECT_EQ(Act("click frmPreviewSettings.optLeft(4)"), "frmPreviewSettings.optLeft(4) is hidden");

    RunTo(10.0);
    ASSERT_EQ(Act("open frmPreviewSettings"), "");
    EXPECT_EQ(Window()->TabStrip1.SelectedNumber(), 2);
    EXPECT_TRUE(Window()->optLeft.IsSelected(5));
    EXPECT_TRUE(Window()->optRYGHousing.IsSelected(3));
    EXPECT_EQ(Loads(), Lines{"8.000 frmPreviewSettings text \"Preview Settings\""});
    EXPECT_EQ(Trace("error").size(), 1u) << "only the click on the hidden window";
    EXPECT_TRUE(Sim().Messages().empty());
}

TEST_F(PreviewSettingsScenarioTest, TheCloseBoxDropsUnsavedChoicesAndTheNextOpeningLoadsAfresh) {
    Defaults();
    Start();
    RunTo(8.0);
    ASSERT_EQ(Act("open frmPreviewSettings"), "");
    ASSERT_EQ(Act("click frmPreviewSettings.TabStrip1(4)"), "");
    ASSERT_EQ(Act("click frmPreviewSettings.optRight(3)"), "");
    ASSERT_EQ(Act("click frmPreviewSettings.optSupportPole(5)"), "");
    ASSERT_EQ(Act("close frmPreviewSettings"), "");
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(Act("click frmPreviewSettings.cmdSave"), "the window frmPreviewSettings is not open");

    RunTo(9.0);
    ASSERT_EQ(Act("open frmPreviewSettings"), "");
    EXPECT_EQ(Window()->TabStrip1.SelectedNumber(), 1);
    EXPECT_EQ(Window()->CurrentApproach, 0);
    EXPECT_EQ(Window()->EditedTurnStyles[1][3], 0);
    EXPECT_TRUE(Window()->optSupportPole.IsSelected(3));
    EXPECT_EQ(StoredPreview("SBRight"), "0");
    EXPECT_EQ(StoredPreview("SupportPoleColor"), "3");
    EXPECT_EQ(Loads(), (Lines{"8.000 frmPreviewSettings text \"Preview Settings\"",
                              "9.000 frmPreviewSettings text \"Preview Settings\""}));
}

}  // namespace
}  // namespace corvane

// The Configuration window in the running program: what a Save changes at once, what waits for
// the next start, and that a refused Save changes nothing.

#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "SimulationFixture.h"
#include "windows/frmSetup.h"

namespace corvane::testing {
namespace {

// Builds on SimulationTest with readers for the store, the controller window's load-switch panels,
// the preview tables and ring 1's trace, so a test can compare what one Save changed in each
// place.
class SetupScenarioTest : public SimulationTest {
protected:
    // Performs the actions in order, each of which must succeed.
    void Operate(const std::vector<std::string>& actions) {
        // Actions run one by one through Act. A non-empty answer fails here with the action's
        // text; a failed ASSERT only returns from this helper, so the remaining actions are
        // skipped while the calling test goes on.
        for (const std::string& action : actions) {
            ASSERT_EQ(Act(action), "") << action;
        }
    }
    std::string Stored(const std::string& name) {
        // Reads the stored text straight from the test's own registry under SettingsRoot, so it
        // shows what a Save wrote even when the controller has not taken it up.
        return store.registry.GetRegValue(HKEY_LOCAL_MACHINE, SettingsRoot, name).Text();
    }
    std::set<int> PanelsShown() {
        // Goes through Main, which aborts the test program when the controller window is not
        // loaded, so call it only after the run has loaded that window.
        std::set<int> shown;
        for (int i = 0; i < kLoadSwitchCount; ++i) {
            if (Main().display.fraLoadSwitch[i].Visible()) {
                shown.insert(i);
            }
        }
        return shown;
    }
    // Finds the window by name; the static_cast relies on the window registered as "frmSetup"
    // being a frmSetup.
    frmSetup* ConfigurationWindow() { return static_cast<frmSetup*>(Sim().Program().Window("frmSetup")); }
    const PreviewTables& Preview() { return Sim().Program().preview; }
    // The phases ring 1 begins intervals of between two moments.
    std::set<int> RingOnePhases(double from, double to) {
        std::set<int> phases;
        for (const std::string& line : Trace("ring", from, to)) {
            // A ring line comes without its kind, e.g. "6.100 1 1 1 4.0000 GREEN": the moment, the
            // ring and the phase come first, and the rest of the line is not read.
            std::istringstream fields(line);
            std::string at;
            int ring = 0;
            int phase = 0;
            fields >> at >> ring >> phase;
            // A line that does not parse leaves ring at 0 and is skipped.
            if (ring == 1) {
                phases.insert(phase);
            }
        }
        return phases;
    }
};

TEST_F(SetupScenarioTest, TwoPhasesSavedChangeTheControllerWindowAndTheIntersectionAtOnce) {
    Defaults();
    Start();
    // By 7 s the controller window is loaded and the start-up flash has given way to Run, so the
    // Save acts on a running controller.
    RunTo(7.0);
    // With the defaults all twelve load-switch panels are visible before the Save.
    EXPECT_EQ(PanelsShown().size(), 12u);
    // Tab 5 holds the phase-count options; option 0 is the one whose Save gives two phases in use,
    // as the checks below show.
    Operate({"open frmSetup", "click frmSetup.TabStrip1(5)", "click frmSetup.optPhases(0)", "click frmSetup.cmdSave"});
    EXPECT_EQ(PanelsShown(), (std::set<int>{1, 3, 8, 9}));
    for (const Label* ringTwo : {&Main().display.lblRing[1], &Main().display.lblPhase[1],
                                 &Main().display.lblInterval[1], &Main().display.lblTimeLeft[1]}) {
        EXPECT_FALSE(ringTwo->Visible()) << ringTwo->Name();
    }
    EXPECT_EQ(Tables().ConfiguredPhasesInUse, 2);
    EXPECT_EQ(Stored("PhasesInUse"), "2");
    // The same Save reassigns the preview heads: head 0 loses its load switch (-1), while heads 3
    // and 5 both follow load switch 3.
    EXPECT_EQ(Preview().PreviewHeads[0].LoadSwitchIndex, -1);
    EXPECT_EQ(Preview().PreviewHeads[5].LoadSwitchIndex, 3);
    EXPECT_EQ(Preview().PreviewHeads[3].LoadSwitchIndex, 3);
    // Saved and hidden, still loaded.
    ASSERT_NE(ConfigurationWindow(), nullptr);
    EXPECT_FALSE(ConfigurationWindow()->form.Visible());
    // Ring 1 now passes over the hidden phases 1 and 3.
    RunTo(60.0);
    // Starting at 30 s leaves out the intervals that began before and around the Save at 7 s.
    EXPECT_EQ(RingOnePhases(30.0, 60.0), (std::set<int>{2, 4}));
    // None of this raised a message box.
    EXPECT_TRUE(Sim().Messages().empty());
}

TEST_F(SetupScenarioTest, FlashColoursAndCircuitsReachTheFlashersAtOnce) {
    Defaults();
    Start();
    RunTo(7.0);
    Operate({"open frmSetup", "click frmSetup.TabStrip1(2)", "click frmSetup.optPhase4FlashYellow",
             "click frmSetup.TabStrip1(1)", "click frmSetup.optPhase3FlashCircuit2",
             "click frmSetup.optPed6FlashCircuit1", "click frmSetup.cmdSave"});
    // Phase numbers are one more than the table index, so Phase 4 is Phases[3]. The yellow choice
    // shows in Phases[7] as well, while Phases[1] keeps red.
    EXPECT_EQ(Tables().Phases[3].FlashColor, "Y");
    EXPECT_EQ(Tables().Phases[7].FlashColor, "Y");
    EXPECT_EQ(Tables().Phases[1].FlashColor, "R");
    EXPECT_EQ(Tables().Phases[2].FlashCircuit, 2);
    // Ped 6's circuit choice lands in Peds[2].
    EXPECT_EQ(Tables().Peds[2].FlashCircuit, 1);

    // In police flash Phase 4 flashes yellow, and Phase 3 now flashes with it on circuit 2.
    Operate({"mode 2"});
    RunTo(12.0);
    // Lamp lines come as "T LS CODE". They are grouped by their time text, so each key holds every
    // lamp set at one moment, such as "3 Y" and "2 R" together.
    std::map<std::string, std::set<std::string>> lampsAt;
    // Starting just after 7.0 skips the lamps set before the mode change.
    for (const std::string& line : Trace("lamp", 7.1, 12.0)) {
        const std::size_t space = line.find(' ');
        lampsAt[line.substr(0, space)].insert(line.substr(space + 1));
    }
    int yellowFlashes = 0;
    for (const auto& [at, lamps] : lampsAt) {
        if (lamps.count("3 Y") != 0) {
            ++yellowFlashes;
            // At every moment load switch 3 lights yellow, load switch 2 must light red and load
            // switch 0 must go dark in that same moment.
            EXPECT_EQ(lamps.count("2 R"), 1u) << at;
            EXPECT_EQ(lamps.count("0 O"), 1u) << at;
        }
    }
    // At least three such moments within five seconds show a flash under way, not a single change.
    EXPECT_GE(yellowFlashes, 3);
}

TEST_F(SetupScenarioTest, LeadLagShowsTheOrdersInUseUntilTheNextStart) {
    Defaults();
    Start();
    RunTo(7.0);
    Operate({"open frmSetup", "click frmSetup.TabStrip1(6)", "click frmSetup.optLag(0)", "click frmSetup.cmdSave"});
    // The Save writes the new order to the store, while the controller tables keep 1234 until the
    // next start.
    EXPECT_EQ(Stored("Ring1Order"), "2134");
    EXPECT_EQ(Tables().Rings[0].Order, 1234);
    // Shown again, and loaded afresh: the order in use.
    for (const std::vector<std::string>& reopen :
         {std::vector<std::string>{"open frmSetup"}, std::vector<std::string>{"close frmSetup", "open frmSetup"}}) {
        Operate(reopen);
        EXPECT_TRUE(ConfigurationWindow()->fraLeadLag[0]->options.IsSelected(frmSetup::kLead));
    }

    // A second Start ends the first program and starts a new one on the same store, which now
    // loads the saved order.
    Start();
    RunTo(7.0);
    EXPECT_EQ(Tables().Rings[0].Order, 2134);
    Operate({"open frmSetup"});
    EXPECT_TRUE(ConfigurationWindow()->fraLeadLag[0]->options.IsSelected(frmSetup::kLag));
}

TEST_F(SetupScenarioTest, TheStartAssignsThePreviewHeadsForThePhasesInUse) {
    Defaults();
    // PhasesInUse is stored before the start, so the start itself must assign the preview heads.
    SetSetting("", "PhasesInUse", "4");
    Start();
    // 1.5 s is just after the controller window loads at 1 s.
    RunTo(1.5);
    EXPECT_EQ(Preview().PreviewHeads[5].LoadSwitchIndex, 3);
    EXPECT_EQ(Preview().PreviewHeads[13].LoadSwitchIndex, 1);
    EXPECT_EQ(Preview().PreviewPedHeads[1].LoadSwitchIndex, 8);
}

// Refuses every write of one value, until told to stop.
class RefusingOneValue final : public ForwardingStore {
public:
    RefusingOneValue(SettingsStore& target, std::string name) : ForwardingStore(target), name_(std::move(name)) {}
    StoreResult WriteValue(std::string_view path, std::string_view name, std::string_view text) override {
        // The refusal matches the value's name under any path; every other write goes through to
        // the wrapped store.
        if (refusing && name == name_) {
            return StoreResult::Failure("disk I/O error");
        }
        return ForwardingStore::WriteValue(path, name, text);
    }
    // Public so the test can lift the refusal after Start has taken ownership of the wrapper.
    bool refusing = true;

private:
    std::string name_;
};

TEST_F(SetupScenarioTest, ARefusedSaveChangesNeitherTheStoreNorTheController) {
    Defaults();
    auto wrapper = std::make_unique<RefusingOneValue>(*store.store, "Ring2Order");
    // The reference is taken before the unique_ptr moves into Start. The fixture keeps the wrapper
    // as long as the program, so the reference stays usable through the test.
    RefusingOneValue& refusing = *wrapper;
    Start("2026-12-07 07:00:00", std::move(wrapper));
    RunTo(7.0);
    // Three kinds of change go into one Save: a flash colour, the phase count and a ring order.
    // Only the Ring2Order write is refused.
    Operate({"open frmSetup", "click frmSetup.TabStrip1(2)", "click frmSetup.optPhase2FlashYellow",
             "click frmSetup.TabStrip1(5)", "click frmSetup.optPhases(0)", "click frmSetup.TabStrip1(6)",
             "click frmSetup.optLag(2)", "click frmSetup.cmdSave"});

    // ASSERT first, so Messages()[0] below exists.
    ASSERT_EQ(Sim().Messages().size(), 1u);
    EXPECT_EQ(Sim().Messages()[0].text,
              "disk I/O error\r\n\r\nNothing of this Save was kept: the configuration is as it was.");
    // Phase 6's colour is checked because the Phase 2 yellow choice also writes it, as the retried
    // Save below shows.
    for (const auto& [name, text] : {std::pair{"Phase2FlashColor", "R"}, std::pair{"Phase6FlashColor", "R"},
                                     std::pair{"PhasesInUse", "8"}, std::pair{"Ring2Order", "5678"}}) {
        EXPECT_EQ(Stored(name), text) << name;
    }
    EXPECT_EQ(Tables().Phases[1].FlashColor, "R");
    // ConfiguredPhasesInUse stays 0 as at the start, not the stored 8.
    EXPECT_EQ(Tables().ConfiguredPhasesInUse, 0);
    EXPECT_EQ(PanelsShown().size(), 12u);
    EXPECT_TRUE(Main().display.lblRing[1].Visible());
    EXPECT_EQ(Preview().PreviewHeads[0].LoadSwitchIndex, 0);
    // The window stays open with the operator's choices, ready for another Save.
    EXPECT_TRUE(ConfigurationWindow()->form.Visible());
    EXPECT_TRUE(ConfigurationWindow()->optPhases.IsSelected(0));

    // With the refusal lifted, a second click saves the same choices from the still-open window.
    // No further message appears, and every part takes effect.
    refusing.refusing = false;
    Operate({"click frmSetup.cmdSave"});
    EXPECT_EQ(Sim().Messages().size(), 1u);
    EXPECT_EQ(Stored("Phase6FlashColor"), "Y");
    EXPECT_EQ(Stored("Ring2Order"), "6578");
    EXPECT_EQ(Tables().ConfiguredPhasesInUse, 2);
    EXPECT_FALSE(ConfigurationWindow()->form.Visible());
}

}  // namespace
}  // namespace corvane::testing

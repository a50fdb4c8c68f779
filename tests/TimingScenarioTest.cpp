// The Programming window in the running program, driven as an operator drives it: a start time
// reaches the controller's schedule at "Save", an interval length at the next start of that
// interval; the window stays loaded when "Save" hides it and is loaded afresh after its close box.

#include <sstream>
#include <string>
#include <vector>

#include "SimulationFixture.h"
#include "windows/frmTiming.h"

namespace corvane {
namespace {

using Lines = std::vector<std::string>;

class TimingScenarioTest : public testing::SimulationTest {
protected:
    // The window while it is loaded, else null.
    frmTiming* Window() { return dynamic_cast<frmTiming*>(Sim().Program().Window("frmTiming")); }

    // The ring-1 lines of phase 1.
    Lines Phase1Lines() const {
        Lines lines;
        for (const std::string& line : Trace("ring")) {
            std::istringstream words(line);
            std::string time, ring, phase;
            words >> time >> ring >> phase;
            if (ring == "1" && phase == "1") {
                lines.push_back(line);
            }
        }
        return lines;
    }
};

TEST_F(TimingScenarioTest, AStartTimeMovesTheScheduleAtSaveAndNotAtATabSwitch) {
    // Monday 05:00 falls under Sunday night's flash program 2; weekday program 3 starts at 06:00.
    Start("2026-12-07 05:00:00");
    RunTo(8.0);
    ASSERT_EQ(Trace("program"), Lines{"6.000 2"});
    ASSERT_EQ(Trace("mode"), Lines{"6.000 3 Program flash"});

    // Program 3 made to start at 04:00, and left for another tab: saved, but not yet scheduled.
    EXPECT_EQ(Act("open frmTiming"), "");
    EXPECT_EQ(Act("click frmTiming.TabStrip1(3)"), "");
    EXPECT_EQ(Act("type frmTiming.txtStartHours 4"), "");
    EXPECT_EQ(Act("click frmTiming.TabStrip1(4)"), "");
    RunTo(20.0);
    EXPECT_EQ(Trace("program", 7.0), Lines{});
    EXPECT_EQ(Trace("mode", 7.0), Lines{});

    // Back on its tab the saved start shows; "Save" hands the schedule to the controller, whose
    // next tick moves from the flash program to program 3.
    EXPECT_EQ(Act("click frmTiming.TabStrip1(3)"), "");
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->txtStartHours.Text(), "4");
    EXPECT_EQ(Act("click frmTiming.cmdSaveProgram"), "");
    RunTo(21.0);
    EXPECT_EQ(Trace("program", 7.0), Lines{"20.100 3"});
    EXPECT_EQ(Trace("mode", 7.0), Lines{"20.100 1 run"});
    EXPECT_TRUE(Sim().Messages().empty());
}

TEST_F(TimingScenarioTest, AnIntervalLengthTakesEffectAtTheNextStartOfItsIntervalAfterSave) {
    // Monday 07:00 runs program 3; phase 1 times its 4 s green from 6.100.
    Start("2026-12-07 07:00:00");
    RunTo(7.0);
    EXPECT_EQ(Act("open frmTiming"), "");
    EXPECT_EQ(Act("click frmTiming.TabStrip1(3)"), "");
    EXPECT_EQ(Act("type frmTiming.txtPedInterval(1) 7"), "");
    EXPECT_EQ(Act("type frmTiming.txtYellowInterval(1) 3"), "");
    // Typed but not saved: the yellow beginning at 10.100 keeps its stored 2 s.
    RunTo(12.0);
    EXPECT_EQ(Act("click frmTiming.cmdSaveProgram"), "");
    RunTo(47.1);

    EXPECT_EQ(Phase1Lines(), (Lines{
                                 "6.100 1 1 1 4.0000 GREEN",
                                 "10.100 1 1 4 2.0000 YELLOW",
                                 "12.100 1 1 5 1.0000 RED CLEAR",
                                 "40.100 1 1 1 7.0000 GREEN",
                                 "47.100 1 1 4 3.0000 YELLOW",
                             }));
}

TEST_F(TimingScenarioTest, SaveHidesTheWindowLoadedAndTheCloseBoxUnloadsIt) {
    Start("2026-12-07 07:00:00");
    RunTo(2.0);
    EXPECT_EQ(Act("open frmTiming"), "");
    EXPECT_EQ(Act("click frmTiming.TabStrip1(5)"), "");
    EXPECT_EQ(Act("type frmTiming.txtYellowInterval(2) 3"), "");
    EXPECT_EQ(Act("click frmTiming.cmdSaveProgram"), "");
    ASSERT_NE(Window(), nullptr);
    EXPECT_FALSE(Window()->form.Visible());
    EXPECT_NE(Act("click frmTiming.cmdSaveProgram"), "") << "a hidden window cannot be operated";

    // Shown again as it was left, without reading the store again.
    EXPECT_EQ(Act("set \\SOFTWARE\\Vek\\Corvane\\Prog5\\Phase2 4 7"), "");
    EXPECT_EQ(Act("open frmTiming"), "");
    EXPECT_TRUE(Window()->form.Visible());
    EXPECT_EQ(Window()->lblCurrentProgram.Caption(), "5");
    EXPECT_EQ(Window()->TabStrip1.SelectedNumber(), 5);
    EXPECT_EQ(Window()->txtYellowInterval[2].Text(), "3");

    // The close box unloads it: the next opening loads program 1 afresh.
    EXPECT_EQ(Act("type frmTiming.txtYellowInterval(2) 9"), "");
    EXPECT_EQ(Act("close frmTiming"), "");
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(Act("open frmTiming"), "");
    EXPECT_EQ(Window()->lblCurrentProgram.Caption(), "1");
    EXPECT_EQ(Window()->TabStrip1.SelectedNumber(), 1);
    EXPECT_EQ(Act("click frmTiming.TabStrip1(5)"), "");
    EXPECT_EQ(Window()->txtYellowInterval[2].Text(), "7") << "nothing is saved by the close box";
}

}  // namespace
}  // namespace corvane

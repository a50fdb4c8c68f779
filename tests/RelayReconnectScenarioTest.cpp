// A relay board whose device goes away while the controller runs, in virtual time: the port is
// tried again once a second without a word, and once it is back the board is set up afresh and
// shown the lamps as they are at that moment, ahead of the normal flow.
//
// Default assignment: head A (terminals 1-3) Phase 3, head B Phase 5, the pedestrian head Ped 2.
// Monday 07:00 runs from 6.000: phase 2 walks 13.1-17.1; phase 3 is green 23.1-27.1, yellow to
// 29.1, then red clearance; phase 5 is red from 12.1 until long after. The port opens at 1.000,
// so its watch looks every whole second.

#include <string>
#include <vector>

#include "SimulationFixture.h"

namespace corvane {
namespace {

using Writes = std::vector<std::string>;

class RelayReconnectScenarioTest : public testing::SimulationTest {
protected:
    // What the line was given from write `first` on.
    Writes WrittenFrom(std::size_t first) const {
        return first < line.written.size()
                   ? Writes(line.written.begin() + static_cast<std::ptrdiff_t>(first), line.written.end())
                   : Writes{};
    }
};

TEST_F(RelayReconnectScenarioTest, ALostBoardIsTriedOnceASecondThenGetsTheLampsAsTheyAreNow) {
    Defaults();
    Start();
    RunTo(20.0);
    Sim().Line().PullOut();
    const int attemptsBefore = Sim().Line().OpenAttempts();
    const std::size_t writtenBefore = line.written.size();

    RunTo(27.5);
    EXPECT_EQ(Sim().Line().OpenAttempts() - attemptsBefore, 7) << "one try at each second 21 to 27";
    EXPECT_EQ(line.written.size(), writtenBefore) << "nothing reaches a board that is not there";
    EXPECT_TRUE(Sim().Messages().empty()) << "a refused try says nothing";

    // Plugged in while phase 3 shows yellow: the watch at 28.000 finds it.
    Sim().Line().PlugIn();
    RunTo(28.0);
    EXPECT_EQ(Main().display.LampCode(2), "Y");
    EXPECT_EQ(Main().display.LampCode(4), "R");
    EXPECT_EQ(Main().display.LampCode(8), "R");
    RunTo(29.2);
    EXPECT_EQ(Sim().Line().OpenAttempts() - attemptsBefore, 8);
    EXPECT_EQ(WrittenFrom(writtenBefore), (Writes{"CPA00000000\r", "F0\r",
                                                  // Phase 3, yellow
                                                  "F1\r", "N2\r", "F3\r",
                                                  // Phase 5, red
                                                  "N4\r", "F5\r", "F6\r",
                                                  // Ped 2, Don't Walk
                                                  "N7\r", "F8\r",
                                                  // and on as before: phase 3's red clearance at 29.1
                                                  "N1\r", "F2\r", "F3\r"}));
    EXPECT_EQ(Trace("relay", 28.0, 28.0), (std::vector<std::string>{"28.000 CPA00000000"}));
    ASSERT_EQ(Sim().Messages().size(), 1u);
    EXPECT_EQ(Sim().Messages()[0].text,
              "The relay interface on COM1 works again.\r\nIts lamps have been set to the controller's present state.");
}

TEST_F(RelayReconnectScenarioTest, ATwoColourHeadInItsChangeIntervalIsRestoredRedAndGreen) {
    Defaults();
    SetSetting("", "ColorMode", "2");
    Start();
    RunTo(20.0);
    Sim().Line().PullOut();
    RunTo(27.5);
    Sim().Line().PlugIn();
    const std::size_t writtenBefore = line.written.size();
    RunTo(28.03);
    const Writes restored = WrittenFrom(writtenBefore);
    ASSERT_GE(restored.size(), 5u);
    EXPECT_EQ(Writes(restored.begin() + 2, restored.begin() + 5), (Writes{"N1\r", "F2\r", "N3\r"}));
}

TEST_F(RelayReconnectScenarioTest, ABoardFoundAgainAfterTheShutDownIsLeftAlone) {
    Defaults();
    Start();
    RunTo(20.0);
    Sim().Line().PullOut();
    RunTo(21.5);
    // The shut-down alone, with the timers left running, as they may for a moment before the
    // program ends.
    Main().relay.ShutDown();
    const int attempts = Sim().Line().OpenAttempts();
    const std::size_t written = line.written.size();
    Sim().Line().PlugIn();
    RunTo(30.0);
    EXPECT_EQ(Sim().Line().OpenAttempts(), attempts);
    EXPECT_EQ(line.written.size(), written);
}

TEST_F(RelayReconnectScenarioTest, APortThatNeverOpenedIsNotTriedAgain) {
    Defaults();
    SetSetting("\\COMPort", "Port", "3");
    Start();
    RunTo(30.0);
    EXPECT_EQ(Sim().Line().OpenAttempts(), 1);
    EXPECT_EQ(Sim().Messages().size(), 1u) << "only the refusal at start-up";
}

}  // namespace
}  // namespace corvane

/*
 * Feeds TrafficMeasures hand-built simulation steps and checks its report. The report covers
 * vehicle delay and its 95th percentile, stops, queue lengths, entries on red, pedestrian waiting
 * and collisions. The fixture's Next starts a blank step 0.1 s after the last, and Observe passes
 * it with the signals shown and whether the controller's timing is being judged.
 */
#include <gtest/gtest.h>

#include "traffic/TrafficMeasures.h"

namespace corvane {
namespace {

constexpr Movement kLeft{Approach::Southbound, Turn::Left};
constexpr Movement kThrough{Approach::Southbound, Turn::Through};
// Report rows of the two southbound movements used throughout.
const auto kLeftRow = static_cast<std::size_t>(MovementNumber(kLeft));
const auto kThroughRow = static_cast<std::size_t>(MovementNumber(kThrough));

// Signals with every movement and crossing showing the same state letter.
IntersectionSignals AllShowing(char state) {
    IntersectionSignals signals;
    signals.movements.fill(state);
    signals.crossings.fill(state);
    return signals;
}

// Steps of 0.1 s, each built by the test.
class TrafficMeasuresTest : public ::testing::Test {
protected:
    // The step is reset each time so nothing from the previous step carries over; the first step
    // is at 0.1 s, the eleventh at 1.1 s.
    TrafficStep& Next() {
        step_ = TrafficStep{};
        ++steps_;
        step_.seconds = steps_ / 10.0;
        return step_;
    }
    // By default every signal is green and the step is judged.
    void Observe(const IntersectionSignals& signals = AllShowing('G'), bool judged = true) {
        measures.Observe(step_, signals, judged);
    }

    TrafficMeasures measures;

private:
    TrafficStep step_;
    int steps_ = 0;
};

TEST_F(TrafficMeasuresTest, DelayIsTheWaitToEnterPlusTheTimeLostInTheNetwork) {
    measures.VehicleSent("a", kLeft, 0.0);
    measures.VehicleSent("b", kLeft, 0.0);
    // Both vehicles are sent at 0.0 s; a enters on the first step, so it has no wait before
    // entering.
    Next().departed = {"a"};  // entered in the first step, on time
    Observe();
    for (int i = 0; i < 9; ++i) {
        Next();
        Observe();
    }
    TrafficStep& step = Next();  // at 1.1 s: b enters 1.0 s late
    step.departed = {"b"};
    step.vehicles = {{"a", 5, 4.0}, {"b", 5, 0.5}};
    // Expected delays: a has 0 wait + 4.0 lost, b has 1.0 wait + 0.5 lost = 1.5, giving a mean of
    // 2.75.
    Observe();
    Next().arrived = {"a", "b"};
    Observe();

    const MovementMeasures left = measures.Report().movements[kLeftRow];
    EXPECT_EQ(left.served, 2);
    EXPECT_DOUBLE_EQ(left.meanDelay, (4.0 + 1.5) / 2);
    // With two vehicles the 95th percentile is the larger delay, 4.0.
    EXPECT_DOUBLE_EQ(left.p95Delay, 4.0);
    EXPECT_EQ(measures.Report().allMovements.served, 2);
    EXPECT_EQ(measures.Report().movements[kThroughRow].served, 0);
}

// Of 20 vehicles, 5% is one, so the 300 s outlier is dropped and the percentile is 10.0. The mean
// keeps it: (190 + 300) / 20 = 24.5.
TEST_F(TrafficMeasuresTest, TheNinetyFifthPercentileLeavesOutTheWorstTwentieth) {
    for (int vehicle = 0; vehicle < 20; ++vehicle) {
        measures.VehicleSent("v" + std::to_string(vehicle), kThrough, 0);
    }
    TrafficStep& step = Next();
    for (int vehicle = 0; vehicle < 20; ++vehicle) {
        // 19 vehicles lose 10 s, one 300 s.
        step.vehicles.push_back({"v" + std::to_string(vehicle), 1, vehicle == 7 ? 300.0 : 10.0});
        step.arrived.push_back("v" + std::to_string(vehicle));
    }
    Observe();
    const MovementMeasures through = measures.Report().movements[kThroughRow];
    EXPECT_DOUBLE_EQ(through.p95Delay, 10.0);
    EXPECT_DOUBLE_EQ(through.meanDelay, (19 * 10.0 + 300) / 20);
}

TEST_F(TrafficMeasuresTest, AStopIsEachTimeAVehicleComesToAStand) {
    measures.VehicleSent("a", kLeft, 0);
    // Two stops are expected: the two steps at 0.0 form one stand, and 0.05 counts as a second
    // stand after moving at 3.0.
    for (const double speed : {10.0, 0.0, 0.0, 3.0, 0.05, 8.0}) {
        Next().vehicles = {{"a", speed, 0}};
        Observe();
    }
    Next().arrived = {"a"};
    Observe();
    EXPECT_DOUBLE_EQ(measures.Report().movements[kLeftRow].stopsPerVehicle, 2);
}

TEST_F(TrafficMeasuresTest, QueuesAreAveragedOverStepsWithTheirMaximum) {
    // The mean queue is (0 + 4 + 2 + 2) / 4 = 2 and the maximum 4, both for the movement and for
    // all movements.
    for (const int standing : {0, 4, 2, 2}) {
        Next().halting[kLeftRow] = standing;
        Observe();
    }
    const TrafficReport report = measures.Report();
    EXPECT_DOUBLE_EQ(report.movements[kLeftRow].meanQueue, 2);
    EXPECT_EQ(report.movements[kLeftRow].maxQueue, 4);
    EXPECT_EQ(report.allMovements.maxQueue, 4);
}

// Only the first step counts. The second crosses on the through movement's green, the third is not
// judged, and flashing red ('s') permits entry after stopping.
TEST_F(TrafficMeasuresTest, EnteringOnRedCountsOnlyWhileTheControllerRunsItsTiming) {
    IntersectionSignals redForLeft = AllShowing('G');
    redForLeft.movements[kLeftRow] = 'r';
    Next().crossedStopLine[kLeftRow] = 1;
    Observe(redForLeft, true);
    Next().crossedStopLine[kThroughRow] = 1;  // green for it
    Observe(redForLeft, true);
    Next().crossedStopLine[kLeftRow] = 1;  // in flash or at the start: not judged
    Observe(redForLeft, false);
    Next().crossedStopLine[kLeftRow] = 1;  // flashing red: stop, then go
    Observe(AllShowing('s'), true);
    EXPECT_EQ(measures.Report().movements[kLeftRow].enteredOnRed, 1);
    EXPECT_EQ(measures.Report().allMovements.enteredOnRed, 1);
}

TEST_F(TrafficMeasuresTest, PedestriansWaitWhileTheyStand) {
    measures.PedestrianSent("p", Leg::East);
    // Three of the five steps are at a stand, each 0.1 s, giving a 0.3 s wait.
    for (const double speed : {1.3, 0.0, 0.0, 0.0, 1.2}) {
        Next().pedestrians = {{"p", speed}};
        Observe();
    }
    Next().pedestriansArrived = {"p"};
    Observe();
    const TrafficReport report = measures.Report();
    EXPECT_EQ(report.crossings[static_cast<std::size_t>(Leg::East)].served, 1);
    EXPECT_NEAR(report.crossings[static_cast<std::size_t>(Leg::East)].meanWait, 0.3, 1e-9);
    EXPECT_EQ(report.allCrossings.served, 1);
}

TEST_F(TrafficMeasuresTest, CollisionsAddUp) {
    // Collisions are summed over steps: 2 + 1.
    Next().collisions = 2;
    Observe();
    Next().collisions = 1;
    Observe();
    EXPECT_EQ(measures.Report().collisions, 3);
}

}  // namespace
}  // namespace corvane

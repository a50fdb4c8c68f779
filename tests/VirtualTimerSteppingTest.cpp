/*
 * Checks that a virtual timer host reports the earliest due tick of its enabled timers, and
 * nothing while none runs. After each run, stop or suspend, the answer moves to the timers still
 * running.
 */
#include <gtest/gtest.h>

#include <optional>

#include "controls/Timer.h"
#include "platform/VirtualTimerHost.h"

namespace corvane {
namespace {

TEST(VirtualTimerSteppingTest, NextDueIsTheEarliestRunningTickAndNothingWhenNoneRuns) {
    VirtualTimerHost host;
    int ticks = 0;
    Timer slow(host, "slow", 550, [&ticks] { ++ticks; });
    Timer fast(host, "fast", 100, [&ticks] { ++ticks; });
    Timer stopped(host, "stopped", 10, [&ticks] { ++ticks; });
    EXPECT_EQ(host.NextDueMs(), std::nullopt);
    slow.SetEnabled(true);
    fast.SetEnabled(true);
    EXPECT_EQ(host.NextDueMs(), std::optional<std::int64_t>(100));
    host.RunUntil(500);
    EXPECT_EQ(host.NextDueMs(), std::optional<std::int64_t>(550));
    host.RunUntil(550);
    // Five fast ticks (100, 200, 300, 400, 500) and one slow tick at 550.
    EXPECT_EQ(ticks, 6);
    EXPECT_EQ(host.NextDueMs(), std::optional<std::int64_t>(600));
    fast.Suspend();
    EXPECT_EQ(host.NextDueMs(), std::optional<std::int64_t>(1100));
    slow.SetEnabled(false);
    EXPECT_EQ(host.NextDueMs(), std::nullopt);
}

}  // namespace
}  // namespace corvane

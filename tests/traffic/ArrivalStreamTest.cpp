/*
 * Tests ArrivalStream, which yields ascending arrival times in seconds from an hourly rate and two
 * seed numbers: equal arguments repeat the sequence, changing either seed number changes it, the
 * count matches the rate, and a zero rate yields nothing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "traffic/ArrivalStream.h"

namespace corvane {
namespace {

// Dereferences Next() unchecked, so the stream must yield count arrivals.
std::vector<double> FirstArrivals(ArrivalStream stream, int count) {
    std::vector<double> times;
    for (int i = 0; i < count; ++i) {
        times.push_back(*stream.Next());
    }
    return times;
}

TEST(ArrivalStreamTest, TheSameSeedAndStreamGiveTheSameArrivals) {
    EXPECT_EQ(FirstArrivals(ArrivalStream(600, 7, 3), 50), FirstArrivals(ArrivalStream(600, 7, 3), 50));
    EXPECT_NE(FirstArrivals(ArrivalStream(600, 7, 3), 50), FirstArrivals(ArrivalStream(600, 8, 3), 50));
    EXPECT_NE(FirstArrivals(ArrivalStream(600, 7, 3), 50), FirstArrivals(ArrivalStream(600, 7, 4), 50));
}

TEST(ArrivalStreamTest, ArrivalsComeInOrderAtTheAskedRate) {
    ArrivalStream stream(360, 1, 0);  // one every 10 s on average
    double last = 0;
    int count = 0;
    // Stops at the first empty result or the first time at or past 36000 s.
    for (std::optional<double> next = stream.Next(); next && *next < 36000; next = stream.Next()) {
        EXPECT_GE(*next, last);
        last = *next;
        ++count;
    }
    // 3600 expected in ten hours; a Poisson count strays about 60 from it.
    EXPECT_NEAR(count, 3600, 300);
}

TEST(ArrivalStreamTest, NoRateNoArrivals) {
    EXPECT_EQ(ArrivalStream(0, 1, 0).Next(), std::nullopt);
}

}  // namespace
}  // namespace corvane

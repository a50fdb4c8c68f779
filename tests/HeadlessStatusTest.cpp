#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <streambuf>
#include <string>

#include "SimulationFixture.h"
#include "app/HeadlessStatus.h"
#include "platform/VirtualTimerHost.h"

namespace corvane::testing {
namespace {

// An output whose reader takes `linesTaken` lines and then goes away, as a pipe into `head` does:
// every write after that fails.
class ReaderThatLeaves final : public std::streambuf {
public:
    explicit ReaderThatLeaves(int linesTaken) : linesLeft_(linesTaken) {}
    const std::string& Taken() const { return taken_; }

protected:
    int_type overflow(int_type c) override {
        if (linesLeft_ == 0 || traits_type::eq_int_type(c, traits_type::eof())) {
            return traits_type::eof();
        }
        taken_ += traits_type::to_char_type(c);
        if (c == '\n') {
            --linesLeft_;
        }
        return c;
    }

private:
    int linesLeft_;
    std::string taken_;
};

class HeadlessStatusTest : public SimulationTest {
protected:
    // The status rows on their own timers, against the program a simulation runs.
    void PrintFor(std::ostream& out, std::int64_t ms) {
        HeadlessStatus status(timers, Sim().Program(), out);
        status.Start();
        timers.RunUntil(ms);
        stillDue = timers.NextDueMs().has_value();
    }

    VirtualTimerHost timers;
    bool stillDue = false;
};

TEST_F(HeadlessStatusTest, AReaderStillThereGetsARowEverySecond) {
    Defaults();
    Start();
    ReaderThatLeaves reader(100);
    std::ostream out(&reader);
    PrintFor(out, 3000);
    EXPECT_EQ(reader.Taken().find("starting: "), 0U) << reader.Taken();
    EXPECT_EQ(std::count(reader.Taken().begin(), reader.Taken().end(), '\n'), 3);
    EXPECT_TRUE(stillDue);
}

TEST_F(HeadlessStatusTest, RowsStopOnceTheReaderHasGone) {
    Defaults();
    Start();
    ReaderThatLeaves reader(2);
    std::ostream out(&reader);
    PrintFor(out, 5000);
    EXPECT_EQ(std::count(reader.Taken().begin(), reader.Taken().end(), '\n'), 2);
    EXPECT_FALSE(stillDue);
}

}  // namespace
}  // namespace corvane::testing

// Stored values the controller times and schedules by, edited outside the program into texts the
// settings do not allow: each is used as its default and reported once per value and run.
//
// Timing with the default plans (Monday 07:00 runs program 3): both rings start timing at
// 6.100; phases 1 and 5 green 6.1-10.1, yellow -12.1, red clear -13.1; phases 2 and 6 walk from
// 13.1; ring 1 is back at phase 1's green at 40.1 and its yellow at 44.1.

#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "SimulationFixture.h"

namespace corvane {
namespace {

constexpr const char* kMondayMorning = "2026-12-07 07:00:00";

::testing::AssertionResult Mentions(const std::string& message, const std::string& part) {
    if (message.find(part) != std::string::npos) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the message \"" << message << "\" does not mention " << part;
}

class GarbledSettingsTest : public testing::SimulationTest {
protected:
    // The one message of the run names the key, the value and the text found there.
    void ExpectOneReport(const std::string& key, const std::string& name, const std::string& text) {
        const std::vector<RecordedMessage>& messages = Sim().Messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].icon, MessageIcon::Warning);
        EXPECT_TRUE(Mentions(messages[0].text, "[SOFTWARE\\Vek\\Corvane" + key + "]"));
        EXPECT_TRUE(Mentions(messages[0].text, '"' + name + '"'));
        EXPECT_TRUE(Mentions(messages[0].text, '"' + text + '"'));
    }

    // The intervals ring `ring` began in [from, to], as the trace shows them.
    std::vector<std::string> RingIntervals(int ring, double from, double to) const {
        std::vector<std::string> lines;
        for (const std::string& line : Trace("ring", from, to)) {
            std::istringstream fields(line);
            std::string moment;
            int lineRing = 0;
            fields >> moment >> lineRing;
            if (lineRing == ring) {
                lines.push_back(line);
            }
        }
        return lines;
    }
};

// --- Interval lengths -------------------------------------------------------------------------

struct IntervalLengthCase {
    const char* name;
    const char* stored;       // phase 1's Yellow in program 3
    const char* yellowBegan;  // its trace line at 10.100
    bool reported;
};

void PrintTo(const IntervalLengthCase& c, std::ostream* os) {
    *os << c.name << ": stored \"" << c.stored << "\" times " << c.yellowBegan << (c.reported ? ", reported" : "");
}

class IntervalLengthTest : public GarbledSettingsTest, public ::testing::WithParamInterface<IntervalLengthCase> {};

TEST_P(IntervalLengthTest, AnIntervalLengthThatIsNotAllowedIsTimedAsItsDefaultAndReportedOnce) {
    const IntervalLengthCase& c = GetParam();
    Defaults();
    SetSetting("\\Prog3\\Phase1", "4", c.stored);
    Start(kMondayMorning);
    RunTo(45.0);  // phase 1's yellow begins twice

    EXPECT_EQ(RingIntervals(1, 10.1, 10.1), (std::vector<std::string>{c.yellowBegan}));
    if (c.reported) {
        ExpectOneReport("\\Prog3\\Phase1", "4", c.stored);
        EXPECT_EQ(RingIntervals(1, 44.1, 44.1), (std::vector<std::string>{"44.100 1 1 4 2.0000 YELLOW"}));
    } else {
        EXPECT_TRUE(Sim().Messages().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    IntervalLengths, IntervalLengthTest,
    ::testing::Values(IntervalLengthCase{"NotANumber", "abc", "10.100 1 1 4 2.0000 YELLOW", true},
                      IntervalLengthCase{"Negative", "-3", "10.100 1 1 4 2.0000 YELLOW", true},
                      IntervalLengthCase{"EmptyText", "", "10.100 1 1 4 2.0000 YELLOW", true},
                      IntervalLengthCase{"WithAUnit", "5 s", "10.100 1 1 4 2.0000 YELLOW", true},
                      IntervalLengthCase{"Exponent", "1e1", "10.100 1 1 4 2.0000 YELLOW", true},
                      IntervalLengthCase{"BeyondTheLongest", "10000", "10.100 1 1 4 2.0000 YELLOW", true},
                      IntervalLengthCase{"Fraction", "2.5", "10.100 1 1 4 2.5000 YELLOW", false},
                      IntervalLengthCase{"TwoDecimals", "3.25", "10.100 1 1 4 3.2500 YELLOW", false},
                      IntervalLengthCase{"Zero", "0", "10.100 1 1 4 0.0000 YELLOW", false},
                      IntervalLengthCase{"Longest", "9999", "10.100 1 1 4 9999.0000 YELLOW", false}),
    [](const ::testing::TestParamInfo<IntervalLengthCase>& info) { return std::string(info.param.name); });

TEST_F(GarbledSettingsTest, EachGarbledValueIsReportedOnceAndEachRunReportsAgain) {
    Defaults();
    SetSetting("\\Prog3\\Phase1", "1", "x");
    SetSetting("\\Prog3\\Phase5", "1", "y");
    Start(kMondayMorning);
    RunTo(45.0);  // both greens begin twice

    EXPECT_EQ(RingIntervals(1, 40.1, 40.1), (std::vector<std::string>{"40.100 1 1 1 4.0000 GREEN"}));
    ASSERT_EQ(Sim().Messages().size(), 2u);
    EXPECT_TRUE(Mentions(Sim().Messages()[0].text, "\"x\""));
    EXPECT_TRUE(Mentions(Sim().Messages()[1].text, "\"y\""));

    Start(kMondayMorning);
    RunTo(7.0);
    EXPECT_EQ(Sim().Messages().size(), 2u);
}

// --- Ring orders ----------------------------------------------------------------------------

struct RingOrderCase {
    const char* name;
    const char* value;  // "Ring1Order" or "Ring2Order"
    const char* stored;
    int ring;
    std::vector<std::string> phasesBegun;  // the ring's first two phases with the default order
};

void PrintTo(const RingOrderCase& c, std::ostream* os) {
    *os << c.name << ": " << c.value << " \"" << c.stored << "\", ring " << c.ring << " serves "
        << ::testing::PrintToString(c.phasesBegun);
}

class RingOrderTest : public GarbledSettingsTest, public ::testing::WithParamInterface<RingOrderCase> {};

TEST_P(RingOrderTest, ARingOrderThatIsNotAllowedServesTheDefaultOrderAndIsReportedOnce) {
    const RingOrderCase& c = GetParam();
    Defaults();
    SetSetting("", c.value, c.stored);
    Start(kMondayMorning);
    RunTo(14.0);

    std::vector<std::string> phasesBegun;
    for (const std::string& line : RingIntervals(c.ring, 0, 14.0)) {
        if (line.find(" 1 4.0000 ") != std::string::npos) {
            phasesBegun.push_back(line);
        }
    }
    EXPECT_EQ(phasesBegun, c.phasesBegun);
    EXPECT_EQ(Tables().Rings[static_cast<std::size_t>(c.ring - 1)].Order, c.ring == 1 ? 1234 : 5678);
    // Read by the start-up loader and again by the controller window's load: told once.
    ExpectOneReport("", c.value, c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    RingOrders, RingOrderTest,
    ::testing::Values(
        RingOrderCase{"NotAnOrder", "Ring1Order", "abc", 1, {"6.100 1 1 1 4.0000 GREEN", "13.100 1 2 1 4.0000 WALK"}},
        RingOrderCase{"PhasesAcrossTheBarrier",
                      "Ring1Order",
                      "1324",
                      1,
                      {"6.100 1 1 1 4.0000 GREEN", "13.100 1 2 1 4.0000 WALK"}},
        RingOrderCase{"TooShort", "Ring1Order", "21", 1, {"6.100 1 1 1 4.0000 GREEN", "13.100 1 2 1 4.0000 WALK"}},
        RingOrderCase{
            "OtherRingsPhases", "Ring2Order", "1234", 2, {"6.100 2 5 1 4.0000 GREEN", "13.100 2 6 1 4.0000 WALK"}},
        RingOrderCase{
            "ThroughPhasesApart", "Ring2Order", "5867", 2, {"6.100 2 5 1 4.0000 GREEN", "13.100 2 6 1 4.0000 WALK"}}),
    [](const ::testing::TestParamInfo<RingOrderCase>& info) { return std::string(info.param.name); });

// --- Start times and days -----------------------------------------------------------------------

struct ScheduleCase {
    const char* name;
    const char* key;  // the program's key below SettingsRoot
    const char* value;
    const char* stored;
    const char* start;
    std::int32_t program;  // chosen at the end of the start-up flash
    std::int32_t mode;
};

void PrintTo(const ScheduleCase& c, std::ostream* os) {
    *os << c.name << ": " << c.key << " " << c.value << " \"" << c.stored << "\", start " << c.start << ", program "
        << c.program << ", mode " << c.mode;
}

class ScheduleValueTest : public GarbledSettingsTest, public ::testing::WithParamInterface<ScheduleCase> {};

TEST_P(ScheduleValueTest, AStartTimeOrDaysThatIsNotAllowedSchedulesTheProgramsDefaultAndIsReportedOnce) {
    const ScheduleCase& c = GetParam();
    Defaults();
    SetSetting(c.key, c.value, c.stored);
    Start(c.start);
    RunTo(6.5);

    EXPECT_EQ(Main().lCurrentProgram, c.program);
    EXPECT_EQ(Main().lCurrentStatus, c.mode);
    ExpectOneReport(c.key, c.value, c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    ScheduleValues, ScheduleValueTest,
    ::testing::Values(
        // Program 3 starts weekdays at 06:00: at 05:00 on a Monday Sunday's 19:30 flash still holds,
        // and at 00:30 on a Tuesday Monday's 22:00 flash.
        ScheduleCase{"StartTimeNotANumber", "\\Prog3", "StartTime", "six", "2026-12-07 05:00:00", 2,
                     OperatingMode::ProgramFlash},
        ScheduleCase{"StartTimeBeyondTheDay", "\\Prog3", "StartTime", "1440", "2026-12-08 00:30:00", 4,
                     OperatingMode::ProgramFlash},
        // Counted into the week this start time would be the week's last entry.
        ScheduleCase{"StartTimeNearTheLimit", "\\Prog1", "StartTime", "2147483000", "2026-12-06 03:00:00", 6,
                     OperatingMode::ProgramFlash},
        ScheduleCase{"DaysNotANumber", "\\Prog3", "Days", "weekdays", kMondayMorning, 3, OperatingMode::Run},
        ScheduleCase{"DaysBeyondTheWeek", "\\Prog3", "Days", "128", kMondayMorning, 3, OperatingMode::Run},
        ScheduleCase{"DaysNegative", "\\Prog3", "Days", "-1", "2026-12-06 07:00:00", 6, OperatingMode::ProgramFlash}),
    [](const ::testing::TestParamInfo<ScheduleCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvane

/*
 * Checks ParseTrafficDemand on short texts: movement and crossing rates, comments, blank lines and
 * CRLF endings, and zero for anything unnamed. It also checks that the shipped default demand file
 * gives every movement and crossing a positive rate. Bad texts must be refused with the line
 * number and a phrase saying why.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <numeric>
#include <ostream>
#include <sstream>

#include "traffic/TrafficDemand.h"

namespace corvane {
namespace {

ParsedDemand Parse(const std::string& text) {
    std::istringstream in(text);
    return ParseTrafficDemand(in);
}

TEST(TrafficDemandTest, ReadsRatesByMovementAndCrossing) {
    // Covers a whole-line comment, a trailing comment, a blank line, a CRLF ending and a
    // fractional rate.
    const ParsedDemand parsed = Parse(
        "# comment\n"
        "southbound left 120   # trailing comment\n"
        "\n"
        "northbound right 7.5\r\n"
        "west crossing 40\n");
    // An errorLine of 0 means the text was accepted.
    ASSERT_EQ(parsed.errorLine, 0) << parsed.error;
    EXPECT_EQ(parsed.demand.vehiclesPerHour[MovementNumber({Approach::Southbound, Turn::Left})], 120);
    EXPECT_EQ(parsed.demand.vehiclesPerHour[MovementNumber({Approach::Northbound, Turn::Right})], 7.5);
    EXPECT_EQ(parsed.demand.pedestriansPerHour[static_cast<std::size_t>(Leg::West)], 40);
    // A movement the text does not name is left at 0 vehicles an hour.
    EXPECT_EQ(parsed.demand.vehiclesPerHour[MovementNumber({Approach::Eastbound, Turn::Through})], 0);
}

TEST(TrafficDemandTest, TheDefaultDemandLoadsEveryMovementAndCrossing) {
    std::ifstream file(CORVANE_DEFAULT_DEMAND);
    const ParsedDemand parsed = ParseTrafficDemand(file);
    ASSERT_EQ(parsed.errorLine, 0) << parsed.error;
    for (const double rate : parsed.demand.vehiclesPerHour) {
        EXPECT_GT(rate, 0);
    }
    for (const double rate : parsed.demand.pedestriansPerHour) {
        EXPECT_GT(rate, 0);
    }
}

struct BadDemand {
    const char* text;
    std::int64_t line;
    const char* says;
};

void PrintTo(const BadDemand& bad, std::ostream* out) {
    *out << ::testing::PrintToString(std::string(bad.text));
}

class BadDemandTest : public ::testing::TestWithParam<BadDemand> {};

TEST_P(BadDemandTest, IsRefusedNamingItsLine) {
    const ParsedDemand parsed = Parse(GetParam().text);
    EXPECT_EQ(parsed.errorLine, GetParam().line);
    EXPECT_NE(parsed.error.find(GetParam().says), std::string::npos) << parsed.error;
}

// A duplicate is reported on its second line. Rates run from 0 to 3600 inclusive, so -1 and 3601
// are refused with the same phrase as a word.
INSTANTIATE_TEST_SUITE_P(Texts, BadDemandTest,
                         ::testing::Values(BadDemand{"southbound left\n", 1, "expected"},
                                           BadDemand{"# c\nsouthward left 10\n", 2, "no approach"},
                                           BadDemand{"southbound sideways 10\n", 1, "no turn"},
                                           BadDemand{"up crossing 10\n", 1, "no leg"},
                                           BadDemand{"southbound left 10\nsouthbound left 20\n", 2, "named twice"},
                                           BadDemand{"north crossing 1\nnorth crossing 1\n", 2, "named twice"},
                                           BadDemand{"eastbound right -1\n", 1, "not a number from 0 to 3600"},
                                           BadDemand{"eastbound right 3601\n", 1, "not a number from 0 to 3600"},
                                           BadDemand{"eastbound right many\n", 1, "not a number"}),
                         [](const ::testing::TestParamInfo<BadDemand>& info) {
                             return "Case" + std::to_string(info.index);
                         });

}  // namespace
}  // namespace corvane

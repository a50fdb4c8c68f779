/*
 * Checks AssignPreviewHeads against a table of expected load switches for each phase count it
 * handles. Each test starts from tables where every head reads 11, so a head the function leaves
 * unwritten keeps that value and is caught by the comparison. One parameterised test compares
 * every vehicle and pedestrian head with the case. The other checks that each resulting load
 * switch is -1 or one of those the controller window shows for that count. A separate test
 * requires counts other than 2, 3, 4 and 8 to leave the tables untouched.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "preview/PreviewHeadAssignment.h"

namespace corvane {
namespace {

// The load switches of the vehicle heads (Southbound, Westbound, Eastbound, Northbound; each
// left turn, two through heads, right turn) and of pedestrian heads 0 to 7 for a phase count.
struct AssignmentCase {
    // Used only to name each instantiated test, so a failure reads as, for example,
    // PhasesInUse/PreviewHeadAssignmentTest.GivesEveryHeadItsLoadSwitch/Two.
    const char* name;
    std::int32_t phasesInUse;
    // Index is approach times four plus position: head 4 is the westbound left turn and heads 13
    // and 14 the northbound through heads. A value of -1 means the head follows no load switch.
    std::array<std::int32_t, 16> vehicleHeads;
    std::array<std::int32_t, 8> pedestrianHeads;
    // The panels the controller window shows for this count.
    std::vector<std::int32_t> shownLoadSwitches;
};

// Lets gtest print a failing parameter as "3 phases" instead of the struct's raw bytes.
void PrintTo(const AssignmentCase& c, std::ostream* os) {
    *os << c.phasesInUse << " phases";
}

// Every head driven by 11, so that an unwritten head shows.
PreviewTables Untouched() {
    PreviewTables tables;
    for (PreviewHead& head : tables.PreviewHeads) {
        head.LoadSwitchIndex = 11;
    }
    for (PreviewHead& head : tables.PreviewPedHeads) {
        head.LoadSwitchIndex = 11;
    }
    return tables;
}

class PreviewHeadAssignmentTest : public ::testing::TestWithParam<AssignmentCase> {};

TEST_P(PreviewHeadAssignmentTest, GivesEveryHeadItsLoadSwitch) {
    const AssignmentCase& c = GetParam();
    PreviewTables tables = Untouched();
    tables.PreviewHeads[3].TurnStyle = 4;
    AssignPreviewHeads(tables, c.phasesInUse);
    for (std::size_t head = 0; head < 16; ++head) {
        EXPECT_EQ(tables.PreviewHeads[head].LoadSwitchIndex, c.vehicleHeads[head]) << "head " << head;
    }
    for (std::size_t head = 0; head < 8; ++head) {
        EXPECT_EQ(tables.PreviewPedHeads[head].LoadSwitchIndex, c.pedestrianHeads[head]) << "ped head " << head;
    }
    // The tables hold a ninth pedestrian head that the assignment must never write.
    EXPECT_EQ(tables.PreviewPedHeads[8].LoadSwitchIndex, 11) << "the ninth ped head is not used";
    EXPECT_EQ(tables.PreviewHeads[3].TurnStyle, 4) << "only the load switches change";
}

TEST_P(PreviewHeadAssignmentTest, DrivesHeadsOnlyFromLoadSwitchesTheControllerWindowShows) {
    const AssignmentCase& c = GetParam();
    PreviewTables tables = Untouched();
    AssignPreviewHeads(tables, c.phasesInUse);
    // -1 passes because a head driven by nothing cannot show a hidden panel. In the Two case, head
    // 0 gets -1 and passes even though -1 is not in {1, 3, 8, 9}.
    const auto shown = [&](std::int32_t loadSwitch) {
        return loadSwitch == -1 || std::find(c.shownLoadSwitches.begin(), c.shownLoadSwitches.end(), loadSwitch) !=
                                       c.shownLoadSwitches.end();
    };
    for (std::size_t head = 0; head < 16; ++head) {
        EXPECT_TRUE(shown(tables.PreviewHeads[head].LoadSwitchIndex)) << "head " << head;
    }
    for (std::size_t head = 0; head < 8; ++head) {
        EXPECT_TRUE(shown(tables.PreviewPedHeads[head].LoadSwitchIndex)) << "ped head " << head;
    }
}

// With two phases, left-turn heads 0, 4, 8 and 12 get -1. The north-south through heads 1, 2, 13
// and 14 follow load switch 1, and the east-west through heads 5, 6, 9 and 10 follow load switch
// 3.
INSTANTIATE_TEST_SUITE_P(
    PhasesInUse, PreviewHeadAssignmentTest,
    ::testing::Values(
        AssignmentCase{"Eight",
                       8,
                       {0, 5, 5, 2, 6, 3, 3, 0, 2, 7, 7, 4, 4, 1, 1, 6},
                       {8, 10, 9, 11, 11, 9, 8, 10},
                       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        AssignmentCase{
            "Four", 4, {0, 1, 1, 2, 2, 3, 3, 0, 2, 3, 3, 0, 0, 1, 1, 2}, {8, 8, 9, 9, 9, 9, 8, 8}, {0, 1, 2, 3, 8, 9}},
        // North-south as with four phases; the east-west approaches follow Phase 3 alone.
        AssignmentCase{
            "Three", 3, {0, 1, 1, 2, 2, 2, 2, 0, 2, 2, 2, 0, 0, 1, 1, 2}, {8, 8, 9, 9, 9, 9, 8, 8}, {0, 1, 2, 8, 9}},
        AssignmentCase{
            "Two", 2, {-1, 1, 1, 3, -1, 3, 3, -1, -1, 3, 3, -1, -1, 1, 1, -1}, {8, 8, 9, 9, 9, 9, 8, 8}, {1, 3, 8, 9}}),
    [](const ::testing::TestParamInfo<AssignmentCase>& info) { return std::string(info.param.name); });

TEST(PreviewHeadAssignment, AnyOtherCountChangesNothing) {
    // Covers zero, a negative count, counts between the supported ones and one above eight. Every
    // head must still read 11 afterwards.
    for (const std::int32_t count : {0, 1, 5, 6, 7, 9, -1}) {
        PreviewTables tables = Untouched();
        AssignPreviewHeads(tables, count);
        for (const PreviewHead& head : tables.PreviewHeads) {
            EXPECT_EQ(head.LoadSwitchIndex, 11) << count << " phases";
        }
        for (const PreviewHead& head : tables.PreviewPedHeads) {
            EXPECT_EQ(head.LoadSwitchIndex, 11) << count << " phases";
        }
    }
}

}  // namespace
}  // namespace corvane

/*
 * Tests how preview traffic follows the controller: LinkState turns a lamp code, the phase's flash
 * colour and a permissive flag into one state character, while SwitchOfMovement and
 * SwitchOfCrossing find the load switch a movement or a crossing follows in head tables that
 * AssignPreviewHeads builds for a given number of phases.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "preview/PreviewHeadAssignment.h"
#include "traffic/SignalFollower.h"

namespace corvane {

// Found by argument-dependent lookup in namespace corvane, so gtest failure messages show the
// switch and its kind instead of raw bytes.
void PrintTo(const FollowedSwitch& followed, std::ostream* out) {
    *out << "load switch " << followed.loadSwitch << (followed.permissive ? " permissive" : " protected");
}

namespace {

// One parameter row: the lamp code, the phase's flash colour, the permissive flag and the expected
// state character.
struct LampCase {
    const char* lamp;
    const char* flashColour;
    bool permissive;
    char state;
};

// Prints a row as its lamp and flash colour when a case fails.
void PrintTo(const LampCase& lampCase, std::ostream* out) {
    *out << lampCase.lamp << " flashing " << lampCase.flashColour << (lampCase.permissive ? " permissive" : "");
}

class LinkStateTest : public ::testing::TestWithParam<LampCase> {};

TEST_P(LinkStateTest, ShowsWhatTheLampAsks) {
    const LampCase& lampCase = GetParam();
    EXPECT_EQ(LinkState(lampCase.lamp, lampCase.flashColour, lampCase.permissive), lampCase.state);
}

// Cases are named Case0, Case1 and so on by their index. Steady lamps map to lower-case states
// apart from protected green and dark; "RG" counts as red; a permissive green stays 'g' even while
// Red flashes.
INSTANTIATE_TEST_SUITE_P(
    Lamps, LinkStateTest,
    ::testing::Values(LampCase{"G", "", false, 'G'}, LampCase{"G", "", true, 'g'}, LampCase{"Y", "", false, 'y'},
                      LampCase{"R", "", false, 'r'}, LampCase{"RG", "", false, 'r'}, LampCase{"O", "", false, 'O'},
                      // Flashing: the colour holds between two flashes.
                      LampCase{"R", "R", false, 's'}, LampCase{"O", "R", false, 's'}, LampCase{"Y", "Y", false, 'o'},
                      LampCase{"O", "Y", false, 'o'}, LampCase{"G", "R", true, 'g'}),
    [](const ::testing::TestParamInfo<LampCase>& info) { return "Case" + std::to_string(info.index); });

// EXPECT_TRUE records a failure but does not stop, so the tables are returned even if the
// assignment fails.
PreviewTables Assigned(std::int32_t phases) {
    PreviewTables tables;
    EXPECT_TRUE(AssignPreviewHeads(tables, phases));
    return tables;
}

constexpr Movement SouthboundLeft{Approach::Southbound, Turn::Left};
constexpr Movement SouthboundThrough{Approach::Southbound, Turn::Through};
constexpr Movement SouthboundRight{Approach::Southbound, Turn::Right};
constexpr Movement WestboundLeft{Approach::Westbound, Turn::Left};
constexpr Movement WestboundRight{Approach::Westbound, Turn::Right};
constexpr Movement EastboundLeft{Approach::Eastbound, Turn::Left};
constexpr Movement NorthboundThrough{Approach::Northbound, Turn::Through};

TEST(MovementSwitchTest, EightPhasesGiveEveryTurnItsOwnProtectedPhase) {
    const PreviewTables tables = Assigned(8);
    // Load switches are numbered from 0, so {0, false} is Phase 1 protected; the westbound right
    // turn follows that same switch.
    EXPECT_EQ(SwitchOfMovement(tables, SouthboundLeft), (FollowedSwitch{0, false}));  // Phase 1
    EXPECT_EQ(SwitchOfMovement(tables, SouthboundThrough), (FollowedSwitch{5, false}));
    EXPECT_EQ(SwitchOfMovement(tables, SouthboundRight), (FollowedSwitch{2, false}));
    EXPECT_EQ(SwitchOfMovement(tables, WestboundLeft), (FollowedSwitch{6, false}));
    EXPECT_EQ(SwitchOfMovement(tables, WestboundRight), (FollowedSwitch{0, false}));
    EXPECT_EQ(SwitchOfMovement(tables, NorthboundThrough), (FollowedSwitch{1, false}));
}

TEST(MovementSwitchTest, TurnsWithoutAHeadOfTheirOwnGoPermissivelyWithTheThroughTraffic) {
    const PreviewTables two = Assigned(2);
    // With two phases the southbound left has no head of its own and goes permissively on switch
    // 1.
    EXPECT_EQ(SwitchOfMovement(two, SouthboundLeft), (FollowedSwitch{1, true}));
    EXPECT_EQ(SwitchOfMovement(two, WestboundRight), (FollowedSwitch{3, true}));
    // Three phases give the east-west approaches Phase 3 alone: their left turns share it.
    const PreviewTables three = Assigned(3);
    EXPECT_EQ(SwitchOfMovement(three, EastboundLeft), (FollowedSwitch{2, true}));
    EXPECT_EQ(SwitchOfMovement(three, SouthboundLeft), (FollowedSwitch{0, false}));
}

TEST(MovementSwitchTest, FollowsTheHeadTableAsTheConfigurationChangesIt) {
    PreviewTables tables = Assigned(8);
    // Reassigning the same tables for four phases moves the southbound through movement from
    // switch 5 to switch 1.
    ASSERT_TRUE(AssignPreviewHeads(tables, 4));
    EXPECT_EQ(SwitchOfMovement(tables, SouthboundThrough), (FollowedSwitch{1, false}));  // Phase 2
}

TEST(CrossingSwitchTest, EachCrossingWalksWithTheThroughTrafficAlongsideIt) {
    const PreviewTables eight = Assigned(8);
    // The crossings use load switches 8 to 11; with eight phases each one follows the through
    // phase named beside it.
    EXPECT_EQ(SwitchOfCrossing(eight, Leg::North), 9);   // Ped 4, beside westbound Phase 4
    EXPECT_EQ(SwitchOfCrossing(eight, Leg::East), 8);    // Ped 2, beside northbound Phase 2
    EXPECT_EQ(SwitchOfCrossing(eight, Leg::South), 11);  // Ped 8, beside eastbound Phase 8
    EXPECT_EQ(SwitchOfCrossing(eight, Leg::West), 10);   // Ped 6, beside southbound Phase 6
    const PreviewTables four = Assigned(4);
    // With four phases the North crossing keeps switch 9, but the West crossing moves from 10 to
    // 8.
    EXPECT_EQ(SwitchOfCrossing(four, Leg::North), 9);
    EXPECT_EQ(SwitchOfCrossing(four, Leg::West), 8);
}

}  // namespace
}  // namespace corvane

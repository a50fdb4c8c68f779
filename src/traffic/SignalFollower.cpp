/*
 * Turns what the controller's load switches show into the traffic simulator's link-state letters.
 * SwitchOfMovement and SwitchOfCrossing use the preview head table to pick the load switch that
 * each movement or crossing follows. StateOf reads that switch's lamp code and flash colour from
 * frmMain, and LinkState maps them to a letter. FollowSignals does this for every movement and
 * crossing in number order.
 */
#include "traffic/SignalFollower.h"

#include "engine/frmMain.h"

namespace corvane {
namespace {

// By approach: the side of its panel's pedestrian head that walks with its through traffic, in
// every assignment of the head table (southbound: Ped 6 on the right, with Phase 6).
constexpr std::array<std::int32_t, kApproaches> kPedSideAlongThrough = {1, 0, 0, 0};

// Load switch numbers below kFirstPedLoadSwitch index the Phases table. From it upwards they index
// Peds, offset so that the first pedestrian switch is Peds[0].
const LoadSwitch& RecordOf(const ControllerTables& tables, std::int32_t loadSwitch) {
    return loadSwitch < kFirstPedLoadSwitch ? tables.Phases[static_cast<std::size_t>(loadSwitch)]
                                            : tables.Peds[static_cast<std::size_t>(loadSwitch - kFirstPedLoadSwitch)];
}

}  // namespace

char LinkState(std::string_view lamp, std::string_view flashColour, bool permissive) {
    // Green is tested before flashing, so a lamp showing green yields a green letter even while
    // flashing. A flash colour other than "Y" counts as flashing red.
    if (lamp == "G") {
        return permissive ? 'g' : 'G';
    }
    if (!flashColour.empty()) {
        return flashColour == "Y" ? 'o' : 's';
    }
    if (lamp == "Y") {
        return 'y';
    }
    if (lamp == "R" || lamp == "RG") {
        return 'r';
    }
    return 'O';
}

FollowedSwitch SwitchOfMovement(const PreviewTables& preview, Movement movement) {
    const std::int32_t through =
        preview.PreviewHeads[VehicleHeadIndex(movement.approach, FirstThroughHead)].LoadSwitchIndex;
    if (movement.turn == Turn::Through) {
        return {through, false};
    }
    const HeadSlot slot = movement.turn == Turn::Left ? LeftTurnHead : RightTurnHead;
    const std::int32_t own = preview.PreviewHeads[VehicleHeadIndex(movement.approach, slot)].LoadSwitchIndex;
    // A turn head that is absent (negative) or wired to the through switch shares the through
    // green, so its green is marked permissive and must yield.
    if (own < 0 || own == through) {
        return {through, true};
    }
    return {own, false};
}

std::int32_t SwitchOfCrossing(const PreviewTables& preview, Leg leg) {
    const Approach alongside = ApproachAlongside(leg);
    const std::int32_t side = kPedSideAlongThrough[static_cast<std::size_t>(alongside)];
    return preview.PreviewPedHeads[PedHeadIndex(alongside, side)].LoadSwitchIndex;
}

namespace {

char StateOf(frmMain& main, const ControllerTables& tables, std::int32_t loadSwitch, bool permissive) {
    // Any number outside the load switch range reads as dark, including the -1 of a movement or
    // crossing with no head.
    if (loadSwitch < 0 || loadSwitch >= kLoadSwitchCount) {
        return 'O';
    }
    const LoadSwitch& record = RecordOf(tables, loadSwitch);
    return LinkState(main.display.LampCode(loadSwitch), IsTrue(record.Flashing) ? main.FlashingColour(record) : "",
                     permissive);
}

}  // namespace

IntersectionSignals FollowSignals(frmMain& main, const ControllerTables& tables, const PreviewTables& preview) {
    IntersectionSignals signals;
    for (std::int32_t number = 0; number < kMovements; ++number) {
        const FollowedSwitch followed = SwitchOfMovement(preview, MovementOfNumber(number));
        signals.movements[static_cast<std::size_t>(number)] =
            StateOf(main, tables, followed.loadSwitch, followed.permissive);
    }
    for (std::int32_t leg = 0; leg < kCrossings; ++leg) {
        // A flashing Don't Walk lets nobody start across: red for the crossing.
        const char state = StateOf(main, tables, SwitchOfCrossing(preview, static_cast<Leg>(leg)), false);
        signals.crossings[static_cast<std::size_t>(leg)] = state == 's' ? 'r' : state;
    }
    return signals;
}

}  // namespace corvane

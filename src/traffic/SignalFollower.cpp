#include "traffic/SignalFollower.h"

#include "engine/frmMain.h"

namespace corvane {
namespace {

// By approach: the side of its panel's pedestrian head that walks with its through traffic, in
// every assignment of the head table (southbound: Ped 6 on the right, with Phase 6).
constexpr std::array<std::int32_t, kApproaches> kPedSideAlongThrough = {1, 0, 0, 0};

const LoadSwitch& RecordOf(const ControllerTables& tables, std::int32_t loadSwitch) {
    return loadSwitch < kFirstPedLoadSwitch ? tables.Phases[static_cast<std::size_t>(loadSwitch)]
                                            : tables.Peds[static_cast<std::size_t>(loadSwitch - kFirstPedLoadSwitch)];
}

}  // namespace

char LinkState(std::string_view lamp, bool flashing, std::string_view lastLit, bool permissive) {
    const std::string_view shown = flashing && lamp == "O" ? lastLit : lamp;
    if (shown == "G") {
        return permissive ? 'g' : 'G';
    }
    if (shown == "Y") {
        return flashing ? 'o' : 'y';
    }
    if (shown == "R" || shown == "RG") {
        return flashing ? 's' : 'r';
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

IntersectionSignals SignalFollower::Follow(frmMain& main, const ControllerTables& tables,
                                           const PreviewTables& preview) {
    for (std::int32_t loadSwitch = 0; loadSwitch < kLoadSwitchCount; ++loadSwitch) {
        std::string lamp = main.display.LampCode(loadSwitch);
        if (lamp != "O") {
            lastLit_[static_cast<std::size_t>(loadSwitch)] = std::move(lamp);
        }
    }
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

char SignalFollower::StateOf(frmMain& main, const ControllerTables& tables, std::int32_t loadSwitch, bool permissive) {
    if (loadSwitch < 0 || loadSwitch >= kLoadSwitchCount) {
        return 'O';
    }
    return LinkState(main.display.LampCode(loadSwitch), IsTrue(RecordOf(tables, loadSwitch).Flashing),
                     lastLit_[static_cast<std::size_t>(loadSwitch)], permissive);
}

}  // namespace corvane

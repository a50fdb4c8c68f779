#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/ControllerTables.h"
#include "field/LoadSwitches.h"
#include "preview/PreviewHead.h"
#include "traffic/Movements.h"

// What the traffic simulation's signal links show, set from the controller's load switches.
// Each movement follows the load switch of its head in the simulated intersection's head table
// (a turn with no head of its own follows its approach's through heads); each crossing follows
// a pedestrian head of the approach alongside it. The traffic simulator's link states:
//   G  green, protected: a movement with a head of its own, or through traffic
//   g  green, permissive: a turn that shares its approach's through heads, and so yields
//   y  yellow
//   r  red; also the two-colour mode's red and green together
//   s  flashing red: stop, then go when the way is clear
//   o  flashing yellow: go with caution, yielding
//   O  dark: no signal
// A flashing lamp is told by its load switch's Flashing flag and the colour the flasher lights it
// in, not by the moment of its blink: a movement under a flashing red stays under it while the
// lamp is off between two flashes.

namespace corvane {

class frmMain;

struct IntersectionSignals {
    std::array<char, kMovements> movements{};  // by MovementNumber
    std::array<char, kCrossings> crossings{};  // by Leg
    friend bool operator==(const IntersectionSignals&, const IntersectionSignals&) = default;
};

// The link state for a lamp: `lamp` is what the load switch shows now ("R", "Y", "G", "RG" or
// "O"), `flashColour` the colour it flashes in ("R" or "Y") when flashing, else "";
// `permissive` whether a green is permissive.
char LinkState(std::string_view lamp, std::string_view flashColour, bool permissive);

// The load switch a movement or a crossing follows under `preview`'s head table, and whether its
// green is permissive; -1 for none.
struct FollowedSwitch {
    std::int32_t loadSwitch = -1;
    bool permissive = false;
    friend bool operator==(const FollowedSwitch&, const FollowedSwitch&) = default;
};
FollowedSwitch SwitchOfMovement(const PreviewTables& preview, Movement movement);
std::int32_t SwitchOfCrossing(const PreviewTables& preview, Leg leg);

// The link states for what `main` shows now.
IntersectionSignals FollowSignals(frmMain& main, const ControllerTables& tables, const PreviewTables& preview);

}  // namespace corvane

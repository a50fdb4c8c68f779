/*
 * Maps load switches to the relay's terminal groups and builds the on and off messages for one
 * group. Each group is named by its first terminal: 1 and 4 for the vehicle heads, 7 for the
 * pedestrian head.
 */
#include "field/RelayProtocol.h"

#include "field/LoadSwitches.h"

namespace corvane {
namespace {

constexpr std::int32_t kVehicleA = 1;
constexpr std::int32_t kVehicleB = 4;
constexpr std::int32_t kPedestrianA = 7;

}  // namespace

std::int32_t FirstRelayTerminal(std::int32_t loadSwitch, std::int32_t phaseA, std::int32_t phaseB, std::int32_t pedA) {
    std::int32_t first = 0;
    if (loadSwitch == phaseA && loadSwitch < kFirstPedLoadSwitch) {
        first = kVehicleA;
    }
    if (loadSwitch == phaseB && loadSwitch < kFirstPedLoadSwitch) {
        first = kVehicleB;
    }
    if (loadSwitch == pedA && loadSwitch >= kFirstPedLoadSwitch) {
        first = kPedestrianA;
    }
    return first;
}

std::vector<std::int32_t> UnfollowedRelayGroups(std::int32_t phaseA, std::int32_t phaseB, std::int32_t pedA) {
    std::vector<std::int32_t> unfollowed;
    for (const std::int32_t group : {kVehicleA, kVehicleB, kPedestrianA}) {
        bool followed = false;
        // A group counts as followed when any of the twelve load switches maps to it. When phaseA
        // equals phaseB, B's check overrides A's, so head A is never returned and is listed.
        for (std::int32_t loadSwitch = 0; loadSwitch < kLoadSwitchCount; ++loadSwitch) {
            followed |= FirstRelayTerminal(loadSwitch, phaseA, phaseB, pedA) == group;
        }
        if (!followed) {
            unfollowed.push_back(group);
        }
    }
    return unfollowed;
}

std::vector<std::string> RelayLampMessages(std::int32_t firstTerminal, std::string_view code) {
    // Only the pedestrian head's first terminal selects the two-colour layout; any other number
    // gets three colours.
    const bool pedestrian = firstTerminal == kPedestrianA;
    // The colour on each terminal of the group, in terminal order.
    const std::string_view colours = pedestrian ? "RG" : "RYG";
    // Any other code, "O" included, lights nothing.
    const std::string_view lit = code == "R" || code == "Y" || code == "G" || code == "RG" ? code : "";

    std::vector<std::string> messages;
    bool anyLit = false;
    for (const char colour : colours) {
        anyLit |= lit.find(colour) != std::string_view::npos;
    }
    for (std::size_t i = 0; i < colours.size(); ++i) {
        // Dark goes from the highest terminal down; anything lit goes in terminal order.
        const std::size_t lamp = anyLit ? i : colours.size() - 1 - i;
        const bool on = lit.find(colours[lamp]) != std::string_view::npos;
        messages.push_back((on ? "N" : "F") + std::to_string(firstTerminal + static_cast<std::int32_t>(lamp)));
    }
    return messages;
}

}  // namespace corvane

#include "preview/PreviewHeadAssignment.h"

#include <array>

namespace corvane {
namespace {

struct Assignment {
    std::int32_t phasesInUse;
    // Southbound 0-3, Westbound 4-7, Eastbound 8-11, Northbound 12-15; each approach left turn,
    // two through heads, right turn.
    std::array<std::int32_t, 16> vehicleHeads;
    // Two per approach, left then right, in the same approach order.
    std::array<std::int32_t, 8> pedestrianHeads;
};

constexpr Assignment kAssignments[] = {
    {8, {0, 5, 5, 2, 6, 3, 3, 0, 2, 7, 7, 4, 4, 1, 1, 6}, {8, 10, 9, 11, 11, 9, 8, 10}},
    {4, {0, 1, 1, 2, 2, 3, 3, 0, 2, 3, 3, 0, 0, 1, 1, 2}, {8, 8, 9, 9, 9, 9, 8, 8}},
    {3, {0, 1, 1, 2, 2, 2, 2, 0, 2, 2, 2, 0, 0, 1, 1, 2}, {8, 8, 9, 9, 9, 9, 8, 8}},
    {2, {-1, 1, 1, 3, -1, 3, 3, -1, -1, 3, 3, -1, -1, 1, 1, -1}, {8, 8, 9, 9, 9, 9, 8, 8}},
};

}  // namespace

bool AssignPreviewHeads(PreviewTables& tables, std::int32_t phasesInUse) {
    for (const Assignment& assignment : kAssignments) {
        if (assignment.phasesInUse != phasesInUse) {
            continue;
        }
        for (std::size_t head = 0; head < assignment.vehicleHeads.size(); ++head) {
            tables.PreviewHeads[head].LoadSwitchIndex = assignment.vehicleHeads[head];
        }
        for (std::size_t head = 0; head < assignment.pedestrianHeads.size(); ++head) {
            tables.PreviewPedHeads[head].LoadSwitchIndex = assignment.pedestrianHeads[head];
        }
        return true;
    }
    return false;
}

}  // namespace corvane

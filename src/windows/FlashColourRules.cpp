/*
 * Maps one flash-colour choice for through phase 2, 4, 6 or 8 to the further choices it sets, by
 * scanning a fixed table of eight rules in order. A red choice sets only its partner phase red; a
 * yellow choice sets the other pair red and the partner yellow.
 */
#include "windows/FlashColourRules.h"

#include <array>

namespace corvane {
namespace {

constexpr auto Red = FlashColour::Red;
constexpr auto Yellow = FlashColour::Yellow;

struct Rule {
    FlashColourChoice chosen;
    std::array<FlashColourChoice, 3> alsoSet;
    // How many leading entries of alsoSet are in use; the entries after them are never returned.
    std::size_t count;
};

constexpr Rule kRules[] = {
    {{2, Red}, {{{6, Red}}}, 1},
    {{6, Red}, {{{2, Red}}}, 1},
    {{4, Red}, {{{8, Red}}}, 1},
    {{8, Red}, {{{4, Red}}}, 1},
    {{2, Yellow}, {{{4, Red}, {8, Red}, {6, Yellow}}}, 3},
    {{6, Yellow}, {{{4, Red}, {8, Red}, {2, Yellow}}}, 3},
    {{4, Yellow}, {{{2, Red}, {6, Red}, {8, Yellow}}}, 3},
    {{8, Yellow}, {{{2, Red}, {6, Red}, {4, Yellow}}}, 3},
};

}  // namespace

std::span<const FlashColourChoice> AlsoSet(FlashColourChoice choice) {
    for (const Rule& rule : kRules) {
        if (rule.chosen == choice) {
            // The span points into kRules, which has static storage, so it stays valid after the
            // call.
            return {rule.alsoSet.data(), rule.count};
        }
    }
    // An empty span for any choice the table lacks, for example phase 3.
    return {};
}

}  // namespace corvane

/*
 * Builds a ring order as a four-digit number from two lead/lag choices, and reads one pair's lead
 * or lag back by searching the order's decimal text.
 */
#include "windows/LeadLag.h"

#include <string>

namespace corvane {
namespace {

// The two digits of a pair in serving order.
std::int32_t PairDigits(std::int32_t oddPhase, LeadLag turn) {
    // For odd phase 1, Lead gives 12 and Lag gives 21.
    return turn == LeadLag::Lead ? oddPhase * 10 + oddPhase + 1 : (oddPhase + 1) * 10 + oddPhase;
}

}  // namespace

std::int32_t RingOrderOf(int ring, LeadLag firstPair, LeadLag secondPair) {
    const std::int32_t firstOdd = ring == 1 ? 1 : 5;
    // Ring 2, first pair Lead and second pair Lag: 56 * 100 + 87 = 5687.
    return PairDigits(firstOdd, firstPair) * 100 + PairDigits(firstOdd + 2, secondPair);
}

LeadLag LeadLagIn(std::int32_t order, std::int32_t oddPhase) {
    const std::string pair = std::to_string(oddPhase) + std::to_string(oddPhase + 1);
    // For order 2143 and phase 3 the search is for "34", which is absent, so the result is Lag.
    return std::to_string(order).find(pair) != std::string::npos ? LeadLag::Lead : LeadLag::Lag;
}

}  // namespace corvane

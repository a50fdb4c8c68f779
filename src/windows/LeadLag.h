#pragma once

#include <cstdint>

// Lead or lag of the phase pairs in the ring orders. Ring 1 serves the pairs 1/2 and 3/4, ring 2
// the pairs 5/6 and 7/8; a pair leads when its left-turn phase (the odd one) comes before its
// through phase. A ring order is a number whose decimal digits are the phases in serving order.

namespace corvane {

enum class LeadLag { Lead, Lag };

// The order of ring 1 or 2 with its first and second pair as given: for ring 1 1234, 1243, 2134
// or 2143; for ring 2 5678, 5687, 6578 or 6587.
std::int32_t RingOrderOf(int ring, LeadLag firstPair, LeadLag secondPair);

// Lead when the digits of `order` hold `oddPhase` directly followed by the phase after it ("12"
// for phase 1), otherwise Lag.
LeadLag LeadLagIn(std::int32_t order, std::int32_t oddPhase);

}  // namespace corvane

#include "traffic/ArrivalStream.h"

#include <cmath>

namespace corvane {
namespace {

// Spreads seeds that differ in a few bits over the whole 64 bits (SplitMix64's finaliser), so
// neighbouring seeds and streams start their engines far apart.
std::uint64_t Mix(std::uint64_t value) {
    value += 0x9e3779b97f4a7c15ULL;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
    return value ^ (value >> 31);
}

}  // namespace

ArrivalStream::ArrivalStream(double perHour, std::uint64_t seed, std::uint64_t stream)
    : meanGapSeconds_(perHour > 0 ? 3600.0 / perHour : 0), engine_(Mix(Mix(seed) ^ stream)) {}

std::optional<double> ArrivalStream::Next() {
    if (meanGapSeconds_ <= 0) {
        return std::nullopt;
    }
    // The gaps of a Poisson process are exponential: inverse of its distribution function.
    lastSeconds_ += -std::log1p(-Uniform()) * meanGapSeconds_;
    return lastSeconds_;
}

bool ArrivalStream::Coin() {
    return Uniform() < 0.5;
}

double ArrivalStream::Uniform() {
    // The top 53 bits: every double in [0, 1) with the spacing of the last one.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

}  // namespace corvane

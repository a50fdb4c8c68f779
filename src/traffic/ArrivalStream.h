#pragma once

#include <cstdint>
#include <optional>
#include <random>

// Random arrivals at a steady rate (a Poisson process), the same for the same seed on every
// machine: the engine and the way a number in [0, 1) is made from it are fixed by the C++
// standard and by this code, not by the library's distributions.

namespace corvane {

class ArrivalStream {
public:
    // Arrivals at `perHour` on average; `stream` tells apart the streams of one seed.
    ArrivalStream(double perHour, std::uint64_t seed, std::uint64_t stream);

    // The time of the next arrival in seconds from the start, or nothing when the rate is 0.
    std::optional<double> Next();
    // A fair coin from the same stream.
    bool Coin();

private:
    double Uniform();

    double meanGapSeconds_;
    double lastSeconds_ = 0;
    std::mt19937_64 engine_;
};

}  // namespace corvane

#pragma once

#include <gtest/gtest.h>

#include <string>

#include "TempStore.h"
#include "traffic/TrafficDemand.h"

// A store with every default for the traffic tests, and the plans they run.

namespace corvane::testing {

class TrafficTest : public ::testing::Test {
protected:
    TrafficTest();

    // Every timing program: yellow 4 s and red clearance 2 s for every phase, and left turns
    // steady red (not flashing) while their through traffic runs.
    void RealisticPlan();
    // Interval `interval` of `phase` in timing program `program` lasts `text` seconds.
    void SetInterval(int program, int phase, int interval, const std::string& text);

    // A light load: a few hundred vehicles in ten minutes, pedestrians on every crossing.
    static TrafficDemand LightDemand();

    TempStore store;
};

}  // namespace corvane::testing

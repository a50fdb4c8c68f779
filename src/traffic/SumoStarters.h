#pragma once

#include <memory>
#include <string>

#include "traffic/TrafficSimulator.h"

// The two ways SUMO is started, one for each of its client libraries.

namespace corvane {

std::unique_ptr<TrafficSimulator> StartSumoInProcess(const TrafficSimulatorSettings& settings, std::string& problem);
std::unique_ptr<TrafficSimulator> StartSumoGui(const TrafficSimulatorSettings& settings, std::string& problem);

}  // namespace corvane

/*
 * Starts sumo-gui driven over TraCI when `gui` is set, otherwise SUMO in this process, passing
 * `problem` through.
 */
#include "traffic/TrafficSimulator.h"

#include "traffic/SumoStarters.h"

namespace corvane {

std::unique_ptr<TrafficSimulator> StartTrafficSimulator(const TrafficSimulatorSettings& settings,
                                                        std::string& problem) {
    return settings.gui ? StartSumoGui(settings, problem) : StartSumoInProcess(settings, problem);
}

}  // namespace corvane

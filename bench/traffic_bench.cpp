// One simulated hour of traffic on the intersection under the factory timing, with the demand
// installed with the program: the controller in virtual time and SUMO in this process, in
// lockstep. It shows how long an hour takes, how much of it SUMO spends in its own steps, and
// the most memory the process held.
//
//   build/bin/traffic_bench

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "BenchFolder.h"
#include "platform/MessageSink.h"
#include "settings/LoaderSteps.h"
#include "settings/SqliteConflictLog.h"
#include "settings/SqliteSettingsStore.h"
#include "settings/basINIRegistry.h"
#include "sim/Simulation.h"
#include "traffic/TrafficDemand.h"
#include "traffic/TrafficRun.h"
#include "traffic/TrafficSimulator.h"

namespace corvane {
namespace {

// A store with every default, as `corvane-settings init` leaves it.
struct FactoryStore {
    FactoryStore()
        : store(SqliteSettingsStore::Open(folder.File("settings.db")).store),
          conflictLog(SqliteConflictLog::Open(folder.File("settings.db"))) {
        basINIRegistry registry(*store, messages);
        WriteMissingDefaults(registry);
    }
    BenchFolder folder;
    std::unique_ptr<SqliteSettingsStore> store;
    std::unique_ptr<SqliteConflictLog> conflictLog;
    RecordingMessageSink messages;
};

// The most memory the process has held so far, in bytes.
double PeakResidentBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) * 1024;
}

void BM_SimulatedHourOfTraffic(benchmark::State& state) {
    std::ifstream demandFile(CORVANE_TRAFFIC_DEMAND);
    const ParsedDemand demand = ParseTrafficDemand(demandFile);
    if (!demandFile.is_open() || demand.errorLine != 0) {
        state.SkipWithError("the installed demand cannot be read");
        return;
    }
    constexpr std::uint64_t kSeed = 1;
    constexpr std::int64_t kHourMs = 3600 * 1000;
    const LocalDateTime mondayAfternoon{2026, 12, 7, 15, 0, 0, 1};

    TrafficSimulatorSettings inProcess;
    inProcess.network = CORVANE_TRAFFIC_NETWORK;
    inProcess.seed = kSeed;

    for (auto _ : state) {
        state.PauseTiming();
        FactoryStore factory;
        state.ResumeTiming();

        std::string problem;
        const std::unique_ptr<TrafficSimulator> traffic = StartTrafficSimulator(inProcess, problem);
        if (!traffic) {
            state.SkipWithError(("SUMO cannot start: " + problem).c_str());
            return;
        }
        const auto started = std::chrono::steady_clock::now();
        Simulation controller(*factory.store, *factory.conflictLog, mondayAfternoon);
        TrafficRun run(controller, *traffic, demand.demand, kSeed);
        if (const std::optional<std::string> stopped = run.RunUntil(kHourMs)) {
            state.SkipWithError(("SUMO stopped: " + *stopped).c_str());
            return;
        }
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - started;
        state.counters["sumo_step_s"] = traffic->StepWallSeconds();
        state.counters["sumo_share"] = traffic->StepWallSeconds() / wall.count();
        state.counters["vehicles_served"] = static_cast<double>(run.Measures().Report().allMovements.served);
    }
    state.counters["peak_rss_bytes"] = PeakResidentBytes();
}
BENCHMARK(BM_SimulatedHourOfTraffic)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace corvane

BENCHMARK_MAIN();

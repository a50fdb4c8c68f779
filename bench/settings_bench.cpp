// The settings store's costs on a warm store, and a first start's defaults as a whole command.
//
//   build/bin/settings_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "BenchFolder.h"
#include "platform/MessageSink.h"
#include "settings/LoaderSteps.h"
#include "settings/SettingsSchema.h"
#include "settings/SqliteConflictLog.h"
#include "settings/SqliteSettingsStore.h"
#include "settings/StoreIntegrity.h"
#include "settings/basINIRegistry.h"

extern char** environ;

namespace corvane {
namespace {

// A store with every default, as after the program's first start.
struct WarmStore {
    WarmStore() : store(SqliteSettingsStore::Open(folder.File("settings.db")).store), registry(*store, messages) {
        WriteMissingDefaults(registry);
    }
    BenchFolder folder;
    std::unique_ptr<SqliteSettingsStore> store;
    RecordingMessageSink messages;
    basINIRegistry registry;
};

const std::string kPhaseKey = KeyPath(SettingsKey::ProgramPhase, 3, 2);

void BM_GetRegValue(benchmark::State& state) {
    WarmStore warm;
    for (auto _ : state) {
        benchmark::DoNotOptimize(warm.registry.GetRegValue(HKEY_LOCAL_MACHINE, kPhaseKey, "4"));
    }
}
BENCHMARK(BM_GetRegValue);

// A read among others in one read group, such as those of a lamp update: the group's shared look
// at the store is taken once, at its first read.
void BM_GetRegValueInReadGroup(benchmark::State& state) {
    WarmStore warm;
    const basINIRegistry::ReadGroup group(warm.registry);
    for (auto _ : state) {
        benchmark::DoNotOptimize(warm.registry.GetRegValue(HKEY_LOCAL_MACHINE, kPhaseKey, "4"));
    }
}
BENCHMARK(BM_GetRegValueInReadGroup);

void BM_RegValueExists(benchmark::State& state) {
    WarmStore warm;
    for (auto _ : state) {
        benchmark::DoNotOptimize(warm.registry.RegValueExists(HKEY_LOCAL_MACHINE, kPhaseKey, "4"));
    }
}
BENCHMARK(BM_RegValueExists);

// Each write is a durable commit of its own.
void BM_SetRegValue(benchmark::State& state) {
    WarmStore warm;
    int i = 0;
    for (auto _ : state) {
        warm.registry.SetRegValue(HKEY_LOCAL_MACHINE, kPhaseKey, "4", (++i % 2) ? "2" : "3");
    }
}
BENCHMARK(BM_SetRegValue);

// The check every program makes of the whole file when it opens the store, on a store with every
// default and a full conflict log, read by a connection of its own as a starting program reads it.
void BM_QuickCheckOfAFullStore(benchmark::State& state) {
    WarmStore warm;
    {
        const std::unique_ptr<SqliteConflictLog> log = SqliteConflictLog::Open(warm.folder.File("settings.db"));
        for (int i = 0; i < ConflictLog::kKept; ++i) {
            log->Append({{2026, 12, 7, 7, i / 60 % 60, i % 60, 1}, 3, 2, 6});
        }
    }
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(warm.folder.File("settings.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        const bool passes = QuickCheckProblems(db).empty();
        sqlite3_close(db);
        if (!passes) {
            state.SkipWithError("the store fails the check");
            break;
        }
    }
}
BENCHMARK(BM_QuickCheckOfAFullStore)->Unit(benchmark::kMillisecond);

// What a Save or an import adds to its commit: the checked copy of the store written beside it.
void BM_RefreshLastGoodCopy(benchmark::State& state) {
    WarmStore warm;
    const std::string store = warm.folder.File("settings.db");
    for (auto _ : state) {
        if (!RefreshLastGoodCopy(store).empty()) {
            state.SkipWithError("the copy was not made");
            break;
        }
    }
}
BENCHMARK(BM_RefreshLastGoodCopy)->Unit(benchmark::kMillisecond);

// `corvane-settings init` on an empty store, start to exit.
void BM_InitCommandOnEmptyStore(benchmark::State& state) {
    BenchFolder folder;
    const std::string store = folder.File("settings.db");
    const char* argv[] = {CORVANE_SETTINGS_BINARY, "--store", store.c_str(), "init", nullptr};
    for (auto _ : state) {
        state.PauseTiming();
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::remove(store + suffix);
        }
        state.ResumeTiming();
        pid_t child = 0;
        if (posix_spawn(&child, argv[0], nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
            state.SkipWithError("cannot start corvane-settings");
            break;
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("corvane-settings init failed");
            break;
        }
    }
}
BENCHMARK(BM_InitCommandOnEmptyStore)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace
}  // namespace corvane

BENCHMARK_MAIN();

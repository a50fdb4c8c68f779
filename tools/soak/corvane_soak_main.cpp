// corvane-soak: runs the controller in virtual time for days with a random operator, and checks
// after every moment (each millisecond at which a timer ticks or the operator acts) that the
// safety rules hold. Prints the moments checked and the violations found, the first few
// described; exits 1 on any violation, 2 on a usage or store error.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "settings/LoaderSteps.h"
#include "settings/SettingValue.h"
#include "settings/SettingsSchema.h"
#include "settings/SqliteConflictLog.h"
#include "settings/SqliteSettingsStore.h"
#include "sim/SafetyChecker.h"
#include "sim/Simulation.h"
#include "soak/RandomOperator.h"

namespace corvane {
namespace {

// Printed to stdout for --help and to stderr after every parse error.
constexpr const char* kUsage = R"(usage: corvane-soak [--days N] [--seed N] [--actions-per-hour N]

Runs the controller for N simulated days (default 7) from Monday 00:00, so that day and night
programs alternate, on a fresh settings store, with an operator acting at random about
--actions-per-hour times an hour (default 120): modes, Next, CALL, lights off and on, interval
lengths and phases in use. After every moment it checks that no green goes to red without its
full yellow, that no conflicting phases are lit with eight phases in use, that Next is enabled
exactly when it may be pressed, and that every pedestrian call is served at its next Walk.
The same seed (default 1) gives the same run.
)";

// 86,400,000 ms still fits in int, so the product does not overflow before conversion.
constexpr std::int64_t kDayMs = 24 * 3600 * 1000;

// Defaults match those stated in kUsage.
struct SoakOptions {
    double days = 7;
    std::uint64_t seed = 1;
    double actionsPerHour = 120;
};

// Rejects zero, negatives and anything above 1e6. This keeps the RandomOperator gap division away
// from zero and days * kDayMs far inside int64.
std::optional<double> PositiveNumber(const std::string& text) {
    const std::optional<double> number = ParseNumber(text);
    return number && *number > 0 && *number <= 1e6 ? number : std::nullopt;
}

// Parses the command line; nothing (after telling why) when it is not one.
std::optional<SoakOptions> ParseOptions(int argc, char** argv) {
    SoakOptions options;
    // Each option other than --help consumes the following argument as its value.
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help") {
            std::cout << kUsage;
            std::exit(0);
        }
        if (option != "--days" && option != "--seed" && option != "--actions-per-hour") {
            std::cerr << "corvane-soak: unknown option " << option << "\n\n" << kUsage;
            return std::nullopt;
        }
        // An option given last with no value gets empty text, which --seed rejects explicitly and
        // the other options hand to PositiveNumber.
        const std::string text = i + 1 < argc ? argv[++i] : "";
        if (option == "--seed") {
            char* end = nullptr;
            options.seed = std::strtoull(text.c_str(), &end, 10);
            // strtoull accepts a leading minus and wraps it, so '-' is rejected by hand. A
            // non-null end character catches trailing text such as "12x".
            if (text.empty() || text.front() == '-' || *end != '\0') {
                std::cerr << "corvane-soak: --seed takes a whole number\n\n" << kUsage;
                return std::nullopt;
            }
            continue;
        }
        const std::optional<double> value = PositiveNumber(text);
        if (!value) {
            std::cerr << "corvane-soak: " << option << " takes a positive number\n\n" << kUsage;
            return std::nullopt;
        }
        (option == "--days" ? options.days : options.actionsPerHour) = *value;
    }
    return options;
}

// What the run went through: how many moments in each operating mode, how many program changes.
struct Coverage {
    std::map<std::int32_t, std::int64_t> momentsInMode;
    std::int64_t programChanges = 0;
    // -1 means no moment seen yet, so the first Count adds no program change.
    std::int32_t lastProgram = -1;

    void Count(const frmMain& main) {
        ++momentsInMode[main.lCurrentStatus];
        // The comparison is true or false, adding 1 or 0.
        programChanges += lastProgram >= 0 && main.lCurrentProgram != lastProgram;
        lastProgram = main.lCurrentProgram;
    }
};

// "day 2 06:00:03.100 (t = 108003.100 s)": days counted from 1, as the run started at midnight.
std::string WhenInRun(std::int64_t ms) {
    char text[80];
    // For 108003100 ms: the day is 108003100 / 86400000 + 1 = 2, and inDay is 21603100, which
    // gives 6 h, 0 min, 3 s and 100 ms.
    const std::int64_t inDay = ms % kDayMs;
    std::snprintf(text, sizeof text, "day %lld %02lld:%02lld:%02lld.%03lld (t = %lld.%03lld s)",
                  static_cast<long long>(ms / kDayMs + 1), static_cast<long long>(inDay / 3600000),
                  static_cast<long long>(inDay / 60000 % 60), static_cast<long long>(inDay / 1000 % 60),
                  static_cast<long long>(inDay % 1000), static_cast<long long>(ms / 1000),
                  static_cast<long long>(ms % 1000));
    return text;
}

// A store as after the first start, with the CALL buttons of Ped 4 and Ped 8 shown (their heads
// walk only when called) so that the operator's calls matter.
bool PrepareStore(SettingsStore& store) {
    RecordingMessageSink messages;
    basINIRegistry registry(store, messages);
    WriteMissingDefaults(registry);
    for (const int ped : {4, 8}) {
        const SettingDefinition& autoInclude = Definition(Setting::AutoIncludePed, ped);
        registry.SetRegValue(HKEY_LOCAL_MACHINE, KeyPathOf(autoInclude), autoInclude.name, "0");
    }
    for (const RecordedMessage& message : messages.messages) {
        std::cerr << "corvane-soak: " << message.text << '\n';
    }
    // Success only when no message was recorded. Any message is printed and makes the store
    // unusable.
    return messages.messages.empty();
}

int Soak(const SoakOptions& options, const std::string& storePath) {
    OpenedStore opened = SqliteSettingsStore::Open(storePath);
    // PrepareStore runs only when Open produced a store.
    if (!opened.store || !PrepareStore(*opened.store)) {
        std::cerr << "corvane-soak: cannot use the settings store " << storePath << ": " << opened.error << '\n';
        return 2;
    }
    const std::unique_ptr<SqliteConflictLog> conflictLog = SqliteConflictLog::Open(storePath);
    Simulation simulation(*opened.store, *conflictLog, *ParseLocalDateTime("2026-12-07 00:00:00"));
    // The checker is built after the store is prepared, so its facts include the CALL-button
    // settings.
    SafetyChecker checker(StoredFacts(simulation));
    Coverage coverage;
    RandomOperator randomOperator(options.seed, options.actionsPerHour);

    // Fractional days are allowed. For example, 0.5 days ends at 43,200,000 ms.
    const auto endMs = static_cast<std::int64_t>(options.days * kDayMs);
    std::int64_t actionMs = randomOperator.NextActionAfter(0);
    while (!simulation.Ended()) {
        // With no timer pending, the next action alone decides the moment.
        const std::int64_t tickMs = simulation.NextTickMs().value_or(std::numeric_limits<std::int64_t>::max());
        if (actionMs == tickMs) {
            // An action in a moment of its own, so that each moment's state comes from one cause.
            ++actionMs;
            continue;
        }
        const std::int64_t momentMs = std::min(tickMs, actionMs);
        // A moment exactly at endMs is still run and checked. Only later ones end the loop.
        if (momentMs > endMs) {
            break;
        }
        simulation.RunUntil(momentMs);
        if (momentMs == actionMs) {
            // The operator acts after the simulation reaches the moment, so the check below sees
            // the action's effect.
            randomOperator.Act(simulation);
            // The next action is drawn from this moment, so gaps never overlap.
            actionMs = randomOperator.NextActionAfter(momentMs);
        }
        // Before a program is loaded there is nothing to observe, and such moments are neither
        // checked nor counted.
        if (frmMain* main = simulation.Main()) {
            checker.Check(ObserveMoment(*main, simulation.Program().tables, momentMs));
            coverage.Count(*main);
        }
    }

    std::cout << "soak: " << options.days << " days from Monday 00:00, seed " << options.seed << ", "
              << options.actionsPerHour << " actions an hour\n";
    for (const auto& [kind, tally] : randomOperator.Tallies()) {
        std::cout << "  " << kind << ": " << tally.done << " (" << tally.refused << " refused)\n";
    }
    std::cout << "program changes: " << coverage.programChanges << '\n';
    for (const auto& [mode, moments] : coverage.momentsInMode) {
        std::cout << "  moments in " << VekGetStatusName(mode) << ": " << moments << '\n';
    }
    std::cout << "messages shown: " << simulation.Messages().size() << '\n';
    std::cout << "moments checked: " << checker.MomentsChecked() << '\n';
    std::cout << "violations: " << checker.ViolationCount() << '\n';
    // One line per rule, including rules with zero violations.
    for (const SafetyRule rule : kSafetyRules) {
        std::cout << "  " << RuleName(rule) << ": " << checker.ViolationCount(rule) << '\n';
    }
    // Only the violations the checker kept as first are described. The total is printed above.
    for (const SafetyViolation& violation : checker.FirstViolations()) {
        std::cout << "  at " << WhenInRun(violation.ms) << ": " << RuleName(violation.rule) << ": " << violation.what
                  << '\n';
    }
    // Any violation gives exit status 1.
    return checker.ViolationCount() == 0 ? 0 : 1;
}

}  // namespace
}  // namespace corvane

int main(int argc, char** argv) {
    const std::optional<corvane::SoakOptions> options = corvane::ParseOptions(argc, argv);
    // Parse errors give status 2, while --help has already exited with 0 inside ParseOptions.
    if (!options) {
        return 2;
    }
    std::string folder = (std::filesystem::temp_directory_path() / "corvane-soak-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place, so each run gets its own empty folder and a
    // fresh store.
    if (mkdtemp(folder.data()) == nullptr) {
        std::cerr << "corvane-soak: cannot make a scratch folder\n";
        return 2;
    }
    const int status = corvane::Soak(*options, folder + "/settings.db");
    // The folder is removed whatever the result, so the store of a run is not kept.
    std::filesystem::remove_all(folder);
    return status;
}

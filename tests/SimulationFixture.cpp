/*
 * Implements the fixture: Defaults and SetSetting write straight into the temp store's registry,
 * and Start builds a TraceWriter on the captured trace with a clock that reads the simulation's
 * time, then builds the program over the temp store or the given wrapper. RunTo advances virtual
 * time, and Act turns one action into a one-line script stamped with the present moment and
 * performs it. Trace then filters the captured text by kind and time. Start must come before
 * RunTo, Act, Main, Tables or Sim, since they all use the simulation it creates.
 */
#include "SimulationFixture.h"

#include <cmath>

#include "settings/LoaderSteps.h"
#include "settings/SettingsSchema.h"

namespace corvane::testing {

void SimulationTest::Defaults() {
    WriteMissingDefaults(store.registry);
}

void SimulationTest::SetSetting(const std::string& key, const std::string& name, const std::string& text) {
    store.registry.SetRegValue(HKEY_LOCAL_MACHINE, std::string(SettingsRoot) + key, name, text);
    // The message is only built when the assertion fails, so back() is only read from a list that
    // is not empty.
    ASSERT_TRUE(store.messages.messages.empty()) << store.messages.messages.back().text;
}

void SimulationTest::Start(const std::string& start, std::unique_ptr<SettingsStore> through) {
    const std::optional<LocalDateTime> moment = ParseLocalDateTime(start);
    ASSERT_TRUE(moment.has_value()) << start;
    // A second start is the program started again: the first one ends before the trace moves on.
    simulation_.reset();
    // The clock gives 0 while no simulation exists, so the writer can be built before the program
    // it timestamps.
    writer_ = std::make_unique<TraceWriter>(trace_, *ParseTraceKinds("all"),
                                            [this] { return simulation_ ? simulation_->NowMs() : 0; });
    through_ = std::move(through);
    simulation_ =
        std::make_unique<Simulation>(through_ ? *through_ : *store.store, *store.conflictLog, *moment, writer_.get());
    simulation_->Line().Listen(line);
}

void SimulationTest::RunTo(double seconds) {
    // Seconds are rounded to whole milliseconds: 6.1 becomes 6100.
    simulation_->RunUntil(std::llround(seconds * 1000));
}

std::string SimulationTest::Act(const std::string& action) {
    const std::int64_t ms = simulation_->NowMs();
    // The action becomes a one-line script at the present time. At 6100 ms this is "6" + "." +
    // "1100" without its first digit, giving "6.100 mode 2"; adding 1000 pads the milliseconds to
    // three digits.
    std::istringstream line(std::to_string(ms / 1000) + "." + std::to_string(1000 + ms % 1000).substr(1) + " " +
                            action);
    const ParsedScript parsed = ParseSimulationScript(line);
    EXPECT_EQ(parsed.errorLine, 0) << parsed.error;
    // One line must give exactly one action; any other count is answered as a malformed action.
    if (parsed.actions.size() != 1) {
        return "malformed action";
    }
    const std::optional<std::string> problem = simulation_->Perform(parsed.actions[0]);
    if (problem) {
        // A refused action also leaves an error line in the trace, as in a scripted run.
        writer_->Error(*problem);
    }
    return problem.value_or("");
}

std::vector<std::string> SimulationTest::Trace(const std::string& kind, double from, double to) const {
    std::vector<std::string> lines;
    std::istringstream in(trace_.str());
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t space = line.find(' ');
        const double at = std::stod(line.substr(0, space));
        const std::size_t kindEnd = line.find(' ', space + 1);
        // Lines are "T KIND ...". The kind is compared in place, and the bounds are widened by
        // 1e-9 so that a time parsed back as a double still matches the edges.
        if (line.compare(space + 1, kindEnd - space - 1, kind) == 0 && at >= from - 1e-9 && at <= to + 1e-9) {
            // Drops the kind and its space: "6.100 ring 1 1 1 ..." becomes "6.100 1 1 1 ...".
            lines.push_back(line.substr(0, space) + line.substr(kindEnd));
        }
    }
    return lines;
}

frmMain& SimulationTest::Main() {
    frmMain* main = simulation_->Main();
    if (main == nullptr) {
        ADD_FAILURE() << "the controller window is not loaded yet";
        // Aborting ends the test program after the failure is recorded, rather than returning a
        // reference to no window.
        std::abort();
    }
    return *main;
}

}  // namespace corvane::testing

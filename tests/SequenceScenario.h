#pragma once

#include <string>
#include <vector>

#include "SimulationFixture.h"

// Scenario tests of the sequencer read what the rings began, what the lamps were painted with and
// what the status labels showed from the trace. SequenceScenario adds those readings, and a check
// of the rules every moment of Run and Manual Advance keeps, to the simulation fixture.

namespace corvane::testing {

using Lines = std::vector<std::string>;

// The words of a trace line: its time first.
std::vector<std::string> Words(const std::string& line);

// A moment as the trace writes it: seconds with three decimals.
std::string Seconds(double seconds);

class SequenceScenario : public SimulationTest {
protected:
    // The intervals ring `ring` began, as "T RING PHASE INTERVAL LENGTH CAPTION".
    Lines RingLines(int ring, double from = 0, double to = 1e12) const;
    // The phases whose first interval ring `ring` began, in order.
    std::vector<int> ServedPhases(int ring) const;
    // What load switch `loadSwitch` was painted with, as "T CODE".
    Lines LampLines(int loadSwitch, double from = 0, double to = 1e12) const;
    bool Painted(int loadSwitch, const std::string& code, double from, double to) const;
    // The captions label `name` ("lblTimeLeft(0)") was given, as "T \"CAPTION\"".
    Lines LabelLines(const std::string& name, double from = 0, double to = 1e12) const;
    // Stores the lengths of a phase's intervals 1, 2, … in program 3.
    void SetLengths(int phase, const std::vector<std::string>& lengths);

    // Every moment so far in Run or Manual Advance broke none of the rules, judged on what each
    // vehicle load switch shows at the end of the moment: no green goes to red (also through dark)
    // without a yellow of at least `yellowSeconds`; with eight phases in use, no ring-1 phase shows
    // green or yellow together with a ring-2 phase on the other side of the barrier. Returns one
    // line per broken rule.
    Lines SafetyViolations(double yellowSeconds, bool eightPhases = true) const;
};

}  // namespace corvane::testing

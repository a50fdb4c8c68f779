#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>

#include "sim/Simulation.h"

// An operator who does something at random moments: changes the mode among Run, Police Flash,
// 4 Way Stop and Manual Advance, presses Next (enabled or not), presses CALL buttons, switches
// the lights off (and on again at the next action), and edits the stored timing: an interval
// length of 0 to 30 s, sometimes with a fraction, mostly in the running program, and now and
// then the phases in use. Everything goes through the program's own operator actions and the
// store, as a script's would. The same seed gives the same run.

namespace corvane {

class RandomOperator {
public:
    struct Tally {
        std::int64_t done = 0;
        std::int64_t refused = 0;
    };

    RandomOperator(std::uint64_t seed, double actionsPerHour);

    // The moment of the next action, after `ms`.
    std::int64_t NextActionAfter(std::int64_t ms);
    // Does one action on the running program.
    void Act(Simulation& simulation);

    // Per kind of action, how often it was done and how often the controller refused it.
    const std::map<std::string, Tally>& Tallies() const { return tallies_; }

private:
    ScriptAction Choose(Simulation& simulation);
    // An interval length of a random phase, in the running program (`main`, once loaded) half the time.
    ScriptAction TimingEdit(const frmMain* main);
    // The phases in use change only while the rings stand still (a flash mode): entering Run
    // starts them afresh, together. Changed under running rings, it finds them on different
    // sides of the barrier, a conflict the conflict monitor is there to catch.
    ScriptAction PhasesInUseEdit();
    std::string Length();
    int Uniform(int low, int high);

    std::mt19937_64 random_;
    double meanGapMs_;
    bool lightsOff_ = false;
    std::map<std::string, Tally> tallies_;
};

}  // namespace corvane

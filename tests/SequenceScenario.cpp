/*
 * Helpers that read the simulation's trace. Trace(kind, from, to) yields lines of one kind with
 * the kind word removed, and the filters below pick out one ring, load switch or label and reshape
 * its lines. SafetyViolations instead replays FullTrace, where each line is "stamp kind ...". It
 * groups the lines into moments by their stamp and feeds them to a SafetyJudge, which applies the
 * yellow, green-to-red and barrier rules at the end of each moment.
 */
#include "SequenceScenario.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/ControllerTables.h"

namespace corvane::testing {

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// Three decimals, e.g. 2.9 gives "2.900".
std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", seconds);
    return text;
}

Lines SequenceScenario::RingLines(int ring, double from, double to) const {
    Lines lines;
    for (const std::string& line : Trace("ring", from, to)) {
        // In a ring line, word 1 is the ring number.
        if (Words(line)[1] == std::to_string(ring)) {
            lines.push_back(line);
        }
    }
    return lines;
}

std::vector<int> SequenceScenario::ServedPhases(int ring) const {
    std::vector<int> phases;
    for (const std::string& line : RingLines(ring)) {
        const std::vector<std::string> words = Words(line);
        // Collects word 2, the phase, from each ring line whose word 3 is "1", in trace order.
        if (words[3] == "1") {
            phases.push_back(std::stoi(words[2]));
        }
    }
    return phases;
}

Lines SequenceScenario::LampLines(int loadSwitch, double from, double to) const {
    Lines lines;
    for (const std::string& line : Trace("lamp", from, to)) {
        const std::vector<std::string> words = Words(line);
        if (words[1] == std::to_string(loadSwitch)) {
            // Reduced to "stamp code", dropping the load switch number.
            lines.push_back(words[0] + " " + words[2]);
        }
    }
    return lines;
}

bool SequenceScenario::Painted(int loadSwitch, const std::string& code, double from, double to) const {
    for (const std::string& line : LampLines(loadSwitch, from, to)) {
        // The leading space keeps "G" from matching a two-colour "RG".
        if (line.ends_with(" " + code)) {
            return true;
        }
    }
    return false;
}

Lines SequenceScenario::LabelLines(const std::string& name, double from, double to) const {
    Lines lines;
    for (const std::string& line : Trace("label", from, to)) {
        const std::size_t space = line.find(' ');
        // Keeps lines whose text after the stamp begins with name and a space, returning the stamp
        // followed by the rest: "1.000 txtX 5" with name txtX gives "1.000 5".
        if (line.compare(space + 1, name.size() + 1, name + " ") == 0) {
            lines.push_back(line.substr(0, space) + line.substr(space + 1 + name.size()));
        }
    }
    return lines;
}

void SequenceScenario::SetLengths(int phase, const std::vector<std::string>& lengths) {
    for (std::size_t interval = 0; interval < lengths.size(); ++interval) {
        // Lengths go to settings numbered from 1 under program 3's phase key. For phase 2 and
        // {"5","3"}, \Prog3\Phase2 gets "1"="5" and "2"="3".
        SetSetting("\\Prog3\\Phase" + std::to_string(phase), std::to_string(interval + 1), lengths[interval]);
    }
}

namespace {

constexpr int kVehicleLoadSwitches = 8;

// What the vehicle heads show at the end of one moment, and what the rules remember of the
// moments before.
class SafetyJudge {
public:
    SafetyJudge(double yellowSeconds, bool eightPhases) : yellowSeconds_(yellowSeconds), eightPhases_(eightPhases) {}

    void Paint(int loadSwitch, const std::string& code) {
        // Switches from 8 up are ignored. A head keeps its last painted code across moments until
        // it is painted again.
        if (loadSwitch < kVehicleLoadSwitches) {
            // Two-colour heads show yellow as red and green together.
            shown_[static_cast<std::size_t>(loadSwitch)] = code == "RG" ? "Y" : code;
        }
    }
    void SetMode(int mode) { mode_ = mode; }

    void EndMoment(const std::string& stamp, Lines& violations) {
        // Outside Run and ManualAdvance, what was lit is forgotten, so nothing shown before a
        // flash or startup counts afterwards.
        if (mode_ != OperatingMode::Run && mode_ != OperatingMode::ManualAdvance) {
            lastLit_.fill("");
            return;
        }
        const double at = std::stod(stamp);
        for (std::size_t i = 0; i < shown_.size(); ++i) {
            const std::string& code = shown_[i];
            // Dark or never-painted heads are skipped without touching lastLit_, so G, O, R is
            // still flagged as green to red.
            if (code == "O" || code.empty()) {
                continue;
            }
            const std::string where = stamp + " load switch " + std::to_string(i);
            if (code == "R" && lastLit_[i] == "G") {
                violations.push_back(where + ": green to red without yellow");
            }
            // Judged against lastLit_ before it is overwritten below. With a 3 s yellow starting
            // at 1.000, red at 3.900 gives "yellow for 2.900 s only", while red at 4.000 passes;
            // the 1e-6 absorbs rounding in the stamps.
            if (code == "R" && lastLit_[i] == "Y" && at - yellowSince_[i] < yellowSeconds_ - 1e-6) {
                violations.push_back(where + ": yellow for " + Seconds(at - yellowSince_[i]) + " s only");
            }
            if (code == "Y" && lastLit_[i] != "Y") {
                yellowSince_[i] = at;
            }
            lastLit_[i] = code;
        }
        if (!eightPhases_) {
            return;
        }
        auto active = [&](int phase) {
            const std::string& code = shown_[static_cast<std::size_t>(phase - 1)];
            return code == "G" || code == "Y";
        };
        for (int ring1 = 1; ring1 <= 4; ++ring1) {
            for (int ring2 = 5; ring2 <= 8; ++ring2) {
                // Across when exactly one of the pair lies on the low side. For 1 and 7, true !=
                // false, so they are across; for 1 and 6, true != true, so they are not.
                const bool acrossBarrier = (ring1 <= 2) != (ring2 <= 6);
                if (acrossBarrier && active(ring1) && active(ring2)) {
                    violations.push_back(stamp + ": phases " + std::to_string(ring1) + " and " + std::to_string(ring2) +
                                         " lit together");
                }
            }
        }
    }

private:
    double yellowSeconds_;
    bool eightPhases_;
    // Starts as StartupFlash, so moments before the first mode line are not judged.
    int mode_ = OperatingMode::StartupFlash;
    std::array<std::string, kVehicleLoadSwitches> shown_;
    std::array<std::string, kVehicleLoadSwitches> lastLit_;
    std::array<double, kVehicleLoadSwitches> yellowSince_{};
};

}  // namespace

Lines SequenceScenario::SafetyViolations(double yellowSeconds, bool eightPhases) const {
    SafetyJudge judge(yellowSeconds, eightPhases);
    Lines violations;
    std::istringstream trace(FullTrace());
    std::string moment;
    for (std::string line; std::getline(trace, line);) {
        const std::vector<std::string> words = Words(line);
        if (words.size() < 3) {
            continue;
        }
        // A moment is judged once a line with a different stamp arrives. Stamps are compared as
        // text, and the last moment is judged after the loop.
        if (!moment.empty() && words[0] != moment) {
            judge.EndMoment(moment, violations);
        }
        moment = words[0];
        // In the full trace, word 2 is the load switch and word 3 the code.
        if (words[1] == "lamp" && words.size() >= 4) {
            judge.Paint(std::stoi(words[2]), words[3]);
        } else if (words[1] == "mode") {
            judge.SetMode(std::stoi(words[2]));
        }
    }
    if (!moment.empty()) {
        judge.EndMoment(moment, violations);
    }
    return violations;
}

}  // namespace corvane::testing

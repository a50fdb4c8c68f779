/*
 * Parses demand text line by line into per-movement vehicle rates and per-crossing pedestrian
 * rates, and stops at the first bad line. Words splits a line once any "#" comment is cut off.
 * ReadLine picks the vehicle form or the crossing form by the second word and checks the rate
 * through ReadRate. Two seen-arrays, owned by ParseTrafficDemand and shared across all lines,
 * refuse a second line for the same movement or crossing.
 */
#include "traffic/TrafficDemand.h"

#include <sstream>
#include <vector>

#include "platform/LineReader.h"
#include "settings/SettingValue.h"

namespace corvane {
namespace {

std::vector<std::string> Words(const std::string& line) {
    // Everything from the first "#" is dropped before splitting on whitespace, so "southbound left
    // 120 # peak" gives three words; with no "#", find returns npos and the whole line is kept.
    std::istringstream in(line.substr(0, line.find('#')));
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// "" when `text` is a rate, with it in `rate`; otherwise what is wrong.
std::string ReadRate(const std::string& text, double& rate) {
    const std::optional<double> parsed = ParseNumber(text);
    // Refuses text that does not parse, negatives and anything above kMostPerHour; 0 and 3600
    // themselves are accepted. On refusal `rate` is left as it was.
    if (!parsed || *parsed < 0 || *parsed > kMostPerHour) {
        return "the rate \"" + text + "\" is not a number from 0 to " + std::to_string(static_cast<int>(kMostPerHour)) +
               " an hour";
    }
    rate = *parsed;
    return "";
}

// Reads one line that is not empty into `demand`; "" or what is wrong.
std::string ReadLine(const std::vector<std::string>& words, TrafficDemand& demand,
                     std::array<bool, kMovements>& movementSeen, std::array<bool, kCrossings>& crossingSeen) {
    if (words.size() != 3) {
        return "expected \"APPROACH TURN RATE\" or \"LEG crossing RATE\"";
    }
    // The literal word "crossing" selects the pedestrian form before any approach lookup, so
    // "north crossing 60" never reaches ApproachNamed.
    if (words[1] == "crossing") {
        const std::optional<Leg> leg = LegNamed(words[0]);
        if (!leg) {
            return "\"" + words[0] + "\" is no leg: north, east, south or west";
        }
        // The leg's value indexes both crossingSeen and pedestriansPerHour.
        const auto index = static_cast<std::size_t>(*leg);
        if (crossingSeen[index]) {
            return "the " + CrossingName(*leg) + " is named twice";
        }
        crossingSeen[index] = true;
        return ReadRate(words[2], demand.pedestriansPerHour[index]);
    }
    const std::optional<Approach> approach = ApproachNamed(words[0]);
    if (!approach) {
        return "\"" + words[0] + "\" is no approach: southbound, westbound, eastbound or northbound";
    }
    const std::optional<Turn> turn = TurnNamed(words[1]);
    if (!turn) {
        return "\"" + words[1] + "\" is no turn: left, through or right (or \"crossing\" after a leg)";
    }
    const Movement movement{*approach, *turn};
    // MovementNumber gives the one slot used by movementSeen and vehiclesPerHour alike.
    const auto index = static_cast<std::size_t>(MovementNumber(movement));
    if (movementSeen[index]) {
        return MovementName(movement) + " is named twice";
    }
    movementSeen[index] = true;
    return ReadRate(words[2], demand.vehiclesPerHour[index]);
}

}  // namespace

ParsedDemand ParseTrafficDemand(std::istream& in) {
    ParsedDemand parsed;
    // Both start all false and live for the whole parse, which is what lets a repeat on a later
    // line be caught.
    std::array<bool, kMovements> movementSeen{};
    std::array<bool, kCrossings> crossingSeen{};
    LineReader reader(in);
    std::string line;
    while (reader.Next(line)) {
        const std::vector<std::string> words = Words(line);
        // Blank and comment-only lines are skipped and name nothing.
        if (words.empty()) {
            continue;
        }
        // The first problem ends the parse; the rates read on earlier lines stay in the demand,
        // and errorLine is the reader's number for the failing line.
        if (std::string problem = ReadLine(words, parsed.demand, movementSeen, crossingSeen); !problem.empty()) {
            parsed.errorLine = reader.LineNumber();
            parsed.error = std::move(problem);
            return parsed;
        }
    }
    // After the loop, a problem reported by the reader itself is recorded with its line number;
    // otherwise errorLine stays 0 and error stays empty.
    if (!reader.Problem().empty()) {
        parsed.errorLine = reader.LineNumber();
        parsed.error = reader.Problem();
    }
    return parsed;
}

}  // namespace corvane

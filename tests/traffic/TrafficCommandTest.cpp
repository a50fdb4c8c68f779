/*
 * Runs the traffic command end to end through RunTraffic, capturing its exit status, standard
 * output and error output in a CommandRun. The fixture's Traffic puts the store, start time,
 * network and a demand file ahead of each test's own arguments, so a test names only the options
 * it is about. Demand writes that file from the fixture's light demand with one movement's rate
 * changed. MeanDelays reads back the CSV report that --compare writes. The parameterised cases
 * check that a refused command exits with status 2, gives its reason on the error stream and
 * prints nothing on standard output.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "CommandRun.h"
#include "TrafficFixture.h"
#include "traffic/TrafficCommand.h"

namespace corvane::testing {
namespace {

class TrafficCommandTest : public TrafficTest {
protected:
    // The test's arguments come after the prepended ones, and the error cases rely on their own
    // --demand or --network taking effect over these. An empty `demand` writes a fresh demand.txt
    // on every call.
    CommandRun Traffic(std::vector<std::string> arguments, const std::string& demand = "") {
        arguments.insert(arguments.begin(), {"--store", store.path, "--start", "2026-12-07 15:00:00", "--network",
                                             CORVANE_TRAFFIC_NETWORK, "--demand", demand.empty() ? Demand() : demand});
        std::ostringstream out, err;
        const int status = RunTraffic(arguments, out, err, false);
        return {status, out.str(), err.str()};
    }

    std::string WriteFile(const std::string& name, const std::string& contents) {
        const std::string file = store.dir.File(name);
        // The unnamed stream is flushed and closed at the end of this statement, so the file is
        // complete before its path is returned; binary mode keeps the newlines as written.
        std::ofstream(file, std::ios::binary) << contents;
        return file;
    }

    // The light demand, with `eastboundLeft` vehicles an hour turning left from the east.
    std::string Demand(double eastboundLeft = 60) {
        std::string text;
        TrafficDemand demand = LightDemand();
        // Only eastbound left differs from the light demand; every other movement keeps its rate.
        demand.vehiclesPerHour[MovementNumber({Approach::Eastbound, Turn::Left})] = eastboundLeft;
        for (std::int32_t number = 0; number < kMovements; ++number) {
            text += MovementName(MovementOfNumber(number)) + " " +
                    std::to_string(demand.vehiclesPerHour[static_cast<std::size_t>(number)]) + "\n";
        }
        // The two crossing lines add 30 pedestrians an hour on the north and east crossings.
        return WriteFile("demand.txt", text + "north crossing 30\neast crossing 30\n");
    }

    std::string ReadFile(const std::string& path) {
        std::ifstream file(path);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
};

// The mean delay of every movement row of a CSV report, by "run/movement".
std::map<std::string, double> MeanDelays(const std::string& csv) {
    std::map<std::string, double> delays;
    std::istringstream lines(csv);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> cells;
        std::istringstream row(line);
        for (std::string cell; std::getline(row, cell, ',');) {
            cells.push_back(cell);
        }
        // Rows with fewer than five cells, or whose second cell is not "movement", are skipped,
        // which drops any header. For "program 2,movement,eastbound left,x,12.5" the key is
        // "program 2/eastbound left" and the delay 12.5. std::stod throws on a delay cell that is
        // not a number.
        if (cells.size() > 4 && cells[1] == "movement") {
            delays[cells[0] + "/" + cells[2]] = std::stod(cells[4]);
        }
    }
    return delays;
}

TEST_F(TrafficCommandTest, ACompareShowsAStarvedMovementFarBehindTheOthers) {
    RealisticPlan();
    // Program 2 gives eastbound left (Phase 3) one second of green, and the three seconds it
    // loses to Phase 4, so the two rings still reach the barrier together.
    SetInterval(2, 3, 1, "1");
    SetInterval(2, 4, 1, "7");
    store.registry.SetRegValue(HKEY_LOCAL_MACHINE, std::string(SettingsRoot) + "\\Prog2", "Flash", "0");
    const std::string report = store.dir.File("report.csv");
    // 180 vehicles an hour eastbound left, three times the light load, over 600 simulated seconds
    // for each of the two programs.
    const CommandRun run = Traffic({"--for", "600", "--compare", "1", "2", "--report", report}, Demand(180));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("program 1"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("program 2"), std::string::npos) << run.out;

    const std::map<std::string, double> delays = MeanDelays(ReadFile(report));
    // Two programs, each with 13 movement rows: one per movement plus "all vehicles".
    ASSERT_EQ(delays.size(), 26u);
    const double starved = delays.at("program 2/eastbound left");
    // The starved movement must lose more than twice what it loses under program 1.
    EXPECT_GT(starved, 2 * delays.at("program 1/eastbound left"));
    for (const auto& [row, delay] : delays) {
        // The starved row itself and the "all vehicles" total, which includes it, are left out of
        // the comparison.
        if (row.starts_with("program 2/") && row != "program 2/eastbound left" && row != "program 2/all vehicles") {
            EXPECT_GT(starved, 2 * delay) << row;
        }
    }
}

TEST_F(TrafficCommandTest, TheSameSeedGivesTheSameMeasures) {
    // The first two runs share a seed and must print the same measures. A different seed must
    // change them, so the seed really reaches the simulation.
    const CommandRun first = Traffic({"--for", "120", "--seed", "9"});
    const CommandRun again = Traffic({"--for", "120", "--seed", "9"});
    const CommandRun other = Traffic({"--for", "120", "--seed", "10"});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, again.out);
    EXPECT_NE(first.out, other.out);
}

TEST_F(TrafficCommandTest, ClosingTheControllerWindowEndsTheRun) {
    // The script closes the controller at 30 s, so the run ends there rather than at the 600 s
    // asked for.
    const CommandRun run = Traffic({"--for", "600", "--script", WriteFile("close.txt", "30 close\n")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with("Traffic over 30.0 s")) << run.out;
}

// One refused command: its arguments and a phrase its error output must contain.
struct BadCommand {
    std::vector<std::string> arguments;
    const char* says;
};

// Lets gtest show a failing case by its arguments rather than by raw bytes.
void PrintTo(const BadCommand& bad, std::ostream* out) {
    *out << ::testing::PrintToString(bad.arguments);
}

class TrafficCommandErrorTest : public TrafficCommandTest, public ::testing::WithParamInterface<BadCommand> {};

TEST_P(TrafficCommandErrorTest, IsRefusedWithItsReason) {
    std::vector<std::string> arguments = GetParam().arguments;
    for (std::string& argument : arguments) {
        if (argument == "BAD_DEMAND") {
            argument = WriteFile("bad.txt", "southbound left 10\nsouthbound left 10\n");
        }
    }
    const CommandRun run = Traffic(arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(GetParam().says), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

// Cases are named by their index because the arguments hold characters gtest does not allow in
// test names.
INSTANTIATE_TEST_SUITE_P(
    Commands, TrafficCommandErrorTest,
    ::testing::Values(BadCommand{{"--demand", "BAD_DEMAND"}, "line 2: southbound left is named twice"},
                      BadCommand{{"--demand", "/nonexistent/demand.txt"}, "cannot read the demand"},
                      BadCommand{{"--network", "/nonexistent/net.xml"}, "SUMO cannot start"},
                      BadCommand{{"--compare", "1"}, "needs two timing programs"},
                      BadCommand{{"--compare", "1", "13"}, "two timing programs, each from 0 to 12"},
                      BadCommand{{"--seed", "-1"}, "--seed takes a whole number"},
                      BadCommand{{"--for", "soon"}, "--for takes a number of seconds"},
                      BadCommand{{"--colour", "red"}, "unknown option --colour"}),
    [](const ::testing::TestParamInfo<BadCommand>& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace corvane::testing

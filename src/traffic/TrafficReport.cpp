/*
 * Formats the measures of one or more runs as an aligned text table or as CSV. Both writers use
 * the same row order: each movement by MovementNumber then its total, and each crossing by leg
 * then its total. Both also take their cell text from MovementCells and CrossingCells, so table
 * and CSV round the same way. WriteSection places runs side by side as column groups of
 * 8-character right-aligned cells. When there is more than one run, a header line naming each run
 * comes first.
 */
#include "traffic/TrafficReport.h"

#include <iomanip>
#include <sstream>

namespace corvane {
namespace {

// Always prints the given number of decimals, so 3 with one decimal becomes "3.0" and the columns
// keep their width.
std::string Fixed(double value, int decimals) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(decimals) << value;
    return text.str();
}

// The cells of a movement row, in the order of kMovementColumns.
std::vector<std::string> MovementCells(const MovementMeasures& measures) {
    // Counts are printed as integers, delay and queue with one decimal and stops with two. The
    // order and count must match kMovementColumns and the CSV header.
    return {std::to_string(measures.served),      Fixed(measures.meanDelay, 1),      Fixed(measures.p95Delay, 1),
            Fixed(measures.meanQueue, 1),         std::to_string(measures.maxQueue), Fixed(measures.stopsPerVehicle, 2),
            std::to_string(measures.enteredOnRed)};
}
// Seven headings, each shorter than the 8-character cell width that pads them.
const std::vector<std::string> kMovementColumns = {"served", "delay s", "95% s", "queue", "max", "stops", "on red"};

std::vector<std::string> CrossingCells(const CrossingMeasures& measures) {
    return {std::to_string(measures.served), Fixed(measures.meanWait, 1)};
}
const std::vector<std::string> kCrossingColumns = {"served", "wait s"};

// setw only pads, so a row name longer than this pushes that row's cells to the right.
constexpr int kNameWidth = 18;

void WriteRow(std::ostream& out, const std::string& name, const std::vector<std::vector<std::string>>& groups) {
    // std::left is sticky on the stream, so right alignment is restored for the cells that follow
    // the name.
    out << std::left << std::setw(kNameWidth) << name << std::right;
    for (std::size_t group = 0; group < groups.size(); ++group) {
        // Every group after the first is preceded by a 3-character "  |" separator; the run-name
        // header uses the same separator, so the two line up.
        out << (group == 0 ? "" : "  |");
        for (const std::string& cell : groups[group]) {
            out << std::setw(8) << cell;
        }
    }
    out << '\n';
}

// A table of rows: a header naming each run over its columns, then each row of each run.
template <typename Cells>
void WriteSection(std::ostream& out, const std::string& title, const std::vector<std::string>& columns,
                  const std::vector<NamedReport>& runs, const std::vector<std::string>& rowNames, Cells cellsOf) {
    // For example, 7 movement columns make a 56-character group and 2 crossing columns make 16.
    const int groupWidth = static_cast<int>(columns.size()) * 8;
    // A single run needs no line naming it above its columns.
    if (runs.size() > 1) {
        out << std::setw(kNameWidth) << "";
        for (std::size_t run = 0; run < runs.size(); ++run) {
            out << (run == 0 ? "" : "  |") << std::setw(groupWidth) << runs[run].name;
        }
        out << '\n';
    }
    // The title row repeats the column headings once per run.
    WriteRow(out, title, std::vector<std::vector<std::string>>(runs.size(), columns));
    for (std::size_t row = 0; row < rowNames.size(); ++row) {
        std::vector<std::vector<std::string>> groups;
        for (const NamedReport& run : runs) {
            // Row indexes past the per-item rows reach the totals through MovementRow and
            // CrossingRow.
            groups.push_back(cellsOf(run.report, row));
        }
        WriteRow(out, rowNames[row], groups);
    }
}

std::vector<std::string> MovementRowNames() {
    std::vector<std::string> names;
    for (std::int32_t number = 0; number < kMovements; ++number) {
        names.push_back(MovementName(MovementOfNumber(number)));
    }
    // This name sits at index kMovements, which MovementRow maps to allMovements.
    names.push_back("all vehicles");
    return names;
}

std::vector<std::string> CrossingRowNames() {
    std::vector<std::string> names;
    for (std::int32_t leg = 0; leg < kCrossings; ++leg) {
        names.push_back(CrossingName(static_cast<Leg>(leg)));
    }
    names.push_back("all pedestrians");
    return names;
}

const MovementMeasures& MovementRow(const TrafficReport& report, std::size_t row) {
    // Any row at or beyond the array size yields the totals.
    return row < report.movements.size() ? report.movements[row] : report.allMovements;
}

const CrossingMeasures& CrossingRow(const TrafficReport& report, std::size_t row) {
    return row < report.crossings.size() ? report.crossings[row] : report.allCrossings;
}

std::string CsvText(const std::string& text) {
    // Only text containing a comma or a double quote is wrapped in quotes; anything else is
    // written unchanged. Only run names pass through here.
    return text.find_first_of(",\"") == std::string::npos ? text : "\"" + text + "\"";
}

}  // namespace

void WriteReportTable(std::ostream& out, const std::vector<NamedReport>& runs) {
    // With no runs nothing is written, not even the heading, which reads from front().
    if (runs.empty()) {
        return;
    }
    // The simulated time in the heading is taken from the first run only.
    out << "Traffic over " << Fixed(runs.front().report.seconds, 1)
        << " s (delay and wait: mean seconds per vehicle or pedestrian; 95%: 95th percentile delay;\n"
           "queue: mean standing vehicles; max: most; stops: per vehicle; on red: vehicles that entered on red\n"
           "while the controller ran its timing)\n\n";
    WriteSection(out, "movement", kMovementColumns, runs, MovementRowNames(),
                 [](const TrafficReport& report, std::size_t row) { return MovementCells(MovementRow(report, row)); });
    out << '\n';
    WriteSection(out, "crossing", kCrossingColumns, runs, CrossingRowNames(),
                 [](const TrafficReport& report, std::size_t row) { return CrossingCells(CrossingRow(report, row)); });
    out << '\n';
    // One collisions line per run; the run's name is added only when there are several runs.
    for (const NamedReport& run : runs) {
        out << "collisions" << (runs.size() > 1 ? " (" + run.name + ")" : "") << ": " << run.report.collisions << '\n';
    }
}

void WriteReportCsv(std::ostream& out, const std::vector<NamedReport>& runs) {
    // Twelve columns. Movement rows fill served through entered_on_red; crossing rows fill served
    // and mean_wait_s; the collisions row fills only the last column.
    out << "run,kind,name,served,mean_delay_s,p95_delay_s,mean_queue,max_queue,stops_per_vehicle,entered_on_red,"
           "mean_wait_s,collisions\n";
    const std::vector<std::string> movementNames = MovementRowNames();
    const std::vector<std::string> crossingNames = CrossingRowNames();
    for (const NamedReport& run : runs) {
        const std::string runName = CsvText(run.name);
        for (std::size_t row = 0; row < movementNames.size(); ++row) {
            out << runName << ",movement," << movementNames[row];
            for (const std::string& cell : MovementCells(MovementRow(run.report, row))) {
                out << ',' << cell;
            }
            // The two empty fields are mean_wait_s and collisions, bringing a movement row to 12
            // fields.
            out << ",,\n";
        }
        for (std::size_t row = 0; row < crossingNames.size(); ++row) {
            const CrossingMeasures& measures = CrossingRow(run.report, row);
            // Seven commas leave the six movement-only columns empty before mean_wait_s, and the
            // trailing comma leaves collisions empty.
            out << runName << ",crossing," << crossingNames[row] << ',' << measures.served << ",,,,,,,"
                << Fixed(measures.meanWait, 1) << ",\n";
        }
        // Nine commas leave the eight measure columns empty, so the count lands in the collisions
        // column.
        out << runName << ",collisions,all,,,,,,,,," << run.report.collisions << '\n';
    }
}

}  // namespace corvane

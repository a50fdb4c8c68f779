#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "traffic/TrafficMeasures.h"

// The measures of one or more runs, as a table for people and as CSV for spreadsheets.

namespace corvane {

struct NamedReport {
    std::string name;  // what the run was: "program 3", or "by time of day"
    TrafficReport report;
};

// One column group per run, side by side.
void WriteReportTable(std::ostream& out, const std::vector<NamedReport>& runs);
// One row per movement, crossing and total of each run; the first column names the run.
void WriteReportCsv(std::ostream& out, const std::vector<NamedReport>& runs);

}  // namespace corvane

#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace corvane {

// The corvane-traffic command line; `arguments` excludes the program name. The trace and the
// measures go to `out`, problems and the progress bar (when `showProgress`) to `err`. Returns
// the exit status: 0 after the run, 1 when the traffic simulation stopped early, 2 for a wrong
// command line, demand or script, a store that cannot be used or a traffic simulation that
// cannot start.
int RunTraffic(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err, bool showProgress);

}  // namespace corvane

#pragma once

#include <string>
#include <string_view>

// Text from the store, a file or the operator shown on a terminal, in a log or in the trace: a
// control character there could end the line early or steer the terminal, forging what follows.
// Carriage return, line feed and the zero character are shown \r, \n and \0 (as in a dump);
// every other control character (below 0x20, and DEL 0x7f) as \xHH with two lower-case hex
// digits. Backslashes are left as they are.

namespace corvane {

// Appends `c` to `out` as it is shown.
void AppendPrintable(std::string& out, char c);

// `text` with every control character shown escaped.
std::string PrintableText(std::string_view text);

}  // namespace corvane

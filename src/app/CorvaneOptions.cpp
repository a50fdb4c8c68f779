/*
 * Parses the controller's command line into a CorvaneOptions, walking the arguments once from left
 * to right. Options that take a value consume the following argument, so "--store a.db --headless"
 * reads a.db as the store and then sets headless. A repeated option keeps its last value. The
 * first bad argument stops the parse with nothing returned and `error` set.
 */
#include "app/CorvaneOptions.h"

namespace corvane {

const char* const kCorvaneUsage = R"(usage: corvane [--store PATH] [--headless] [--trace KINDS]
       corvane --screenshot DIR | --version | --help

The Corvane traffic-signal controller: one four-approach intersection, eight phases in two rings,
four pedestrian heads, twelve timing programs chosen by time of day, and a relay board on a
serial port.

  --store PATH       the settings store; otherwise $CORVANE_STORE, otherwise
                     /var/lib/corvane/settings.db
  --headless         run without windows, printing the status rows once a second;
                     ends cleanly on Ctrl+C (SIGINT) or SIGTERM
  --trace KINDS      print a trace to standard output: a comma list of mode, program, ring,
                     lamp, conflict, relay, label, show, hide, message, error, ui, or all;
                     each line is "T KIND ...", T in seconds since the start
  --screenshot DIR   draw every window, as it looks in Run, to PNG files in DIR and exit
  --version          print the version
)";

// Only recognises options; choosing among help, version, screenshots and running is left to the
// caller.
std::optional<CorvaneOptions> ParseCorvaneOptions(const std::vector<std::string>& arguments, std::string& error) {
    CorvaneOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        const bool takesValue = option == "--store" || option == "--trace" || option == "--screenshot";
        // Checks up front that a value-taking option is not the last argument, so the
        // arguments[++i] below never reads past the end.
        if (takesValue && i + 1 == arguments.size()) {
            error = option + " needs a value";
            return std::nullopt;
        }
        if (option == "--store") {
            // Pre-increment moves i onto the value, so the loop's own ++i then steps past it.
            options.storePath = arguments[++i];
            if (options.storePath.empty()) {
                error = "--store needs a file name, not an empty text";
                return std::nullopt;
            }
        } else if (option == "--trace") {
            // The trace kinds are checked here, so a malformed list is rejected before anything
            // starts.
            options.trace = ParseTraceKinds(arguments[++i]);
            if (!options.trace) {
                error = "--trace takes a comma list of trace kinds, or all";
                return std::nullopt;
            }
        } else if (option == "--screenshot") {
            options.screenshotDirectory = arguments[++i];
        } else if (option == "--headless") {
            options.headless = true;
        } else if (option == "--version") {
            options.version = true;
        } else if (option == "--help") {
            options.help = true;
        } else {
            error = "unknown option " + option;
            return std::nullopt;
        }
    }
    // Without any arguments this is the default CorvaneOptions, with every flag false and every
    // text empty.
    return options;
}

}  // namespace corvane

#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// A real `corvane --headless` for tests that need the whole program: its store, its start, and a
// relay board for it on a pseudo-terminal.

namespace corvane::testing {

// Only a safety net against a hung program: every wait returns as soon as what it waits for has
// come, and no result depends on how long anything took.
inline constexpr std::chrono::seconds kHeadlessSafetyDeadline{60};

// A store with every default and COM1 on `com1Device`; with "" the controller uses no port.
void PrepareHeadlessStore(const std::string& storePath, const std::string& com1Device);

// Starts corvane --headless on `storePath` with `environment` added to its own, its messages
// thrown away and its status rows written to `statusRows` (thrown away too when -1). Returns its
// process id.
pid_t StartHeadless(const std::string& storePath,
                    const std::vector<std::pair<std::string, std::string>>& environment = {}, int statusRows = -1);

// Ends a controller with SIGTERM; true when it ended by itself with status 0.
bool StopHeadless(pid_t controller);

// The board's side of a pseudo-terminal, reachable under `name` (a symlink, as udev makes one for
// a USB adapter) while plugged in.
class PluggedBoard {
public:
    explicit PluggedBoard(std::string name);
    ~PluggedBoard();
    PluggedBoard(const PluggedBoard&) = delete;
    PluggedBoard& operator=(const PluggedBoard&) = delete;

    // What the controller sends until `done` holds for everything read so far, or the deadline.
    std::string ReadUntil(const std::function<bool(const std::string&)>& done);
    // The adapter pulled: the pseudo-terminal's board side closed and the name gone.
    void PullOut();

private:
    std::string name_;
    int master_ = -1;
};

}  // namespace corvane::testing

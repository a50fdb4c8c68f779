#pragma once

#include <chrono>
#include <cstdint>
#include <ostream>

// A one-line progress bar for long runs: simulated time done and vehicles in the network,
// redrawn in place at most a few times a second, and only once a run has taken a moment, so a
// short run prints nothing. Off when the stream is not a terminal.

namespace corvane {

class ProgressBar {
public:
    ProgressBar(std::ostream& out, bool enabled) : out_(out), enabled_(enabled) {}
    ~ProgressBar() { Finish(); }
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    void Show(std::int64_t doneMs, std::int64_t totalMs, std::size_t vehicles);
    // Clears the line, if one was drawn.
    void Finish();

private:
    std::ostream& out_;
    bool enabled_;
    bool drawn_ = false;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point lastDrawn_{};
};

}  // namespace corvane

/*
 * Draws the progress line in place by starting each draw with a carriage return, and throttles it
 * with two clocks: nothing is drawn until two seconds after construction, then at most one redraw
 * every 200 ms. Finish erases whatever was drawn.
 */
#include "traffic/ProgressBar.h"

#include <algorithm>
#include <string>

namespace corvane {
namespace {

constexpr auto kQuietStart = std::chrono::seconds(2);
constexpr auto kRedrawEvery = std::chrono::milliseconds(200);
constexpr int kBarWidth = 30;

}  // namespace

void ProgressBar::Show(std::int64_t doneMs, std::int64_t totalMs, std::size_t vehicles) {
    if (!enabled_ || totalMs <= 0) {
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now - started_ < kQuietStart || now - lastDrawn_ < kRedrawEvery) {
        return;
    }
    lastDrawn_ = now;
    const double done = std::clamp(static_cast<double>(doneMs) / static_cast<double>(totalMs), 0.0, 1.0);
    // Truncates rather than rounds: at 0.49 of the run, 0.49 × 30 gives 14.7, so 14 marks and 16
    // spaces.
    const int filled = static_cast<int>(done * kBarWidth);
    out_ << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
         << std::string(static_cast<std::size_t>(kBarWidth - filled), ' ') << "] " << doneMs / 1000 << " of "
         << totalMs / 1000 << " s simulated, " << vehicles << " vehicles in the network " << std::flush;
    drawn_ = true;
}

void ProgressBar::Finish() {
    if (drawn_) {
        // The carriage return and the erase-to-end-of-line escape leave the cursor at the start of
        // an empty line for whatever is printed next.
        out_ << "\r\033[K" << std::flush;
        drawn_ = false;
    }
}

}  // namespace corvane

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/SimulatedSerialLine.h"

namespace corvane::testing {

// What a simulated relay line was told, kept whole for a test to look at.
struct LineRecord final : SimulatedSerialLine::Listener {
    // Stands in `events` for one discarding of the interface's answers.
    static constexpr std::string_view kInputDiscarded = "(input discarded)";

    void Written(std::string_view bytes) override {
        written.emplace_back(bytes);
        events.emplace_back(bytes);
    }
    void InputDiscarded() override { events.emplace_back(kInputDiscarded); }

    // The bytes of each write.
    std::vector<std::string> written;
    // Each write's bytes and each discarding, in the order they happened.
    std::vector<std::string> events;
};

}  // namespace corvane::testing

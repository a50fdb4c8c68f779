#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/SettingsStore.h"

// The record of the conflicts the controller's monitor found: when, under which timing program,
// and which phase each ring showed. It lives beside the settings in the store's file but is not a
// setting. Only the newest kKept entries are kept. No call throws; a failure comes back as a
// StoreResult with the store's reason, and the log stays usable for the next call.

namespace corvane {

struct ConflictRecord {
    LocalDateTime when;
    std::int32_t program = 0;
    std::int32_t ring1Phase = 0;
    std::int32_t ring2Phase = 0;

    bool operator==(const ConflictRecord&) const = default;
};

class ConflictLog {
public:
    static constexpr int kKept = 1000;

    virtual ~ConflictLog() = default;
    // Adds an entry and lets the oldest beyond kKept go, all or nothing.
    virtual StoreResult Append(const ConflictRecord& record) = 0;
    // Every kept entry, newest first (in the order they were added, whatever the clock said).
    virtual StoreResult Newest(std::vector<ConflictRecord>& records) = 0;
};

}  // namespace corvane

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "TempStore.h"

namespace corvane::testing {

// A real store that records each value written, as "Name=text", and refuses to write the value
// named `refuse` (any key) with the failure "disk I/O error" while a test sets it.
class WatchedStore final : public ForwardingStore {
public:
    using ForwardingStore::ForwardingStore;

    StoreResult WriteValue(std::string_view path, std::string_view name, std::string_view text) override {
        if (name == refuse) {
            return StoreResult::Failure("disk I/O error");
        }
        writes.push_back(std::string(name) + "=" + std::string(text));
        return ForwardingStore::WriteValue(path, name, text);
    }

    std::string refuse;
    std::vector<std::string> writes;
};

}  // namespace corvane::testing

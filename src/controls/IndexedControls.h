#pragma once

#include <memory>
#include <string>
#include <vector>

#include "controls/Form.h"

// An indexed array of controls of one kind, each named with its index: "cmdCall(8)". Indexes run
// from 0 unless the array says otherwise (the Programming window's rows run from 1 to 8).

namespace corvane {

struct IndexRange {
    int first = 0;
    int last = 0;
};

template <typename ControlType>
class IndexedControls {
public:
    template <typename... Arguments>
    IndexedControls(Form& form, const std::string& name, int count, Arguments&&... arguments)
        : IndexedControls(form, name, IndexRange{0, count - 1}, std::forward<Arguments>(arguments)...) {}

    template <typename... Arguments>
    IndexedControls(Form& form, const std::string& name, IndexRange range, Arguments&&... arguments)
        : first_(range.first) {
        for (int i = range.first; i <= range.last; ++i) {
            controls_.push_back(
                std::make_unique<ControlType>(form, name + "(" + std::to_string(i) + ")", arguments...));
        }
    }

    int First() const { return first_; }
    int Last() const { return first_ + Count() - 1; }
    int Count() const { return static_cast<int>(controls_.size()); }
    ControlType& operator[](int index) { return *controls_.at(static_cast<std::size_t>(index - first_)); }
    const ControlType& operator[](int index) const { return *controls_.at(static_cast<std::size_t>(index - first_)); }

private:
    int first_;
    std::vector<std::unique_ptr<ControlType>> controls_;
};

}  // namespace corvane

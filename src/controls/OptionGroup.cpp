/*
 * Option buttons hold their group and their index, and ask the group for their value, so the
 * selection lives only in the group's selected_. Selection from code or by click goes through
 * MoveSelection, which notifies the buttons losing and gaining the selection of a Value change.
 * Select then runs the click handler, but only when the selection really moved. ShowSelected moves
 * without it, and Deselect clears without it.
 */
#include "controls/OptionGroup.h"

namespace corvane {

bool OptionButton::Value() const {
    return group_.IsSelected(index_);
}

std::optional<std::string> OptionButton::Property(ControlChange property) const {
    // The Value property is reported as "1" or "0"; every other property comes from
    // CaptionedControl.
    return property == ControlChange::Value ? std::optional<std::string>(Value() ? "1" : "0")
                                            : CaptionedControl::Property(property);
}

void OptionButton::Click() {
    group_.Select(index_);
}

OptionGroup::OptionGroup(Form& form, const std::string& name, const std::vector<std::string>& captions, int selected)
    : selected_(selected) {
    for (std::size_t i = 0; i < captions.size(); ++i) {
        // For name "Option1", the third option is named "Option1(2)".
        options_.push_back(std::make_unique<OptionButton>(form, name + "(" + std::to_string(i) + ")", captions[i],
                                                          *this, static_cast<int>(i)));
    }
}

OptionGroup::OptionGroup(Form& form, const std::vector<Named>& options, int selected) : selected_(selected) {
    for (std::size_t i = 0; i < options.size(); ++i) {
        options_.push_back(
            std::make_unique<OptionButton>(form, options[i].name, options[i].caption, *this, static_cast<int>(i)));
    }
}

void OptionGroup::SetContainer(const Control* frame) {
    for (const auto& option : options_) {
        option->SetContainer(frame);
    }
}

bool OptionGroup::MoveSelection(int index) {
    if (index < 0 || index >= Count() || index == selected_) {
        return false;
    }
    const int previous = selected_;
    // Set before notifying, so both notified buttons already report their new Value.
    selected_ = index;
    // The previous index may be -1 or an unchecked initial value; Option would throw on it.
    if (previous >= 0 && previous < Count()) {
        Option(previous).Notify(ControlChange::Value);
    }
    Option(index).Notify(ControlChange::Value);
    return true;
}

void OptionGroup::Select(int index) {
    if (MoveSelection(index) && onClick_) {
        onClick_(index);
    }
}

void OptionGroup::ShowSelected(int index) {
    MoveSelection(index);
}

void OptionGroup::Deselect() {
    const int previous = selected_;
    selected_ = -1;
    if (previous >= 0 && previous < Count()) {
        Option(previous).Notify(ControlChange::Value);
    }
}

bool OptionGroup::Click(int index) {
    // The range is checked first, because Option throws on an index outside the group.
    if (index < 0 || index >= Count() || !Option(index).Enabled() || !Option(index).Visible()) {
        return false;
    }
    Select(index);
    return true;
}

}  // namespace corvane

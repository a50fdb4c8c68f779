/*
 * Gives the check box, text box and tab strip their behaviour. Setters store the value and notify
 * the form before running the control's handler, so a handler already sees the new value. Each tab
 * is a control of its own that hands its click to the strip that owns it.
 */
#include "controls/CheckBox.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"

namespace corvane {

void CheckBox::SetValue(bool ticked) {
    if (ticked_ == ticked) {
        return;
    }
    ticked_ = ticked;
    Notify(ControlChange::Value);
    if (onClick_) {
        onClick_();
    }
}

std::optional<std::string> CheckBox::Property(ControlChange property) const {
    return property == ControlChange::Value ? std::optional<std::string>(ticked_ ? "1" : "0")
                                            : CaptionedControl::Property(property);
}

void TextBox::SetText(std::string text) {
    if (text_ == text) {
        return;
    }
    text_ = std::move(text);
    Notify(ControlChange::Caption);
    if (onChange_) {
        onChange_();
    }
}

void TextBox::Type(std::string text) {
    // Typing over the selected text is one change, even when the new text equals the old.
    if (text_ != text) {
        text_ = std::move(text);
        Notify(ControlChange::Caption);
    }
    if (onChange_) {
        onChange_();
    }
    // Each typing ends with the lost-focus handler, after the change handler.
    LeaveFocus();
}

void TextBox::LeaveFocus() {
    if (onLostFocus_) {
        onLostFocus_();
    }
}

std::optional<std::string> TextBox::Property(ControlChange property) const {
    return property == ControlChange::Caption ? std::optional(text_) : Control::Property(property);
}

void Tab::Click() {
    strip_.TabClicked(number_);
}

// Tabs are numbered from 1: captions "A" and "B" on strip "tabs" make "tabs(1)" and "tabs(2)". The
// strip is their container, so hiding it makes them inoperable.
TabStrip::TabStrip(Form& form, std::string name, const std::vector<std::string>& captions) : Control(form, name) {
    for (std::size_t i = 0; i < captions.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        tabs_.push_back(
            std::make_unique<Tab>(form, name + "(" + std::to_string(number) + ")", captions[i], *this, number));
        tabs_.back()->SetContainer(this);
    }
}

void TabStrip::Select(int number) {
    if (number >= 1 && number <= Count() && number != selected_) {
        selected_ = number;
        Notify(ControlChange::Value);
    }
}

// This guard keeps a click on the selected tab from running the handler; Select's own guard would
// stop only the notice.
void TabStrip::TabClicked(int number) {
    if (number == selected_) {
        return;
    }
    Select(number);
    if (onClick_) {
        onClick_();
    }
}

std::optional<std::string> TabStrip::Property(ControlChange property) const {
    return property == ControlChange::Value ? std::optional(std::to_string(selected_)) : Control::Property(property);
}

}  // namespace corvane

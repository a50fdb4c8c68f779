#pragma once

#include <functional>
#include <string>

#include "controls/Control.h"

// A text box. Its change handler runs whenever its text changes, from code or by typing; its
// lost-focus handler when the operator leaves it.

namespace corvane {

class TextBox final : public Control {
public:
    TextBox(Form& form, std::string name, std::string text = {}, bool visible = true)
        : Control(form, std::move(name), visible), text_(std::move(text)) {
        SetBackColour(Colours::White);
    }

    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    corvane::Alignment Alignment() const { return alignment_; }
    void SetAlignment(corvane::Alignment alignment) { alignment_ = alignment; }

    void SetChangeHandler(std::function<void()> handler) { onChange_ = std::move(handler); }
    void SetLostFocusHandler(std::function<void()> handler) { onLostFocus_ = std::move(handler); }

    // The operator selects the whole text, types `text` over it (one change) and leaves the box.
    void Type(std::string text);
    // The operator leaves the box.
    void LeaveFocus();
    // Asks for the cursor to be put back into the box (after a refused entry).
    void SetFocus() { Notify(ControlChange::Focus); }

    std::optional<std::string> Property(ControlChange property) const override;

private:
    std::string text_;
    corvane::Alignment alignment_ = corvane::Alignment::Left;
    std::function<void()> onChange_;
    std::function<void()> onLostFocus_;
};

}  // namespace corvane

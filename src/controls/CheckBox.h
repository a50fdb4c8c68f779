#pragma once

#include <functional>
#include <string>

#include "controls/Control.h"

// A check box, ticked or clear. Setting its value, from code or by the operator's click (which
// toggles it), runs its click handler whenever the value changes, and not when it stays the same.

namespace corvane {

class CheckBox final : public CaptionedControl {
public:
    CheckBox(Form& form, std::string name, std::string caption = {}, bool visible = true)
        : CaptionedControl(form, std::move(name), std::move(caption), visible) {
        SetBackColour(Colours::ButtonFace);
        SetForeColour(Colours::WindowText);
    }

    bool Value() const { return ticked_; }
    void SetValue(bool ticked);
    void SetClickHandler(std::function<void()> handler) { onClick_ = std::move(handler); }

    std::optional<std::string> Property(ControlChange property) const override;
    bool Clickable() const override { return true; }
    void Click() override { SetValue(!ticked_); }

private:
    bool ticked_ = false;
    std::function<void()> onClick_;
};

}  // namespace corvane

#pragma once

#include <functional>
#include <optional>
#include <string>

#include "controls/Control.h"

// An item of a window's menu bar, captioned and clicked as a button is. It has no place of its
// own in the window: the view puts it in the window's menu bar, in the order the items were made.

namespace corvane {

class MenuItem final : public CaptionedControl {
public:
    MenuItem(Form& form, std::string name, std::string caption)
        : CaptionedControl(form, std::move(name), std::move(caption)) {}

    // Runs when the item is clicked.
    void SetClickHandler(std::function<void()> handler) { onClick_ = std::move(handler); }

    // Its caption, visibility and enabling: it has no geometry or colours.
    std::optional<std::string> Property(ControlChange property) const override {
        return property == ControlChange::Geometry ? std::nullopt : CaptionedControl::Property(property);
    }
    bool Clickable() const override { return true; }
    void Click() override {
        if (onClick_) {
            onClick_();
        }
    }

private:
    std::function<void()> onClick_;
};

}  // namespace corvane

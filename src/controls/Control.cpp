/*
 * Gives the controls their behaviour: each setter stores a new value only when it differs from the
 * old one, then calls Notify, which hands the control and the kind of change to its form for the
 * form's observers. Property renders one kind of change as trace text; subclasses answer their own
 * kinds and fall back to the base for the rest. Each control registers with its form when built
 * and unregisters when destroyed, so the form's list follows the controls' lifetimes.
 */
#include "controls/Control.h"

#include "controls/Form.h"

namespace corvane {
namespace {

std::string Flag(bool value) {
    return value ? "1" : "0";
}

}  // namespace

std::string_view PropertyName(ControlChange property) {
    switch (property) {
        case ControlChange::Caption:
            return "text";
        case ControlChange::Value:
            return "value";
        case ControlChange::Visibility:
            return "visible";
        case ControlChange::Enabled:
            return "enabled";
        case ControlChange::Fill:
            return "fill";
        case ControlChange::BackColour:
            return "back";
        case ControlChange::ForeColour:
            return "fore";
        case ControlChange::Geometry:
            return "geometry";
        case ControlChange::Focus:
            return "";
    }
    // Reached only by a value outside the enumeration; it gives an empty name.
    return {};
}

// Registration runs in the base constructor, before a derived constructor's body, so setters
// called there already reach the form's observers.
Control::Control(Form& form, std::string name, bool visible) : form_(form), name_(std::move(name)), visible_(visible) {
    form_.Register(*this);
}

// The form must outlive each of its controls, since the destructor calls into it.
Control::~Control() {
    form_.Unregister(*this);
}

void Control::SetVisible(bool visible) {
    if (visible_ != visible) {
        visible_ = visible;
        Notify(ControlChange::Visibility);
    }
}

void Control::SetEnabled(bool enabled) {
    if (enabled_ != enabled) {
        enabled_ = enabled;
        Notify(ControlChange::Enabled);
    }
}

// Only the control's own enabled flag is checked, but visibility is checked up the whole container
// chain: a visible button in a visible frame inside a hidden frame cannot be operated.
bool Control::CanOperate() const {
    if (!enabled_ || !form_.Visible()) {
        return false;
    }
    for (const Control* control = this; control != nullptr; control = control->container_) {
        if (!control->visible_) {
            return false;
        }
    }
    return true;
}

void Control::Move(const TwipsRect& rect) {
    if (!(rect_ == rect)) {
        rect_ = rect;
        Notify(ControlChange::Geometry);
    }
}

// An unset colour differs from every colour, so the first set always notifies.
void Control::SetBackColour(Colour colour) {
    if (backColour_ != colour) {
        backColour_ = colour;
        Notify(ControlChange::BackColour);
    }
}

void Control::ClearBackColour() {
    if (backColour_) {
        backColour_.reset();
        Notify(ControlChange::BackColour);
    }
}

void Control::SetForeColour(Colour colour) {
    if (foreColour_ != colour) {
        foreColour_ = colour;
        Notify(ControlChange::ForeColour);
    }
}

std::optional<std::string> Control::Property(ControlChange property) const {
    switch (property) {
        case ControlChange::Visibility:
            return Flag(visible_);
        case ControlChange::Enabled:
            return Flag(enabled_);
        case ControlChange::BackColour:
            return backColour_ ? std::optional(backColour_->Hex()) : std::nullopt;
        case ControlChange::ForeColour:
            return foreColour_ ? std::optional(foreColour_->Hex()) : std::nullopt;
        // Prints left, top, width and height: a rect at 120,240 sized 1000 by 500 gives "120 240
        // 1000 500".
        case ControlChange::Geometry:
            return std::to_string(rect_.Left) + ' ' + std::to_string(rect_.Top) + ' ' + std::to_string(rect_.Width) +
                   ' ' + std::to_string(rect_.Height);
        default:
            return std::nullopt;
    }
}

void Control::Notify(ControlChange change) const {
    form_.Notify(*this, change);
}

void CaptionedControl::SetCaption(std::string caption) {
    if (caption_ != caption) {
        caption_ = std::move(caption);
        Notify(ControlChange::Caption);
    }
}

std::optional<std::string> CaptionedControl::Property(ControlChange property) const {
    return property == ControlChange::Caption ? std::optional(caption_) : Control::Property(property);
}

// The defaults go through the setters, so building a label sends BackColour and ForeColour changes
// to observers already on the form.
Label::Label(Form& form, std::string name, std::string caption, bool visible)
    : CaptionedControl(form, std::move(name), std::move(caption), visible) {
    SetBackColour(Colours::ButtonFace);
    SetForeColour(Colours::WindowText);
}

Frame::Frame(Form& form, std::string name, std::string caption, bool visible)
    : CaptionedControl(form, std::move(name), std::move(caption), visible) {
    SetBackColour(Colours::ButtonFace);
}

void Shape::SetLit(bool lit) {
    if (lit_ != lit) {
        lit_ = lit;
        Notify(ControlChange::Fill);
    }
}

void Shape::SetLitColour(Colour colour) {
    if (colour_ != colour) {
        colour_ = colour;
        if (lit_) {  // a dark shape looks the same in any colour
            Notify(ControlChange::Fill);
        }
    }
}

// A lit Red lamp gives "FF0000" and a dark shape gives "none", whatever its colour.
std::optional<std::string> Shape::Property(ControlChange property) const {
    return property == ControlChange::Fill ? std::optional(lit_ ? colour_.Hex() : std::string("none"))
                                           : Control::Property(property);
}

// The enabled flag starts true, so only a button built disabled sends an Enabled change.
CommandButton::CommandButton(Form& form, std::string name, std::string caption, bool enabled, bool visible)
    : CaptionedControl(form, std::move(name), std::move(caption), visible) {
    SetEnabled(enabled);
    SetBackColour(Colours::ButtonFace);
}

void CommandButton::SetClickHandler(std::function<void()> handler) {
    onClick_ = std::move(handler);
}

// Neither CanClick nor CanOperate is checked here; that is left to the caller.
void CommandButton::Click() {
    if (onClick_) {
        onClick_();
    }
}

}  // namespace corvane

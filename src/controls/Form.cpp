/*
 * Holds the window's own state and passes change notices on to observers. Window setters store a
 * value only when it differs, then call FormChanged on each observer; controls report their
 * changes through Notify, which calls ControlChanged. Controls add and remove themselves through
 * the private Register and Unregister, so Controls keeps the order they were made in. Observers
 * are kept as plain pointers and have to be removed before they are destroyed.
 */
#include "controls/Form.h"

#include <algorithm>

namespace corvane {

Form::Form(std::string name, std::string caption, bool visible)
    : name_(std::move(name)), caption_(std::move(caption)), visible_(visible) {}

void Form::SetCaption(std::string caption) {
    if (caption_ != caption) {
        caption_ = std::move(caption);
        NotifyForm(ControlChange::Caption);
    }
}

void Form::SetVisible(bool visible) {
    if (visible_ != visible) {
        visible_ = visible;
        NotifyForm(ControlChange::Visibility);
    }
}

void Form::Move(const TwipsRect& rect) {
    if (!(rect_ == rect)) {
        rect_ = rect;
        NotifyForm(ControlChange::Geometry);
    }
}

void Form::SetBackColour(Colour colour) {
    if (backColour_ != colour) {
        backColour_ = colour;
        NotifyForm(ControlChange::BackColour);
    }
}

std::optional<std::string> Form::Property(ControlChange property) const {
    switch (property) {
        case ControlChange::Caption:
            return caption_;
        case ControlChange::Visibility:
            return visible_ ? "1" : "0";
        case ControlChange::BackColour:
            return backColour_ ? std::optional(backColour_->Hex()) : std::nullopt;
        case ControlChange::Geometry:
            return std::to_string(rect_.Left) + ' ' + std::to_string(rect_.Top) + ' ' + std::to_string(rect_.Width) +
                   ' ' + std::to_string(rect_.Height);
        // A window has no value, fill, enabling or fore colour, so those give nothing.
        default:
            return std::nullopt;
    }
}

// Because the loop runs over a snapshot, an observer added during the announcement misses this
// load, and one removed during it still hears it.
void Form::AnnounceLoad() const {
    // A copy: an observer may stop observing as it hears the news.
    for (FormObserver* observer : std::vector<FormObserver*>(observers_)) {
        observer->FormLoaded(*this);
    }
}

void Form::AddObserver(FormObserver& observer) {
    observers_.push_back(&observer);
}

void Form::RemoveObserver(FormObserver& observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), &observer), observers_.end());
}

void Form::Notify(const Control& control, ControlChange change) const {
    for (FormObserver* observer : observers_) {
        observer->ControlChanged(control, change);
    }
}

void Form::NotifyForm(ControlChange change) const {
    for (FormObserver* observer : observers_) {
        observer->FormChanged(*this, change);
    }
}

// With two controls of the same name, the one made first is found.
Control* Form::Find(std::string_view name) const {
    for (Control* control : controls_) {
        if (control->Name() == name) {
            return control;
        }
    }
    return nullptr;
}

void Form::Unregister(Control& control) {
    controls_.erase(std::remove(controls_.begin(), controls_.end(), &control), controls_.end());
}

}  // namespace corvane

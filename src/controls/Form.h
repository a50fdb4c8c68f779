#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "controls/Control.h"

// A window as plain state: its name, caption, place and size on the screen (the outer size,
// title bar and borders included, in twips), whether it is shown, and its controls in the order
// they were made. Observers hear of every change to the window and its controls, and of each
// load, after which they show everything afresh.

namespace corvane {

class FormObserver {
public:
    virtual ~FormObserver() = default;
    // After a control changed, only when something actually changed.
    virtual void ControlChanged(const Control& control, ControlChange change) = 0;
    // After the window itself changed: its caption, visibility, back colour or geometry.
    virtual void FormChanged(const Form&, ControlChange) {}
    // The window was loaded (for the first time, or again after it was closed).
    virtual void FormLoaded(const Form&) {}
};

class Form {
public:
    Form(std::string name, std::string caption, bool visible = false);
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& Name() const { return name_; }
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    const TwipsRect& Rect() const { return rect_; }
    void Move(const TwipsRect& rect);
    // The colour the window shows between its controls: nothing for the desktop's own face.
    const std::optional<Colour>& BackColour() const { return backColour_; }
    void SetBackColour(Colour colour);
    // The window's properties as the trace prints them: text, visible, back colour and geometry.
    std::optional<std::string> Property(ControlChange property) const;

    // Tells the observers that the window has just been loaded.
    void AnnounceLoad() const;

    void AddObserver(FormObserver& observer);
    void RemoveObserver(FormObserver& observer);
    void Notify(const Control& control, ControlChange change) const;

    const std::vector<Control*>& Controls() const { return controls_; }
    // The control named `name` ("optPhaseA(3)"), or null.
    Control* Find(std::string_view name) const;

private:
    friend class Control;
    void Register(Control& control) { controls_.push_back(&control); }
    void Unregister(Control& control);
    void NotifyForm(ControlChange change) const;

    std::string name_;
    std::string caption_;
    bool visible_;
    TwipsRect rect_;
    std::optional<Colour> backColour_;
    std::vector<Control*> controls_;
    std::vector<FormObserver*> observers_;
};

}  // namespace corvane

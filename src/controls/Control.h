#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "controls/Colour.h"

// The controls of the program's windows as plain state: what a window shows, without drawing
// it. The engine and the windows' logic read and write them as the system's own logic does (a
// hidden panel is a passed-over phase, a lit lamp is a phase showing that colour); views draw
// them and turn the operator's clicks and typing into calls; the simulator's trace reports their
// changes. Positions are in twips, relative to the control's container (its frame, or the window).

namespace corvane {

class Form;

// What can change about a control: each a property a person can see, and Focus, the window's
// wish to put the cursor into the control.
enum class ControlChange { Caption, Value, Visibility, Enabled, Fill, BackColour, ForeColour, Geometry, Focus };

// Every property, in the order a control is described.
inline constexpr ControlChange kEveryProperty[] = {
    ControlChange::Caption, ControlChange::Value,      ControlChange::Visibility, ControlChange::Enabled,
    ControlChange::Fill,    ControlChange::BackColour, ControlChange::ForeColour, ControlChange::Geometry};

// The property's name as the trace prints it: "text", "value", "visible", "enabled", "fill",
// "back", "fore", "geometry"; "" for Focus.
std::string_view PropertyName(ControlChange property);

struct TwipsRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;

    std::int32_t Right() const { return Left + Width; }
    std::int32_t Bottom() const { return Top + Height; }
    bool operator==(const TwipsRect&) const = default;
};

// How a control's text is drawn; chosen when the window is designed and never changed.
struct Font {
    std::string Name = "MS Sans Serif";
    double Size = 8.25;
    bool Bold = false;
};

enum class Alignment { Left, Right, Centre };

class Control {
public:
    // `name` is the control's name as the code knows it, with its index: "lblPhase(0)". The
    // control belongs to `form` for its whole life.
    Control(Form& form, std::string name, bool visible = true);
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control();

    const std::string& Name() const { return name_; }
    Form& Owner() const { return form_; }

    // The frame it stands in, or null for the window itself. Set while the window is built.
    const Control* Container() const { return container_; }
    void SetContainer(const Control* container) { container_ = container; }

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Whether an operator can reach it now: enabled and visible, in a shown window, and no frame
    // around it hidden.
    bool CanOperate() const;

    const TwipsRect& Rect() const { return rect_; }
    void Move(const TwipsRect& rect);

    // Nothing for a control without a background of its own: what lies under it shows through.
    const std::optional<Colour>& BackColour() const { return backColour_; }
    void SetBackColour(Colour colour);
    void ClearBackColour();
    const std::optional<Colour>& ForeColour() const { return foreColour_; }
    void SetForeColour(Colour colour);
    const corvane::Font& Font() const { return font_; }
    void SetFont(corvane::Font font) { font_ = std::move(font); }

    // A property as a person sees it (text unquoted, flags "1"/"0", colours "RRGGBB"), or nothing
    // when this kind of control has no such property.
    virtual std::optional<std::string> Property(ControlChange property) const;

    // Whether this kind of control does something when clicked.
    virtual bool Clickable() const { return false; }
    // The operator's click, for a control that is clickable and can be operated now.
    virtual void Click() {}

protected:
    void Notify(ControlChange change) const;

private:
    Form& form_;
    std::string name_;
    const Control* container_ = nullptr;
    bool visible_;
    bool enabled_ = true;
    TwipsRect rect_;
    std::optional<Colour> backColour_;
    std::optional<Colour> foreColour_;
    corvane::Font font_;
};

// A control with a caption: a label, a frame, a button. Labels, frames, buttons, options and check
// boxes have the window's face as their background unless told otherwise; labels, options and
// check boxes draw their text in the window's text colour.
class CaptionedControl : public Control {
public:
    CaptionedControl(Form& form, std::string name, std::string caption = {}, bool visible = true)
        : Control(form, std::move(name), visible), caption_(std::move(caption)) {}

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    corvane::Alignment Alignment() const { return alignment_; }
    void SetAlignment(corvane::Alignment alignment) { alignment_ = alignment; }

    std::optional<std::string> Property(ControlChange property) const override;

private:
    std::string caption_;
    corvane::Alignment alignment_ = corvane::Alignment::Left;
};

// A label: text in its colour on its background, the window's face unless told otherwise.
class Label : public CaptionedControl {
public:
    Label(Form& form, std::string name, std::string caption = {}, bool visible = true);
};

// A frame around other controls; borderless frames only group them.
class Frame : public CaptionedControl {
public:
    Frame(Form& form, std::string name, std::string caption = {}, bool visible = true);

    bool Bordered() const { return bordered_; }
    void SetBordered(bool bordered) { bordered_ = bordered; }

private:
    bool bordered_ = true;
};

// A picture: the program's own artwork, named by what it shows ("signal", "turnstyle-3") and
// drawn by the view. The artwork is chosen when the window is designed and never changed.
class Picture : public Control {
public:
    static constexpr std::string_view kSignal = "signal";

    Picture(Form& form, std::string name, std::string_view artwork = kSignal)
        : Control(form, std::move(name)), artwork_(artwork) {}

    const std::string& Artwork() const { return artwork_; }
    void SetArtwork(std::string artwork) { artwork_ = std::move(artwork); }

private:
    std::string artwork_;
};

enum class ShapeKind { Circle, Rectangle };

// A filled shape: a lamp or an indicator (a circle), or a painted part such as a pole (a
// rectangle); lit when filled solid in its colour and dark when transparent over its background.
// Shapes start dark.
class Shape : public Control {
public:
    Shape(Form& form, std::string name, Colour colour, bool visible = true, ShapeKind kind = ShapeKind::Circle)
        : Control(form, std::move(name), visible), colour_(colour), kind_(kind) {}

    ShapeKind Kind() const { return kind_; }
    Colour LitColour() const { return colour_; }
    // Repaints a pole, say, in another colour.
    void SetLitColour(Colour colour);
    bool Lit() const { return lit_; }
    void SetLit(bool lit);
    void Toggle() { SetLit(!lit_); }

    std::optional<std::string> Property(ControlChange property) const override;

private:
    Colour colour_;
    ShapeKind kind_;
    bool lit_ = false;
};

class CommandButton : public CaptionedControl {
public:
    CommandButton(Form& form, std::string name, std::string caption, bool enabled = true, bool visible = true);

    // Runs when the button is clicked.
    void SetClickHandler(std::function<void()> handler);
    // Whether an operator can press it now, judged by the button alone.
    bool CanClick() const { return Enabled() && Visible(); }

    bool Clickable() const override { return true; }
    void Click() override;

private:
    std::function<void()> onClick_;
};

}  // namespace corvane

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/Control.h"

// A group of option buttons in one frame: at most one is selected. Selecting an option, from
// code or by the operator's click, runs the group's click handler with its index whenever the
// selection changes, and not when the option was selected already. Windows rely on this: the
// police panel applies a mode when the engine selects its option, and the editors' rules cascade
// while they load their values.

namespace corvane {

class OptionGroup;

class OptionButton final : public CaptionedControl {
public:
    OptionButton(Form& form, std::string name, std::string caption, OptionGroup& group, int index)
        : CaptionedControl(form, std::move(name), std::move(caption)), group_(group), index_(index) {
        SetBackColour(Colours::ButtonFace);
        SetForeColour(Colours::WindowText);
    }

    bool Value() const;
    // Drawn as a push button that stays down while selected.
    bool Graphical() const { return graphical_; }
    void SetGraphical(bool graphical) { graphical_ = graphical; }

    std::optional<std::string> Property(ControlChange property) const override;
    bool Clickable() const override { return true; }
    void Click() override;

private:
    friend class OptionGroup;

    OptionGroup& group_;
    int index_;
    bool graphical_ = false;
};

class OptionGroup {
public:
    using ClickHandler = std::function<void(int index)>;
    struct Named {
        std::string name;
        std::string caption;
    };

    // Option i is named `name` + "(i)".
    OptionGroup(Form& form, const std::string& name, const std::vector<std::string>& captions, int selected = -1);
    // Options with names of their own, as an option pair in a frame.
    OptionGroup(Form& form, const std::vector<Named>& options, int selected = -1);

    void SetClickHandler(ClickHandler handler) { onClick_ = std::move(handler); }
    // Puts every option in `frame`.
    void SetContainer(const Control* frame);

    int Count() const { return static_cast<int>(options_.size()); }
    OptionButton& Option(int index) { return *options_.at(static_cast<std::size_t>(index)); }
    const OptionButton& Option(int index) const { return *options_.at(static_cast<std::size_t>(index)); }
    // The selected option's index, or -1 when none is.
    int Selected() const { return selected_; }
    bool IsSelected(int index) const { return selected_ == index; }

    // Selects from code. An index outside the group selects nothing and changes nothing.
    void Select(int index);
    // Shows `index` selected without running the click handler, for a window whose code has
    // already applied what the option stands for. An index outside the group changes nothing.
    void ShowSelected(int index);
    // Leaves no option selected, from code; as with a window that loads a value none of its
    // options stands for, no click handler runs.
    void Deselect();
    // The operator's click: false, with nothing done, when the option is disabled or hidden.
    bool Click(int index);

private:
    // Moves the selection to `index`; false when it is there already or outside the group.
    bool MoveSelection(int index);

    std::vector<std::unique_ptr<OptionButton>> options_;
    int selected_;
    ClickHandler onClick_;
};

}  // namespace corvane

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/Control.h"

// A tab strip: a row of tabs, one selected, numbered from 1. Clicking a tab that is not selected
// selects it and runs the strip's click handler; the window then shows the page that belongs to
// it. Each tab is a control of its own, named after the strip with its number: "TabStrip1(3)".

namespace corvane {

class TabStrip;

class Tab final : public CaptionedControl {
public:
    Tab(Form& form, std::string name, std::string caption, TabStrip& strip, int number)
        : CaptionedControl(form, std::move(name), std::move(caption)), strip_(strip), number_(number) {}

    bool Clickable() const override { return true; }
    void Click() override;

private:
    TabStrip& strip_;
    int number_;
};

class TabStrip final : public Control {
public:
    TabStrip(Form& form, std::string name, const std::vector<std::string>& captions);

    int Count() const { return static_cast<int>(tabs_.size()); }
    // Tab `number`, 1 to Count().
    Tab& At(int number) { return *tabs_.at(static_cast<std::size_t>(number - 1)); }
    const Tab& At(int number) const { return *tabs_.at(static_cast<std::size_t>(number - 1)); }
    int SelectedNumber() const { return selected_; }
    // Selects a tab from code, without the click handler: a window that loads shows its first tab.
    void Select(int number);
    void SetClickHandler(std::function<void()> handler) { onClick_ = std::move(handler); }

    std::optional<std::string> Property(ControlChange property) const override;

private:
    friend class Tab;
    void TabClicked(int number);

    std::vector<std::unique_ptr<Tab>> tabs_;
    int selected_ = 1;
    std::function<void()> onClick_;
};

}  // namespace corvane

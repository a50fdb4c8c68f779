#pragma once

#include <QAction>
#include <QMenuBar>
#include <QWidget>
#include <functional>
#include <unordered_map>

#include "controls/Form.h"
#include "controls/MenuItem.h"
#include "ui/FormView.h"

// An operator window on the desktop: the window's model drawn by a FormView, with the model's
// caption, place and outer size, shown exactly while the model says it is; a window with menu
// items has them in a menu bar above the view, within that outer size. The close box and the
// focus go to the model's owner, which decides what they do (hide the window, or unload it).

namespace corvane {

class FormWindow final : public QWidget, public FormObserver {
public:
    FormWindow(Form& form, FormView::PictureSource pictures, std::function<void()> onCloseBox,
               std::function<void()> onFocus);
    ~FormWindow() override;
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;

    FormView& View() { return *view_; }
    // Null for a window without menu items.
    QMenuBar* MenuBar() { return menuBar_; }
    // Stops following the model, which is about to go.
    void Release();

    void ControlChanged(const Control& control, ControlChange change) override;
    void FormChanged(const Form& form, ControlChange change) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void BuildMenuBar();
    static void SyncMenuItem(QAction& action, const MenuItem& item);
    void ApplyGeometry();

    Form& form_;
    FormView* view_;
    QMenuBar* menuBar_ = nullptr;
    std::unordered_map<const Control*, QAction*> menuActions_;
    std::function<void()> onCloseBox_;
    std::function<void()> onFocus_;
    bool released_ = false;
};

}  // namespace corvane

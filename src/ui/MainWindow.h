#pragma once

#include <QMainWindow>
#include <functional>

#include "engine/frmMain.h"
#include "program/CorvaneProgram.h"
#include "ui/FormView.h"

// The controller window: its menus over a FormView of the engine's display model (status window,
// load-switch panels, indicators). CALL presses go to the model through the view; the menus
// open the program's windows by name. It keeps no controller state of its own.

namespace corvane {

class MainWindow final : public QMainWindow {
public:
    // `onClosed` runs after the window has closed and the controller has shut down.
    MainWindow(CorvaneProgram& program, frmMain& main, std::function<void()> onClosed);

    // Takes the place and outer size the model gives the window.
    void ApplyGeometry();
    FormView& View() { return *view_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void BuildMenus();

    CorvaneProgram& program_;
    frmMain& main_;
    std::function<void()> onClosed_;
    FormView* view_;
};

}  // namespace corvane

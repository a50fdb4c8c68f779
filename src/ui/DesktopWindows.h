#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "program/CorvaneProgram.h"
#include "ui/FormWindow.h"
#include "ui/MainWindow.h"
#include "ui/frmSplash.h"

// The program's windows over its models: the start-up window while the loader runs, then the
// controller window with its police panel, and each operator window while it is loaded. They
// follow the program as it starts and as windows open and close, whether its timers are real or
// virtual.

namespace corvane {

class DesktopWindows {
public:
    // `onClosed` runs when the operator has closed the controller window.
    DesktopWindows(CorvaneProgram& program, ScreenSize screen, std::function<void()> onClosed);
    ~DesktopWindows();

    frmSplash& Splash() { return splash_; }
    // Null until the controller window exists.
    MainWindow* Main() { return main_.get(); }
    FormWindow* PolicePanel() { return policePanel_.get(); }
    // The window of a loaded operator window ("frmTiming", "frmAbout"), else null.
    QWidget* Window(const std::string& name);

private:
    void Add(Form& form);
    void Remove(Form& form);

    CorvaneProgram& program_;
    frmSplash splash_;
    std::unique_ptr<FormWindow> policePanel_;
    std::unique_ptr<MainWindow> main_;
    // A loaded operator window's view, and how to let go of its model.
    struct Shown {
        QPointer<QWidget> window;
        std::function<void()> release;
    };
    std::map<std::string, Shown> windows_;
};

}  // namespace corvane

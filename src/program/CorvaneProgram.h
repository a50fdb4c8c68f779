#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "controls/Form.h"
#include "controls/OperatorWindow.h"
#include "controls/Timer.h"
#include "controls/WindowHost.h"
#include "engine/ControllerTables.h"
#include "engine/StartupLoader.h"
#include "engine/frmMain.h"
#include "preview/PreviewHead.h"
#include "preview/SimulatedIntersection.h"
#include "settings/ColorPalette.h"

// The whole program as it starts: the start-up window's twenty 50 ms loading steps, then the
// controller window, loaded and running until it is closed; and the operator's windows, opened
// and closed by name as the controller window's menus and the windows' close boxes do. The
// desktop program runs it on real timers with its windows drawing the models; the simulator runs
// it in virtual time.

namespace corvane {

class CorvaneProgram {
public:
    explicit CorvaneProgram(const ControllerServices& services);
    ~CorvaneProgram();

    // Loads the start-up window: its timer starts the loading steps.
    void Start();
    // Called after each loading step, for the start-up window to show its progress.
    std::vector<std::function<void()>> onLoaderTick;
    // Called with the controller window just before it loads, so a view or a trace sees the
    // whole load; and once it has loaded.
    std::vector<std::function<void(frmMain&)>> onMainWindowCreated;
    std::vector<std::function<void(frmMain&)>> onMainWindowLoaded;
    // Called with an operator window just before it loads, and just before it is unloaded (a
    // view or a trace that follows it lets go of it then); also for the simulated intersection's
    // window when a lamp update loads it.
    std::vector<std::function<void(Form&)>> onFormLoading;
    std::vector<std::function<void(Form&)>> onFormUnloading;

    // What the menu item that shows window `name` does ("frmTiming", "frmPolicePanel", ...): false,
    // with nothing done, when there is no such window or the controller window is not open.
    bool Open(std::string_view name);
    // The close box of window `name`: false when it is not loaded.
    bool Close(std::string_view name);
    // The window received the focus.
    void GotFocus(std::string_view name);
    // Whether the program has a window `name` to open.
    bool HasWindow(std::string_view name);
    // Window `name` while it is loaded, else null.
    Form* FindForm(std::string_view name);
    // Operator window `name` (not the controller window or the police panel) while it is
    // loaded, else null.
    OperatorWindow* Window(std::string_view name);

    const StartupLoader& Loader() const { return loader_; }
    StartupLoader& Loader() { return loader_; }
    // Null until the loading steps have finished.
    frmMain* MainWindow() { return main_.get(); }

    ControllerTables tables;
    PreviewTables preview;
    ColorPalette palette;
    // The simulated intersection the controller and the Configuration window drive, over the
    // program's head tables and palette; its window is "frmPreview".
    SimulatedIntersection intersection;

private:
    // An operator window and how to make it; `window` is null while it is not loaded. A window
    // whose model lives elsewhere has a `host` instead, which loads and unloads it.
    struct WindowSlot {
        std::string name;
        std::function<std::unique_ptr<OperatorWindow>()> make;
        std::unique_ptr<OperatorWindow> window;
        WindowHost* host = nullptr;
    };
    void Timer1_Timer();
    WindowSlot* FindSlot(std::string_view name);
    // The slot's window while it is loaded, else null.
    static OperatorWindow* LoadedWindow(WindowSlot& slot);
    void TellLoading(Form& form);
    void TellUnloading(Form& form);

    ControllerServices services_;
    StartupLoader loader_;
    Timer Timer1;
    std::unique_ptr<frmMain> main_;
    std::vector<WindowSlot> windows_;
};

}  // namespace corvane

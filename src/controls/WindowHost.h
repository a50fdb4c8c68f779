#pragma once

#include "controls/OperatorWindow.h"

// Holds an operator window whose model lives somewhere other than the program's own list of
// windows, because something besides the operator loads it too (the controller's first lamp
// update loads the simulated intersection). The program opens, focuses and closes it by name
// through this; the holder tells whoever follows its windows when it loads and unloads.

namespace corvane {

class WindowHost {
public:
    virtual ~WindowHost() = default;
    // The window while it is loaded, else null.
    virtual OperatorWindow* LoadedWindow() = 0;
    // Loads the window, hidden, when it is not loaded.
    virtual OperatorWindow& LoadWindow() = 0;
    // Unloads the window when it is loaded.
    virtual void UnloadWindow() = 0;
};

}  // namespace corvane

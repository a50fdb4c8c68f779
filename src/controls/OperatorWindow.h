#pragma once

#include "controls/Form.h"

// A window that the program loads at its first opening and unloads when the operator
// closes it with its close box: the next opening loads it afresh. Its model lives only while it
// is loaded.

namespace corvane {

class OperatorWindow {
public:
    virtual ~OperatorWindow() = default;
    virtual Form& Window() = 0;
    // The window's load: announces it (form.AnnounceLoad()) first, then fills its controls.
    virtual void Form_Load() = 0;
    // The window received the focus.
    virtual void Form_GotFocus() = 0;
};

}  // namespace corvane

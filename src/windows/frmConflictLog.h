#pragma once

#include "controls/Form.h"
#include "controls/ListView.h"
#include "controls/OperatorWindow.h"
#include "engine/modFunctions.h"
#include "platform/MessageSink.h"
#include "settings/ConflictLog.h"

// The Conflict Log window: every conflict the monitor has recorded and the store keeps, newest
// at the top, with its date, time, timing program and the phase of each ring. It reads the log
// when it loads and again whenever it receives the focus, so a conflict found while it is open
// shows once the operator turns to it. A log that cannot be read leaves the list empty and says
// why, once while the window is loaded.

namespace corvane {

class frmConflictLog final : public OperatorWindow {
public:
    frmConflictLog(ConflictLog& log, MessageSink& messages, ScreenSize screen);

    Form& Window() override { return form; }
    void Form_Load() override;
    void Form_GotFocus() override;

    Form form;
    ListView ListView1;

private:
    void ShowEntries();

    ConflictLog& log_;
    MessageSink& messages_;
    ScreenSize screen_;
    bool readFailureShown_ = false;
};

}  // namespace corvane

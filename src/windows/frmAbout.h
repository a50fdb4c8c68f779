#pragma once

#include "controls/Control.h"
#include "controls/Form.h"
#include "controls/OperatorWindow.h"
#include "engine/modFunctions.h"

// The About window: the program's name, its version line and credits. OK hides it; its close
// box unloads it.

namespace corvane {

class frmAbout final : public OperatorWindow {
public:
    explicit frmAbout(ScreenSize screen);

    Form& Window() override { return form; }
    void Form_Load() override;
    void Form_GotFocus() override;

    Form form;
    Label lblProductName;
    Label lblVersion;
    Label lblDescription;
    Label lblCredits;
    CommandButton cmdOK;

private:
    ScreenSize screen_;
};

}  // namespace corvane

#pragma once

#include <string>

#include "controls/Control.h"
#include "controls/Form.h"
#include "controls/IndexedControls.h"
#include "controls/OperatorWindow.h"
#include "controls/OptionGroup.h"
#include "engine/modFunctions.h"
#include "settings/SettingsSchema.h"
#include "settings/basINIRegistry.h"

// The COM Port Interface window: the serial port of the relay interface, and the load switch
// each of the interface's three terminal groups follows (terminals 1-3 and 4-6 a phase each,
// 7-8 a pedestrian head). Choosing a phase for one vehicle head disables that phase for the
// other, so this window never gives both heads the same phase. Save stores the four choices
// whole or not at all; the relay output reads the assignment at its next lamp change and the
// port at the next start of the program. Includes no GUI header.

namespace corvane {

class frmSerialPort final : public OperatorWindow {
public:
    // The options that are not numbered load switches or ports.
    static constexpr int kPortNotInUse = 2;   // optComPort(2), "NOT IN USE"
    static constexpr int kPhaseNotInUse = 8;  // optNotInUsePhaseA, optNotInUsePhaseB
    static constexpr int kPedNotInUse = 4;    // optNotInUsePedA

    frmSerialPort(basINIRegistry& registry, ScreenSize screen);

    Form& Window() override { return form; }
    // Shows the stored choices (LoadPortAssignments) and the device behind each port.
    void Form_Load() override;
    void Form_GotFocus() override;

    // Selects the stored choices from code, so the exclusion between the vehicle heads applies
    // as they are selected. A stored value that matches no option leaves "Not In Use".
    void LoadPortAssignments();

    Form form;
    Frame fraCommPort;
    OptionGroup optComPort;
    // The device file each port opens on this machine, beside "COM1" and "COM2".
    IndexedControls<Label> lblComDevice;
    IndexedControls<Frame> fraCommInterfaceRYG;
    // optPhaseA(0) to optPhaseA(7), then optNotInUsePhaseA at kPhaseNotInUse; the same for B.
    OptionGroup optPhaseA;
    OptionGroup optPhaseB;
    IndexedControls<Label> lblRed;
    IndexedControls<Label> lblYellow;
    IndexedControls<Label> lblGreen;
    IndexedControls<Frame> fraCommInterfacePed;
    // optPedA(0) to optPedA(3) for Ped 2 to Ped 8, then optNotInUsePedA at kPedNotInUse.
    OptionGroup optPedA;
    IndexedControls<Label> lblDontWalk;
    IndexedControls<Label> lblWalk;
    CommandButton cmdSave;

private:
    void LayOut();
    void optPhaseA_Click(int index);
    void optPhaseB_Click(int index);
    // Stores the choices in one transaction; a refused write keeps none of them and is reported
    // once. The window stays open either way.
    void cmdSave_Click();
    void ShowPortDevices();
    void Store(Setting setting, const std::string& text);

    basINIRegistry& registry_;
    ScreenSize screen_;
};

}  // namespace corvane

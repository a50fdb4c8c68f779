#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "controls/CheckBox.h"
#include "controls/Control.h"
#include "controls/Form.h"
#include "controls/IndexedControls.h"
#include "controls/OperatorWindow.h"
#include "controls/OptionGroup.h"
#include "controls/TabStrip.h"
#include "engine/ControllerTables.h"
#include "engine/MainWindowDisplay.h"
#include "engine/modFunctions.h"
#include "preview/IntersectionPreview.h"
#include "settings/basINIRegistry.h"
#include "windows/OptionPair.h"

// The Configuration window: the controller's configuration on seven pages, one shown at a time
// by the tab strip — flasher circuits, flash colours of the through phases, passive-left flashing
// red, flashing Don't Walk, phases in use, lead/lag and two- or three-colour heads.
//
// Its rules act as the operator clicks and also while the window fills its controls: a flash
// colour brings its partner's (and may turn the other pair red), and each Yellow box needs its
// Green box. Save stores every value in one group, kept whole or not at all; only a kept Save
// reaches the running controller (the load-switch tables, the phases in use, the controller
// window and the simulated intersection), after which the window shows the values afresh and
// hides, staying loaded. A refused Save changes nothing and leaves the window open. Lead/lag is
// shown from the ring orders in use, which a Save does not change: they take effect at the next
// start. The window includes no GUI code; a view draws `form`.

namespace corvane {

class frmSetup final : public OperatorWindow {
public:
    // Option indexes within the pairs.
    static constexpr int kFC1 = 0;
    static constexpr int kFC2 = 1;
    static constexpr int kRed = 0;
    static constexpr int kYellow = 1;
    static constexpr int kLead = 0;
    static constexpr int kLag = 1;

    // `mainWindow` and `preview` are the running controller's; they outlive the window.
    frmSetup(basINIRegistry& registry, ScreenSize screen, ControllerTables& tables, MainWindowDisplay& mainWindow,
             IntersectionPreview& preview);

    Form& Window() override { return form; }
    // Fills the controls (LoadConfiguration), then centres the window.
    void Form_Load() override;
    void Form_GotFocus() override;

    // Shows the configuration: flash colours, flags, flasher circuits, colour mode and phases in
    // use from the store, the auto-include flags from the pedestrian records (hiding the
    // controller window's CALL button and call indicator of every auto-included pedestrian
    // head), lead/lag from the ring orders in use; then lays out the pages. Options and boxes are
    // set as a click sets them, so the rules act as they fill.
    void LoadConfiguration();

    Form form;
    TabStrip TabStrip1;
    IndexedControls<Frame> fraSetup;

    // Flasher Circuits: one pair per phase and per pedestrian head, FC1 and FC2.
    IndexedControls<Label> lblCircuitHeading;  // "FC1", "FC2" over the phases, again over the pedestrian heads
    IndexedControls<Label> lblCircuitRow;      // "Phase 1" … "Phase 8", "Ped 2" … "Ped 8"
    std::vector<std::unique_ptr<OptionPair>> phaseFlashCircuit;  // Phase 1 … 8
    std::vector<std::unique_ptr<OptionPair>> pedFlashCircuit;    // Ped 2, 4, 6, 8

    // Flash Colors: one pair per through phase, Red and Yellow.
    IndexedControls<Label> lblColorHeading;                    // "Red", "Yellow"
    IndexedControls<Label> lblColorRow;                        // "Phase 2" … "Phase 8"
    std::vector<std::unique_ptr<OptionPair>> phaseFlashColor;  // Phase 2, 4, 6, 8

    // Flashing Red (Passive Left), for the pairs 1/2, 3/4, 5/6, 7/8.
    std::vector<std::unique_ptr<CheckBox>> chkFlashRedOnGreen;
    std::vector<std::unique_ptr<CheckBox>> chkFlashRedOnYellow;

    // Pedestrian Signals.
    CheckBox chkFlashDontWalkOnGreen;
    CheckBox chkFlashDontWalkOnYellow;
    // Never shown: they carry the auto-include flags of Ped 2, 4, 6, 8 through a Save.
    std::vector<std::unique_ptr<CheckBox>> chkAutoIncludePed;

    OptionGroup optPhases;  // "2", "3", "4", "8"
    // fraLeadLag(i), captioned "Phase 1", "3", "5", "7", each with optLead(i) and optLag(i).
    std::vector<std::unique_ptr<OptionPair>> fraLeadLag;
    OptionGroup optColors;  // "2", "3"

    Picture Image1;
    CommandButton cmdSave;

private:
    // Window width = the picture's right edge + 300 twips.
    void FitWidthToPicture();
    void TabStrip1_Click();
    void cmdSave_Click();
    void FlashColorChosen(std::int32_t phase, int option);
    // Writes every value in one group; true when the store kept them all. A refusal is shown
    // once, saying that nothing was kept.
    bool StoreConfiguration();
    // Copies the saved flash colours, flasher circuits, auto-include flags and phases in use into
    // the running controller.
    void ApplyToController();
    // The phases in use a Save gives: the selected option's number, else those of an earlier
    // Save; 0 when there are neither.
    std::int32_t PhasesToSave() const;
    std::int32_t RingOrderToSave(int ring) const;
    // "Y" or "R" as the flash colour pair `pair` (0 to 3, Phase 2 to 8) stands.
    std::string FlashColorLetter(int pair) const;

    basINIRegistry& registry_;
    ScreenSize screen_;
    ControllerTables& tables_;
    MainWindowDisplay& mainWindow_;
    IntersectionPreview& preview_;
};

}  // namespace corvane

#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <utility>

#include "controls/CenterForm.h"
#include "controls/Control.h"
#include "controls/Form.h"
#include "controls/IndexedControls.h"
#include "controls/OperatorWindow.h"
#include "controls/OptionGroup.h"
#include "controls/TabStrip.h"
#include "preview/PreviewHead.h"
#include "preview/TurnStyles.h"
#include "settings/ColorPalette.h"
#include "settings/SettingsSchema.h"
#include "settings/basINIRegistry.h"

// The Preview Settings window: the colours of the simulated intersection's vehicle housings,
// pedestrian housings and support poles, chosen from the palette, and the style of the left and
// right turn head of each approach, one approach at a time on the tab strip. The window keeps
// its own table of the eight styles while the operator moves between the tabs; nothing is
// stored until Save.
//
// Save stores every choice in one group, kept whole or not at all. Only a kept Save reaches the
// intersection: the styles are read back into the head tables, the intersection is told to show
// the new look, the focus moves on and the window hides, staying loaded with its choices. A
// refused Save changes nothing, tells the operator once and leaves the window open. A stored
// colour or style that none of the six options stands for selects no option and is left as
// stored. The window includes no GUI code; a view draws `form`.

namespace corvane {

class frmPreviewSettings final : public OperatorWindow {
public:
    static constexpr int kColourCount = 6;  // palette slots 0 to 5 have names

    // `palette` and `tables` are the program's and outlive the window. Save calls
    // `applyToIntersection` once the choices are stored and the head tables hold the new styles,
    // to repaint the intersection; then `passFocus`, to give the focus to the intersection window
    // when it is shown, else to the controller window.
    frmPreviewSettings(basINIRegistry& registry, ScreenSize screen, const ColorPalette& palette, PreviewTables& tables,
                       std::function<void()> applyToIntersection, std::function<void()> passFocus);

    Form& Window() override { return form; }
    // Loads the stored styles and colours (LoadTurnStyles), centres the window and shows the
    // first approach's styles.
    void Form_Load() override;
    void Form_GotFocus() override;

    // Reads the eight stored styles into EditedTurnStyles (a missing value as 0), then
    // LoadColorOptions.
    void LoadTurnStyles();
    // Captions each colour option with its palette slot's name, on the slot's colour, and selects
    // the stored colour of each group.
    void LoadColorOptions();
    // Selects optLeft and optRight for approach `approach`'s styles.
    void ShowApproachStyles(std::int32_t approach);

    // The styles being edited, [side][approach], the approaches in tab order (TurnSide, TurnHeadOf).
    std::array<std::array<std::int32_t, kApproachCount>, 2> EditedTurnStyles{};
    // The approach whose tab is selected.
    std::int32_t CurrentApproach = 0;

    Form form;
    Frame fraRYGHousing;
    OptionGroup optRYGHousing;
    Frame fraPedHousing;
    OptionGroup optPedHousing;
    Frame fraSupportPole;
    OptionGroup optSupportPole;
    // Sample signs beside two options that neither load nor store anything.
    Frame fraTurnSignalSignage;
    OptionGroup optTurnSignalSignage;
    IndexedControls<Label> lblLeft;
    IndexedControls<Label> lblRight;
    TabStrip TabStrip1;
    // Over the tab strip: each style's picture with its option below it.
    Frame fraLeftTurnSignal;
    IndexedControls<Picture> picLeft;
    OptionGroup optLeft;
    Frame fraRightTurnSignal;
    IndexedControls<Picture> picRight;
    OptionGroup optRight;
    CommandButton cmdSave;

private:
    void LayOut();
    void TabStrip1_Click();
    void cmdSave_Click();
    // Writes the styles, then the colours of the Ped Housing, RYG Housing and Support Pole
    // groups, in one group; true when the store kept them all.
    bool StorePreviewSettings();
    std::int32_t& EditedStyle(TurnSide side, std::int32_t approach);
    // The colour groups with their settings, in the order they load and save: Ped Housing, RYG
    // Housing, Support Pole.
    std::array<std::pair<OptionGroup*, Setting>, 3> ColourGroups();

    basINIRegistry& registry_;
    ScreenSize screen_;
    const ColorPalette& palette_;
    PreviewTables& tables_;
    std::function<void()> applyToIntersection_;
    std::function<void()> passFocus_;
};

}  // namespace corvane

#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "controls/CenterForm.h"
#include "controls/WindowHost.h"
#include "field/LoadSwitches.h"
#include "preview/IntersectionPreview.h"
#include "preview/PreviewHead.h"
#include "preview/frmPreview.h"
#include "settings/ColorPalette.h"
#include "settings/basINIRegistry.h"

// The simulated intersection as the controller, the program and the Preview Settings window
// reach it. It holds the window `frmPreview` while it is loaded: the first call that needs the
// window loads it, hidden (at start-up that is the controller's first lamp update), as does the
// program's menu; closing it drops it. It also remembers what the controller last drove (each
// load switch's lamp code, the phases in use, the heads it hid), so that the window shows the
// controller's lamps at every moment: when it loads again, when its heads are given other load
// switches and when its appearance changes, not only from each head's next lamp update on.
//
// The head tables and the palette belong to the program and outlive this object.

namespace corvane {

class SimulatedIntersection final : public IntersectionPreview, public WindowHost {
public:
    SimulatedIntersection(basINIRegistry& registry, ScreenSize screen, PreviewTables& tables,
                          const ColorPalette& palette);
    ~SimulatedIntersection() override;

    // Told with the window just before it loads and just before it is unloaded, however that
    // comes about, so that the views and the trace follow it.
    std::function<void(Form&)> onLoading;
    std::function<void(Form&)> onUnloading;
    // What the window's menu "Settings" does.
    std::function<void()> onSettingsMenu;

    // The controller's calls; each loads the window, hidden, when it is not loaded.
    void ShowLampState(std::int32_t loadSwitch, std::string_view code) override;
    // Unlike the window's own procedure, the heads then show their new load switches' lamps.
    void ConfigurePreviewPhases(std::int32_t phasesInUse) override;
    void ShowPreviewHead(std::int32_t head) override;
    void HidePreviewHead(std::int32_t head) override;

    // For the Save of the Preview Settings window: loads the window (hidden) when it is not
    // loaded, then re-reads the housing and pole colours and the turn styles from the store and
    // re-arranges the turn heads (frmPreview::ApplyPreviewSettings). The heads the controller hid
    // stay hidden, and every head shows its load switch's lamps in its new look.
    void ApplyPreviewSettings();

    // The window while it is loaded, else null.
    frmPreview* Window() { return window_.get(); }

    OperatorWindow* LoadedWindow() override { return window_.get(); }
    OperatorWindow& LoadWindow() override { return Loaded(); }
    void UnloadWindow() override;

private:
    // The window, loaded (hidden) first when it is not: with the phases in use, the hidden heads
    // and the lamps the controller last drove.
    frmPreview& Loaded();
    // Hides the heads the controller hid, and paints every load switch with its last lamp code,
    // from dark, as a run of lamp updates would have left it.
    void ShowControllerState();

    basINIRegistry& registry_;
    ScreenSize screen_;
    PreviewTables& tables_;
    const ColorPalette& palette_;
    // "R", "Y", "G" or "O" as last sent to each load switch; "" before the first.
    std::array<std::string, kLoadSwitchCount> lastCodes_;
    std::optional<std::int32_t> phasesInUse_;
    std::array<bool, frmPreview::kHeadCount> hiddenHeads_{};
    std::unique_ptr<frmPreview> window_;
};

}  // namespace corvane

/*
 * Keeps the controller's last lamp codes, phase count and hidden heads in this object and replays
 * them onto frmPreview, which Loaded() creates when first needed and UnloadWindow() destroys. Each
 * controller call goes through Loaded(), records its change only when the window accepts it, then
 * forwards the call to the window.
 */
#include "preview/SimulatedIntersection.h"

namespace corvane {

SimulatedIntersection::SimulatedIntersection(basINIRegistry& registry, ScreenSize screen, PreviewTables& tables,
                                             const ColorPalette& palette)
    : registry_(registry), screen_(screen), tables_(tables), palette_(palette) {}

SimulatedIntersection::~SimulatedIntersection() = default;

frmPreview& SimulatedIntersection::Loaded() {
    if (window_ != nullptr) {
        return *window_;
    }
    // The callback reads onSettingsMenu at click time, so a handler set after the window loads is
    // still used.
    window_ = std::make_unique<frmPreview>(registry_, screen_, tables_, palette_, [this] {
        if (onSettingsMenu) {
            onSettingsMenu();
        }
    });
    if (onLoading) {
        onLoading(window_->form);
    }
    window_->Form_Load();
    // The load puts in the eight-phase assignment; the controller may have configured fewer.
    if (phasesInUse_) {
        window_->ConfigurePreviewPhases(*phasesInUse_);
    }
    ShowControllerState();
    return *window_;
}

void SimulatedIntersection::UnloadWindow() {
    if (window_ == nullptr) {
        return;
    }
    if (onUnloading) {
        onUnloading(window_->form);
    }
    // The records outlive the window, so the next Loaded() restores the same lamps, phases and
    // hidden heads.
    window_.reset();
}

void SimulatedIntersection::ShowControllerState() {
    for (int head = 0; head < frmPreview::kHeadCount; ++head) {
        if (hiddenHeads_[static_cast<std::size_t>(head)]) {
            window_->HidePreviewHead(head);
        }
    }
    // Drawing "O" first darkens every section and hides its arrow, since a matching arrow code
    // leaves its lamp as it was and lamps start lit.
    for (std::int32_t loadSwitch = 0; loadSwitch < kLoadSwitchCount; ++loadSwitch) {
        const std::string& code = lastCodes_[static_cast<std::size_t>(loadSwitch)];
        if (code.empty()) {
            continue;
        }
        // From dark, so that an arrow shows on a dark lamp as it does in a run.
        window_->ShowLampState(loadSwitch, "O");
        window_->ShowLampState(loadSwitch, code);
    }
}

void SimulatedIntersection::ShowLampState(std::int32_t loadSwitch, std::string_view code) {
    frmPreview& window = Loaded();
    // Any other code, or a load switch there is not, changes nothing on the heads.
    if (frmPreview::IsLampUpdate(loadSwitch, code)) {
        // Only accepted codes are stored, which also keeps loadSwitch inside lastCodes_.
        lastCodes_[static_cast<std::size_t>(loadSwitch)] = code;
    }
    window.ShowLampState(loadSwitch, code);
}

void SimulatedIntersection::ConfigurePreviewPhases(std::int32_t phasesInUse) {
    // A count that AssignPreviewHeads rejects leaves the previous assignment and the remembered
    // count as they were, and nothing is repainted.
    if (Loaded().ConfigurePreviewPhases(phasesInUse)) {
        phasesInUse_ = phasesInUse;
        ShowControllerState();
    }
}

void SimulatedIntersection::ShowPreviewHead(std::int32_t head) {
    frmPreview& window = Loaded();
    if (head >= 0 && head < frmPreview::kHeadCount) {
        hiddenHeads_[static_cast<std::size_t>(head)] = false;
    }
    window.ShowPreviewHead(head);
}

void SimulatedIntersection::HidePreviewHead(std::int32_t head) {
    frmPreview& window = Loaded();
    if (head >= 0 && head < frmPreview::kHeadCount) {
        hiddenHeads_[static_cast<std::size_t>(head)] = true;
    }
    window.HidePreviewHead(head);
}

void SimulatedIntersection::ApplyPreviewSettings() {
    Loaded().ApplyPreviewSettings();
    // ArrangeTurnHead sets section visibility by style, which can show again a head the controller
    // hid; replaying the state hides it again and repaints the lamps in the new look.
    ShowControllerState();
}

}  // namespace corvane

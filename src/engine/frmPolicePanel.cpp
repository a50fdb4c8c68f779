#include "engine/frmPolicePanel.h"

namespace corvane {

frmPolicePanel::frmPolicePanel(OperatingModeActions& controller, ScreenSize screen)
    : form("frmPolicePanel", "Police Panel"),
      fraOperatingMode(form, "fraOperatingMode", "Operating Mode"),
      optMode(form, "optMode",
              {"Startup Flash", "Run", "Police Flash", "Program Flash", "4 Way Stop", "Conflict Detected",
               "Railroad Pre-Empt", "Manual Advance"},
              OperatingMode::FourWayStop),
      cmdNext(form, "cmdNext", "Next", false),
      fraLights(form, "fraLights", "Lights"),
      optLights(form, "optLights", {"On", "Off"}, kLightsOn),
      controller_(controller),
      screen_(screen) {
    // Modes the controller enters by itself are shown but cannot be chosen.
    optMode.Option(OperatingMode::StartupFlash).SetEnabled(false);
    optMode.Option(OperatingMode::ProgramFlash).SetEnabled(false);
    optMode.Option(OperatingMode::ConflictDetected).SetEnabled(false);
    optMode.Option(OperatingMode::RailroadPreEmpt).SetVisible(false);
    // The rings have nothing to rest in before the start-up flash is over.
    optMode.Option(OperatingMode::ManualAdvance).SetEnabled(false);
    optMode.SetContainer(&fraOperatingMode);
    cmdNext.SetContainer(&fraOperatingMode);
    optLights.SetContainer(&fraLights);
    for (int i = 0; i < optLights.Count(); ++i) {
        optLights.Option(i).SetGraphical(true);
    }
    LayOut();
    optMode.SetClickHandler([this](int index) { ApplyOperatingMode(index); });
    optLights.SetClickHandler([this](int index) { optLights_Click(index); });
    cmdNext.SetClickHandler([this] { cmdNext_Click(); });
}

void frmPolicePanel::LayOut() {
    // Positions in twips: the mode options in a column, Next beside "Manual Advance", the two
    // light switches in a frame of their own on the right.
    form.Move({0, 0, 5055, 4395});
    fraOperatingMode.Move({120, 60, 3495, 3855});
    for (int i = 0; i < optMode.Count(); ++i) {
        optMode.Option(i).Move({180, 300 + i * 435, 2175, 375});
    }
    cmdNext.Move({2415, optMode.Option(OperatingMode::ManualAdvance).Rect().Top - 15, 960, 405});
    fraLights.Move({3735, 60, 1200, 1695});
    optLights.Option(kLightsOn).Move({180, 300, 840, 555});
    optLights.Option(kLightsOff).Move({180, 975, 840, 555});
}

void frmPolicePanel::EnsureLoaded() {
    if (loaded_) {
        return;
    }
    // Loaded from here on: the mode applied below updates lamps, which ask the panel again.
    loaded_ = true;
    form.AnnounceLoad();
    ApplyOperatingMode(controller_.CurrentStatus());
    optMode.Select(controller_.CurrentStatus());
    CenterForm(form, screen_);
}

void frmPolicePanel::ShowFromMenu() {
    EnsureLoaded();
    form.SetVisible(true);
    CenterForm(form, screen_);
    Form_GotFocus();
}

void frmPolicePanel::Form_GotFocus() {
    optMode.Select(controller_.CurrentStatus());
    CenterForm(form, screen_);
}

void frmPolicePanel::SelectMode(std::int32_t code) {
    EnsureLoaded();
    optMode.Select(code);
}

void frmPolicePanel::ShowControllerState(std::int32_t mode, bool nextMayBePressed) {
    optMode.Option(OperatingMode::ManualAdvance).SetEnabled(mode != OperatingMode::StartupFlash);
    cmdNext.SetEnabled(nextMayBePressed);
}

bool frmPolicePanel::LightsOff() {
    EnsureLoaded();
    return optLights.IsSelected(kLightsOff);
}

bool frmPolicePanel::FourWayStopSelected() {
    EnsureLoaded();
    return optMode.IsSelected(OperatingMode::FourWayStop);
}

void frmPolicePanel::ApplyOperatingMode(std::int32_t code) {
    if ((code == OperatingMode::Run || code == OperatingMode::ManualAdvance) && controller_.TimingRefused()) {
        // The panel goes on showing the flash the controller stays in.
        optMode.ShowSelected(controller_.CurrentStatus());
        return;
    }
    const int selectedBefore = optMode.Selected();
    switch (code) {
        case OperatingMode::StartupFlash:
        case OperatingMode::PoliceFlash:
        case OperatingMode::ProgramFlash:
            controller_.VekStartFlash();
            break;
        case OperatingMode::Run:
            // Leaving Manual Advance the rings go on from the time left they show: starting them
            // again would cut short the green or clearance on the lamps.
            if (controller_.CurrentStatus() != OperatingMode::ManualAdvance) {
                controller_.StartRun();
            }
            break;
        case OperatingMode::FourWayStop:
        case OperatingMode::ConflictDetected:
        case OperatingMode::RailroadPreEmpt:
            // The flash's start darkens every head itself; the lights-out's all-off message ahead
            // of it would blink the followed heads dark on the relay board.
            controller_.AllRed();
            controller_.VekStartFlash();
            break;
        case OperatingMode::ManualAdvance: {
            const std::int32_t present = controller_.CurrentStatus();
            if (present == OperatingMode::StartupFlash ||
                (present >= OperatingMode::PoliceFlash && present <= OperatingMode::RailroadPreEmpt)) {
                controller_.VekEndFlash();
            }
            break;
        }
        default:
            break;
    }
    controller_.SetCurrentStatus(code);
    // Applying a mode may select another on the way (ending a flash selects "Run"); the panel
    // shows the mode the controller ends in.
    if (optMode.Selected() != selectedBefore) {
        optMode.ShowSelected(code);
    }
}

void frmPolicePanel::optLights_Click(int index) {
    if (index == kLightsOff) {
        controller_.VekLightsOut();
        return;
    }
    const std::int32_t status = controller_.CurrentStatus();
    if (status == OperatingMode::Run || status == OperatingMode::ManualAdvance) {
        controller_.AllRed();
        controller_.ApplyInterval(controller_.Ring(0).Phase, controller_.Ring(0).Interval);
        controller_.ApplyInterval(controller_.Ring(1).Phase, controller_.Ring(1).Interval);
    } else {
        // Every other mode flashes: the heads flash again at once, not dark until a mode change.
        controller_.VekResumeFlash();
    }
}

bool frmPolicePanel::ClickMode(int index) {
    EnsureLoaded();
    return optMode.Click(index);
}

bool frmPolicePanel::ClickLights(int index) {
    EnsureLoaded();
    return optLights.Click(index);
}

bool frmPolicePanel::ClickNext() {
    if (!cmdNext.CanClick()) {
        return false;
    }
    cmdNext.Click();
    return true;
}

void frmPolicePanel::cmdNext_Click() {
    controller_.ManualAdvanceStep();
}

}  // namespace corvane

/*
 * Assembles the program. The constructor builds the simulated intersection, the start-up loader
 * and Timer1, and registers each operator window by name with a factory; frmPreview is the
 * exception and is loaded and unloaded by the intersection, which acts as its host. Start enables
 * the timer. Each tick runs one loading step, and once the loader finishes the timer stops and the
 * controller window is created and loaded. Open, Close, GotFocus and FindForm find windows by
 * name. Factory-made windows exist from their first Open until Close, and the police panel is
 * treated as part of the controller window.
 */
#include "program/CorvaneProgram.h"

#include "preview/frmPreviewSettings.h"
#include "windows/frmAbout.h"
#include "windows/frmConflictLog.h"
#include "windows/frmSerialPort.h"
#include "windows/frmSetup.h"
#include "windows/frmTiming.h"

namespace corvane {
namespace {

constexpr std::string_view kPolicePanel = "frmPolicePanel";

}  // namespace

// The intersection is built from the parameter `services` rather than services_, because it is
// declared, and so built, before services_.
CorvaneProgram::CorvaneProgram(const ControllerServices& services)
    : intersection(services.registry, services.screen, preview, palette),
      services_(services),
      loader_(services.registry, tables, preview, palette),
      Timer1(services.timers, "Timer1", StartupLoader::kTimer1IntervalMs, [this] { Timer1_Timer(); }) {
    windows_.push_back({"frmAbout", [this] { return std::make_unique<frmAbout>(services_.screen); }, nullptr});
    windows_.push_back({"frmTiming",
                        [this] {
                            return std::make_unique<frmTiming>(services_.registry, services_.messages, services_.screen,
                                                               loader_);
                        },
                        nullptr});
    windows_.push_back({"frmSerialPort",
                        [this] { return std::make_unique<frmSerialPort>(services_.registry, services_.screen); },
                        nullptr});
    windows_.push_back({"frmSetup",
                        [this] {
                            // The factory reads main_->display, which exists only after loading;
                            // Open refuses while main_ is null, so the factory never runs before
                            // then.
                            return std::make_unique<frmSetup>(services_.registry, services_.screen, tables,
                                                              main_->display, intersection);
                        },
                        nullptr});
    windows_.push_back({"frmConflictLog",
                        [this] {
                            return std::make_unique<frmConflictLog>(services_.conflictLog, services_.messages,
                                                                    services_.screen);
                        },
                        nullptr});
    // The intersection's own loads and unloads, including one set off by a lamp update, reach the
    // same listeners as the windows opened here.
    intersection.onLoading = [this](Form& form) { TellLoading(form); };
    intersection.onUnloading = [this](Form& form) { TellUnloading(form); };
    // The menu goes through Open, so it gets the same checks and reuse of a loaded window as any
    // other menu item.
    intersection.onSettingsMenu = [this] { Open("frmPreviewSettings"); };
    windows_.push_back({"frmPreview", nullptr, nullptr, &intersection});
    windows_.push_back({"frmPreviewSettings",
                        [this] {
                            return std::make_unique<frmPreviewSettings>(
                                services_.registry, services_.screen, palette, preview,
                                [this] { intersection.ApplyPreviewSettings(); },
                                [this] {
                                    // Null while the intersection window is not loaded; a loaded
                                    // but hidden one also sends the focus to the controller
                                    // window.
                                    const frmPreview* shown = intersection.Window();
                                    if (shown != nullptr && shown->form.Visible()) {
                                        GotFocus(shown->form.Name());
                                    } else {
                                        main_->Form_GotFocus();
                                    }
                                });
                        },
                        nullptr});
}

CorvaneProgram::~CorvaneProgram() = default;

void CorvaneProgram::TellLoading(Form& form) {
    for (const auto& listener : onFormLoading) {
        listener(form);
    }
}

void CorvaneProgram::TellUnloading(Form& form) {
    for (const auto& listener : onFormUnloading) {
        listener(form);
    }
}

void CorvaneProgram::Start() {
    Timer1.SetEnabled(true);
}

void CorvaneProgram::Timer1_Timer() {
    loader_.Timer1Tick();
    for (const auto& listener : onLoaderTick) {
        listener();
    }
    if (!loader_.Finished()) {
        return;
    }
    // The timer is disabled before the controller window is made, so no further tick can run
    // another step or build a second one.
    Timer1.SetEnabled(false);
    main_ = std::make_unique<frmMain>(services_, tables, intersection);
    // The created listeners run before Form_Load so they see the whole load; the loaded listeners
    // run after it.
    for (const auto& listener : onMainWindowCreated) {
        listener(*main_);
    }
    main_->Form_Load();
    for (const auto& listener : onMainWindowLoaded) {
        listener(*main_);
    }
}

OperatorWindow* CorvaneProgram::LoadedWindow(WindowSlot& slot) {
    return slot.host != nullptr ? slot.host->LoadedWindow() : slot.window.get();
}

CorvaneProgram::WindowSlot* CorvaneProgram::FindSlot(std::string_view name) {
    for (WindowSlot& slot : windows_) {
        if (slot.name == name) {
            return &slot;
        }
    }
    return nullptr;
}

bool CorvaneProgram::Open(std::string_view name) {
    // Nothing opens before the loading steps finish or while the controller window is hidden.
    if (main_ == nullptr || !main_->display.form.Visible()) {
        return false;
    }
    if (name == kPolicePanel) {
        main_->MenuPolicePanel();
        return true;
    }
    WindowSlot* slot = FindSlot(name);
    if (slot == nullptr) {
        return false;
    }
    if (slot->host != nullptr) {
        slot->host->LoadWindow();
    } else if (slot->window == nullptr) {
        // Made and loaded only when not already loaded; a loaded window is reused with its state,
        // and the listeners hear of the load before Form_Load runs.
        slot->window = slot->make();
        TellLoading(slot->window->Window());
        slot->window->Form_Load();
    }
    OperatorWindow& window = *LoadedWindow(*slot);
    // The show and the focus call happen on every Open, including for a window that was already
    // loaded.
    window.Window().SetVisible(true);
    window.Form_GotFocus();
    return true;
}

bool CorvaneProgram::Close(std::string_view name) {
    if (main_ != nullptr && name == kPolicePanel) {
        // The panel stays loaded for the life of the program: the controller reads its switches.
        main_->policePanel.form.SetVisible(false);
        return true;
    }
    WindowSlot* slot = FindSlot(name);
    OperatorWindow* window = slot != nullptr ? LoadedWindow(*slot) : nullptr;
    if (window == nullptr) {
        return false;
    }
    // Hidden before it is unloaded; the listeners hear of the unload while the window still
    // exists, and only then is it destroyed.
    window->Window().SetVisible(false);
    if (slot->host != nullptr) {
        slot->host->UnloadWindow();  // which tells the listeners
    } else {
        TellUnloading(window->Window());
        slot->window.reset();
    }
    return true;
}

void CorvaneProgram::GotFocus(std::string_view name) {
    if (main_ != nullptr && name == kPolicePanel) {
        main_->policePanel.Form_GotFocus();
    } else if (WindowSlot* slot = FindSlot(name); slot != nullptr && LoadedWindow(*slot) != nullptr) {
        LoadedWindow(*slot)->Form_GotFocus();
    }
}

bool CorvaneProgram::HasWindow(std::string_view name) {
    // Unlike Open, this does not depend on the controller window existing.
    return name == kPolicePanel || FindSlot(name) != nullptr;
}

Form* CorvaneProgram::FindForm(std::string_view name) {
    // The controller window is matched by its own form's name, since it has no slot.
    if (main_ != nullptr && name == main_->display.form.Name()) {
        return &main_->display.form;
    }
    if (main_ != nullptr && name == kPolicePanel) {
        return &main_->policePanel.form;
    }
    OperatorWindow* window = Window(name);
    return window != nullptr ? &window->Window() : nullptr;
}

OperatorWindow* CorvaneProgram::Window(std::string_view name) {
    WindowSlot* slot = FindSlot(name);
    return slot != nullptr ? LoadedWindow(*slot) : nullptr;
}

}  // namespace corvane

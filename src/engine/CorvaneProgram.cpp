/*
 * The program drives the start-up loader from Timer1 until it finishes, then creates, announces
 * and loads the controller window exactly once.
 */
#include "engine/CorvaneProgram.h"

namespace corvane {

CorvaneProgram::CorvaneProgram(const ControllerServices& services)
    : services_(services),
      loader_(services.registry, tables, preview, palette),
      Timer1(services.timers, "Timer1", StartupLoader::kTimer1IntervalMs, [this] { Timer1_Timer(); }) {}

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
    // Disabled before the window is made, so no further loading tick follows.
    Timer1.SetEnabled(false);
    main_ = std::make_unique<frmMain>(services_, tables);
    for (const auto& listener : onMainWindowCreated) {
        listener(*main_);
    }
    // Created listeners run before Form_Load and loaded listeners after it.
    main_->Form_Load();
    for (const auto& listener : onMainWindowLoaded) {
        listener(*main_);
    }
}

}  // namespace corvane

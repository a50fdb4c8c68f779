/*
 * Advances the splash loader by 5 on each enabled tick: the first steps ensure each timing program
 * exists, then fixed steps build the palette, fill missing settings, and load the settings and the
 * programming, and step 100 stops the timer.
 */
#include "engine/StartupLoader.h"

#include "engine/LoadTables.h"
#include "settings/LoaderSteps.h"
#include "settings/SettingsSchema.h"

namespace corvane {

void StartupLoader::Timer1Tick() {
    if (!timer1Enabled_) {
        return;
    }
    // Progress takes the step before the increment, so the bar trails the status line by one tick.
    progressBar1_ = loadStep_;
    loadStep_ += 5;
    // The programs come first: creating program 0 creates the configuration key that the
    // missing-values step writes into.
    constexpr std::int32_t kLastProgramStep = 5 * kProgramCount;
    if (loadStep_ <= kLastProgramStep) {
        // Steps 5, 10, 15 map to programs 0, 1, 2; for example, step 15 gives 15 / 5 - 1 = 2.
        const int program = loadStep_ / 5 - 1;
        lblStatus_ = "Checking Program " + std::to_string(program);
        EnsureProgram(registry_, program);
        return;
    }
    switch (loadStep_) {
        case 70:
            lblStatus_ = "Building Color Pallette";
            BuildColorPalette(palette_);
            break;
        case 80:
            lblStatus_ = "Checking for missing Registry values";
            preview_.PreviewHeads[0].TurnStyle = CheckMissingValues(registry_);
            break;
        case 90:
            lblStatus_ = "Loading Registry into memory";
            LoadSettings(registry_, tables_);
            lblStatus_ = "Loading Programming into memory";
            LoadProgramming();
            break;
        case 100:
            timer1Enabled_ = false;
            break;
        // A step with no case only moves the progress bar on.
        default:
            break;
    }
}

void StartupLoader::LoadProgramming() {
    corvane::LoadProgramming(registry_, tables_);
}

}  // namespace corvane

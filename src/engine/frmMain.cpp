/*
 * Runs the main window's controller: its load, its timer ticks, the start-up decision and the
 * time-of-day program changes. Each timer's tick is wrapped by CheckedTick, so a settings store
 * that fails during the tick is turned into flashing right after it. Lamp paints go through
 * pendingLamps_, whose end-of-moment callback shows each switch's final indication under a single
 * store read group. Status and program changes reach the police panel and an optional observer
 * through change hooks set in the constructor. Form_Load lays out the window, creates the programs
 * and starts the timers.
 */
#include "engine/frmMain.h"

#include <cstdio>

#include "engine/LoadTables.h"
#include "engine/ProgramSelection.h"
#include "field/RelayProtocol.h"
#include "platform/ProgramInfo.h"
#include "settings/LoaderSteps.h"
#include "settings/SettingsAccess.h"
#include "settings/SettingsSchema.h"

namespace corvane {
namespace {

// "SAT 01 JAN 2005"
std::string StatusDate(const LocalDateTime& now) {
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[32];
    // Weekday 0 picks Sun, and Month 1 to 12 picks index 0 to 11: for example, Month 1 gives (1 +
    // 11) % 12 = 0, Jan. snprintf truncates to the buffer.
    std::snprintf(text, sizeof text, "%s %02d %s %04d", kDays[now.Weekday % 7], now.Day, kMonths[(now.Month + 11) % 12],
                  now.Year);
    return UpperCase(text);
}

// "09:05:03"
std::string StatusTime(const LocalDateTime& now) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", now.Hour, now.Minute, now.Second);
    return text;
}

}  // namespace

// Members are built in their order of declaration: display comes before relay, so
// display.COMPortTXLED exists when relay is handed it, and pendingLamps_ comes last.
frmMain::frmMain(const ControllerServices& services, ControllerTables& tables, IntersectionPreview& preview)
    : policePanel(*this, services.screen),
      TimerTimeOfDay(services.timers, "TimerTimeOfDay", kTimeOfDayIntervalMs,
                     CheckedTick(&frmMain::TimerTimeOfDay_Timer)),
      TimerFlash(services.timers, "TimerFlash", kFlashIntervalMs, CheckedTick(&frmMain::TimerFlash_Timer)),
      TimerFastFlash(services.timers, "TimerFastFlash", kFastFlashIntervalMs,
                     CheckedTick(&frmMain::TimerFastFlash_Timer)),
      TimerConflict(services.timers, "TimerConflict", kConflictIntervalMs, CheckedTick(&frmMain::TimerConflict_Timer)),
      TimerStartup(services.timers, "TimerStartup", kStartupIntervalMs, CheckedTick(&frmMain::TimerStartup_Timer)),
      relay(services.registry, services.serialLine, services.messages, display.COMPortTXLED, services.timers),
      registry_(services.registry),
      tables_(tables),
      clock_(services.clock),
      preview_(preview),
      screen_(services.screen),
      messages_(services.messages),
      conflictLog_(services.conflictLog),
      pendingLamps_(services.timers, [this](const std::vector<PendingLamps::Indication>& moment) {
          // One look at the store for the moment: each indication reads the relay's assignment.
          const basINIRegistry::ReadGroup oneLook(registry_);
          for (const auto& [loadSwitch, shown] : moment) {
              ShowIndication(loadSwitch, shown);
          }
      }) {
    // Each status change first refreshes the panel's Manual Advance option and Next button, then
    // tells the observer, if one is set.
    lCurrentStatus.OnChange([this](std::int32_t code) {
        policePanel.ShowControllerState(code, NextMayBePressed());
        if (observer_) {
            observer_->StatusChanged(code);
        }
    });
    lCurrentProgram.OnChange([this](std::int32_t program) {
        if (observer_) {
            observer_->ProgramChanged(program);
        }
    });
    // Each call button reports its own load switch index to cmdCall_Click.
    for (int i = 0; i < kLoadSwitchCount; ++i) {
        display.cmdCall[i].SetClickHandler([this, i] { cmdCall_Click(i); });
    }
}

void frmMain::Form_Load() {
    display.form.AnnounceLoad();
    // The relay queue exists with the window; the fast flasher and the relay drain run from now.
    TimerFastFlash.SetEnabled(true);
    relay.TimerCOMPort.SetEnabled(true);
    relay.OpenRelayPort();
    // The all-off message is queued before any head is painted, so the relay board starts with
    // every terminal off.
    relay.Enqueue(std::string(kRelayAllOff));
    // Every program is created in the store before the tables below read from it.
    for (int program = 0; program < kProgramCount; ++program) {
        EnsureProgram(registry_, program);
    }
    VekLightsOut();
    SyncPreviewPhases();
    InitLoadSwitches(tables_, registry_);
    // Ring slots 0 and 1 are rings 1 and 2, and each reads its own RingOrder setting.
    tables_.Rings[0].Ring = 1;
    tables_.Rings[1].Ring = 2;
    tables_.Rings[0].Order = ReadAllowedSetting(registry_, Setting::RingOrder, 1).ToLong();
    tables_.Rings[1].Order = ReadAllowedSetting(registry_, Setting::RingOrder, 2).ToLong();
    display.LayoutStatusWindow();
    // For the four pedestrian load switches, an auto-included ped hides its call button and LED;
    // any other ped shows its LED lit.
    for (int ped = 0; ped < 4; ++ped) {
        const std::int32_t index = kFirstPedLoadSwitch + ped;
        const bool autoInclude = IsTrue(tables_.Peds[static_cast<std::size_t>(ped)].AutoInclude);
        display.cmdCall[index].SetVisible(!autoInclude);
        display.LEDCall[index].SetVisible(!autoInclude);
        if (!autoInclude) {
            display.LEDCall[index].SetLit(true);
        }
    }
    CenterForm(display.form, screen_);
    display.form.SetVisible(true);
    display.LayoutLoadSwitches(1650, 3000, tables_);
    TimerStartup.SetEnabled(true);
    VekStartFlash();
    TimerConflict.SetEnabled(true);
    TimerFlash.SetEnabled(true);
    TimerTimeOfDay.SetEnabled(true);
    // The status is set before the panel is selected, because the panel's first load applies
    // whatever status the controller reports.
    lCurrentStatus = OperatingMode::StartupFlash;
    policePanel.SelectMode(OperatingMode::StartupFlash);
    SyncPreviewPhases();
    display.ApplyPhasesInUse(ReadSetting(registry_, Setting::PhasesInUse).ToLong(), preview_);
    CenterForm(display.form, screen_);
}

void frmMain::Form_GotFocus() {
    CenterForm(display.form, screen_);
}

void frmMain::Form_Unload() {
    // Dropping the moment's paints keeps them from reaching the relay line after it is shut down.
    pendingLamps_.Discard();
    relay.ShutDown();
    display.form.SetVisible(false);
}

void frmMain::MenuPolicePanel() {
    policePanel.ShowFromMenu();
}

void frmMain::SyncPreviewPhases() {
    preview_.ConfigurePreviewPhases(ReadSetting(registry_, Setting::PhasesInUse).ToLong());
}

void frmMain::TimerTimeOfDay_Timer() {
    const LocalDateTime now = clock_.Now();
    // The clock rows change once a second; the other nine ticks would only format them again.
    if (now != lastClockShown_) {
        lastClockShown_ = now;
        display.lblDate.SetCaption(" " + StatusDate(now));
        display.lblTime.SetCaption(StatusTime(now) + "  ");
    }
    display.lblStatus.SetCaption(" " + UpperCase(VekGetStatusName(lCurrentStatus)));
    display.lblCurrentProgram.SetCaption(std::to_string(lCurrentProgram) + "  ");
    // A store that failed since the last tick is timed from no more.
    FlashOnStoreFailure();
    // During the start-up flash only the captions are refreshed; TimerStartup_Timer ends that
    // mode.
    if (lCurrentStatus == OperatingMode::StartupFlash) {
        return;
    }
    // The conflict monitor ticks only in Run.
    TimerConflict.SetEnabled(lCurrentStatus == OperatingMode::Run);
    // The schedule's program is worked out on every tick, but here only Program Flash switches to
    // it.
    lNextProgram = SelectProgramByTime();
    if (lCurrentStatus == OperatingMode::ProgramFlash) {
        ApplyTimeOfDayProgram();
    }
    // Manual Advance times the clearances; its rings rest in their greens.
    if (lCurrentStatus == OperatingMode::Run || lCurrentStatus == OperatingMode::ManualAdvance) {
        SequencerTick();
    }
}

void frmMain::TimerStartup_Timer() {
    // The timer disables itself, so the start-up decision is made once.
    TimerStartup.SetEnabled(false);
    // A run the operator started meanwhile goes on: starting it again would cut short the green or
    // yellow it shows. The schedule's program takes over at the end of its cycle, as in any run.
    if (lCurrentStatus == OperatingMode::Run) {
        return;
    }
    lCurrentProgram = SelectProgramByTime();
    const SettingDefinition& flash = Definition(Setting::Flash);
    const std::string programKey = KeyPathOf(flash, lCurrentProgram);
    const basINIRegistry::ReadGroup oneLook(registry_);
    // A program without a flash setting leaves the choice to the operator.
    if (!registry_.RegValueExists(HKEY_LOCAL_MACHINE, programKey, flash.name)) {
        return;
    }
    // A stored Flash of 0 starts a run; any other value, for example 1, puts the controller in
    // Program Flash.
    const bool runs = registry_.GetRegValue(HKEY_LOCAL_MACHINE, programKey, flash.name).ToDouble() == 0;
    // A flash setting that could not be read starts nothing: the store's failure flash follows.
    if (registry_.StoreDamaged()) {
        return;
    }
    if (runs) {
        AllRed();
        StartRun();
        lCurrentStatus = OperatingMode::Run;
    } else {
        lCurrentStatus = OperatingMode::ProgramFlash;
    }
    policePanel.SelectMode(lCurrentStatus);
}

std::function<void()> frmMain::CheckedTick(void (frmMain::*tick)()) {
    // The returned function captures this, and each call runs the tick and then checks the store.
    return [this, tick] {
        (this->*tick)();
        FlashOnStoreFailure();
    };
}

// Returns true, after warning the operator, only when the store is damaged; the caller then leaves
// the controller flashing.
bool frmMain::TimingRefused() {
    if (!registry_.StoreDamaged()) {
        return false;
    }
    messages_.ShowMessage(kProgramTitle,
                          std::string("Run and Manual Advance are refused: the settings store failed, and no interval "
                                      "is timed from a store that failed. The controller flashes until the program is "
                                      "started again.\r\n\r\n") +
                              basINIRegistry::kDamagedStoreRecovery,
                          MessageIcon::Warning);
    return true;
}

std::int32_t frmMain::SelectProgramByTime() {
    const LocalDateTime now = clock_.Now();
    display.lblCurrentProgram.SetVisible(true);
    // Weekday serves as the day index from Sunday as 0. For example, Tuesday 07:30 is 2 * 1440 +
    // 450 = 3330.
    return ProgramForMinuteOfWeek(tables_.Programs, MinuteOfWeek({now.Hour, now.Minute, now.Second}, now.Weekday));
}

void frmMain::ApplyTimeOfDayProgram() {
    // Nothing happens unless the schedule's program differs. A run program ends the flash when the
    // store is sound, while a flash program just becomes current and the flash goes on.
    if (lNextProgram == lCurrentProgram) {
        return;
    }
    lCurrentProgram = lNextProgram;
    const bool runs = ReadProgramSetting(registry_, Setting::Flash, lCurrentProgram).ToDouble() == 0;
    if (runs && !registry_.StoreDamaged()) {
        lCurrentStatus = OperatingMode::Run;
        policePanel.SelectMode(OperatingMode::Run);
        VekEndFlash();
    }
}

}  // namespace corvane

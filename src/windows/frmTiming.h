#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "controls/CheckBox.h"
#include "controls/Control.h"
#include "controls/Form.h"
#include "controls/IndexedControls.h"
#include "controls/OperatorWindow.h"
#include "controls/OptionGroup.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "engine/StartupLoader.h"
#include "engine/modFunctions.h"
#include "platform/MessageSink.h"
#include "settings/basINIRegistry.h"

// The Programming window: edits timing programs 1 to 12, one tab each. It shows a program
// straight from the store and writes it straight back, keeping no copy of its own: the start
// time, the days, whether it flashes, and for each of the eight phases the entered interval
// lengths with the computed greens, phase totals and ring totals beside them.
//
// Saving writes the whole program or nothing, and refuses while an entry field is empty. "Save"
// also refreshes the controller's schedule and hides the window; leaving a tab only saves the
// program left, so the schedule learns of its start time and days at the next "Save".

namespace corvane {

class frmTiming final : public OperatorWindow {
public:
    static constexpr int kProgramTabs = 12;
    // The options of `optCycleMode`.
    static constexpr int kActiveCycle = 0;
    static constexpr int kFlashing = 1;

    frmTiming(basINIRegistry& registry, MessageSink& messages, ScreenSize screen, StartupLoader& loader);

    Form& Window() override { return form; }
    void Form_Load() override;
    void Form_GotFocus() override;

    // Shows program `n` (1 to 12), first creating it with its defaults when it is missing.
    void LoadProgram(int n);
    // Writes the window's values as program `n`, all of them or, when a write fails, none (the
    // store's message is shown once). False, with nothing written, also while an entry field is
    // empty: one message names the field, and the cursor goes into it.
    bool SaveProgram(int n);

    // The chained recalculation of phase `m`'s computed fields; each runs the next.
    void UpdateMinimumGreen(int m);
    void UpdateMaximumGreen(int m);
    void UpdatePhaseTotal(int m);
    void UpdateRingTotal(int m);

    // The check made when the operator leaves an entry field: a refused entry shows its message,
    // is emptied and gets the cursor back. An empty field is not checked.
    void ValidateEntry(TextBox& field, std::int32_t minimum, std::int32_t maximum);

    Form form;
    TabStrip TabStrip1;
    Frame fraTiming;

    TextBox txtStartHours;
    Label lblStartColon;
    TextBox txtStartMinutes;
    Frame fraCycleMode;
    OptionGroup optCycleMode;
    OptionButton& optActiveCycle;
    OptionButton& optFlashing;
    CheckBox chkSunday;
    CheckBox chkMonday;
    CheckBox chkTuesday;
    CheckBox chkWednesday;
    CheckBox chkThursday;
    CheckBox chkFriday;
    CheckBox chkSaturday;
    CommandButton cmdAllDays;
    CommandButton cmdClearDays;
    // The number of the program on display.
    Label lblCurrentProgram;

    IndexedControls<Label> lblPhaseHeading;  // 1 to 8
    IndexedControls<Label> lblRowCaption;    // 1 to 9, top to bottom
    IndexedControls<TextBox> txtPedInterval;
    IndexedControls<TextBox> txtPedClearance;
    IndexedControls<TextBox> txtMinimumGreen;
    IndexedControls<TextBox> txtExtendedGreen;
    IndexedControls<TextBox> txtMaximumGreen;
    IndexedControls<TextBox> txtYellowInterval;
    IndexedControls<TextBox> txtRedOverlap;
    IndexedControls<TextBox> txtPhaseTotal;
    IndexedControls<TextBox> txtRingTotal;  // 1 and 2

    Label lblRingTimesUnequal;
    CommandButton cmdCopyRing;
    CommandButton cmdSaveProgram;
    Picture picSignal;

private:
    // An entered row of the grid: the interval it stores, and its name in messages.
    struct EntryRow {
        IndexedControls<TextBox>& boxes;
        int interval;
        const char* caption;
    };

    void LayOut();
    void Connect();
    std::array<EntryRow, 5> EntryRows();
    // The grid's rows of phase boxes, top to bottom.
    std::array<IndexedControls<TextBox>*, 8> PhaseRows();
    // The pedestrian clearance of a left-turn (odd) phase: hidden, and always "0".
    bool IsLeftTurnClearance(const EntryRow& row, int m) const;
    // The day boxes in the order of their bits, Sunday (1) to Saturday (64).
    std::array<CheckBox*, 7> DayBoxes();
    int CurrentProgram() const;
    // Refuses a save while an entry field is empty: one message naming the first such field.
    bool EntriesComplete();
    void ShowRingTimesUnequal();

    void TabStrip1_Click();
    void cmdSaveProgram_Click();
    void cmdCopyRing_Click();
    void SetAllDays(bool ticked);

    basINIRegistry& registry_;
    MessageSink& messages_;
    ScreenSize screen_;
    StartupLoader& loader_;
};

}  // namespace corvane

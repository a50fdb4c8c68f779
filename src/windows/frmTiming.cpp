/*
 * Edits one of twelve timing programs at a time: the start time, active cycle or flashing, the
 * days of the week, and five entered interval lengths for each of eight phases in two rings.
 * LoadProgram reads a program inside one read group and fills the fields. Each entry then drives a
 * chain of computed rows: minimum green, maximum green, phase total, ring total and the
 * unequal-rings warning. Changing tabs saves the program being left before loading the next, and a
 * refused Save keeps it on screen. The Save button stores the program in one transaction, has the
 * startup loader reload programming, then hides the window.
 */
#include "windows/frmTiming.h"

#include <cstdio>
#include <initializer_list>

#include "platform/ProgramInfo.h"
#include "settings/LoaderSteps.h"
#include "settings/SettingsAccess.h"
#include "windows/EntryCheck.h"

namespace corvane {
namespace {

// The upper bound for every interval entry field, checked when the field loses focus.
constexpr std::int32_t kMaximumLength = 9999;
constexpr std::int32_t kLastHour = 23;
constexpr std::int32_t kLastMinute = 59;

// Row captions, top to bottom; the two computed greens between the entered rows go without one.
constexpr const char* kRowCaptions[] = {"Pedestrian Interval", "Pedestrian Clearance", "Minimum Green",
                                        "Extended Green",      "Maximum Green",        "Yellow Interval",
                                        "Red Overlap",         "Phase Total",          "Ring Total"};
// One-based positions in kRowCaptions and grid rows; LayOut hides the captions of rows 4 and 5 and
// places the ring totals on row 9.
constexpr int kExtendedGreenRow = 4;
constexpr int kMaximumGreenRow = 5;
constexpr int kRingTotalRow = 9;

// The grid, in twips inside the frame: a caption column, then eight phase columns with a wider
// gap between the rings; one row of text boxes every kRowStep.
constexpr std::int32_t kCaptionLeft = 120;
constexpr std::int32_t kGridLeft = 2100;
constexpr std::int32_t kColumnStep = 720;
constexpr std::int32_t kRingGap = 120;
constexpr std::int32_t kBoxWidth = 660;
constexpr std::int32_t kHeadingTop = 780;
constexpr std::int32_t kGridTop = 1080;
constexpr std::int32_t kRowStep = 345;
constexpr std::int32_t kBoxHeight = 315;

// Phases 5 to 8 are shifted by the ring gap: phase 1 is at 2100, phase 4 at 2100 + 3*720 = 4260,
// and phase 5 at 2100 + 4*720 + 120 = 5100.
std::int32_t ColumnLeft(int phase) {
    return kGridLeft + (phase - 1) * kColumnStep + (phase > 4 ? kRingGap : 0);
}

// Row 1 is at 1080 and row 9 (ring totals) at 1080 + 8*345 = 3840.
std::int32_t RowTop(int row) {
    return kGridTop + (row - 1) * kRowStep;
}

int RingOf(int phase) {
    return phase <= 4 ? 1 : 2;
}

// The sum of the fields' values as plain decimal text. Summed wide: values stored from outside
// may lie far beyond what the fields accept.
std::string SumOf(std::initializer_list<const TextBox*> fields) {
    // Summed as 64-bit, so large stored values cannot overflow before becoming text.
    std::int64_t sum = 0;
    for (const TextBox* field : fields) {
        sum += EntryValue(field->Text());
    }
    return std::to_string(sum);
}

// Pads minutes to two digits, so 5 shows as "05"; 12 bytes hold any int with its sign.
std::string TwoDigits(int n) {
    char text[12];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

}  // namespace

// Only names and captions the controls here; LayOut then positions them and Connect attaches the
// handlers.
frmTiming::frmTiming(basINIRegistry& registry, MessageSink& messages, ScreenSize screen, StartupLoader& loader)
    : form("frmTiming", "Programming"),
      TabStrip1(form, "TabStrip1",
                {"PROG 1", "PROG 2", "PROG 3", "PROG 4", "PROG 5", "PROG 6", "PROG 7", "PROG 8", "PROG 9", "PROG 10",
                 "PROG 11", "PROG 12"}),
      fraTiming(form, "fraTiming"),
      txtStartHours(form, "txtStartHours"),
      lblStartColon(form, "lblStartColon", ":"),
      txtStartMinutes(form, "txtStartMinutes"),
      fraCycleMode(form, "fraCycleMode"),
      optCycleMode(form, {{"optActiveCycle", "Active Cycle"}, {"optFlashing", "Flashing"}}),
      optActiveCycle(optCycleMode.Option(kActiveCycle)),
      optFlashing(optCycleMode.Option(kFlashing)),
      chkSunday(form, "chkSunday", "Sun"),
      chkMonday(form, "chkMonday", "Mon"),
      chkTuesday(form, "chkTuesday", "Tue"),
      chkWednesday(form, "chkWednesday", "Wed"),
      chkThursday(form, "chkThursday", "Thu"),
      chkFriday(form, "chkFriday", "Fri"),
      chkSaturday(form, "chkSaturday", "Sat"),
      cmdAllDays(form, "cmdAllDays", "All Days"),
      cmdClearDays(form, "cmdClearDays", "Clear Days"),
      lblCurrentProgram(form, "lblCurrentProgram", "", false),
      lblPhaseHeading(form, "lblPhaseHeading", IndexRange{1, kPhaseCount}),
      lblRowCaption(form, "lblRowCaption", IndexRange{1, static_cast<int>(std::size(kRowCaptions))}),
      txtPedInterval(form, "txtPedInterval", IndexRange{1, kPhaseCount}, "0"),
      txtPedClearance(form, "txtPedClearance", IndexRange{1, kPhaseCount}, "0"),
      txtMinimumGreen(form, "txtMinimumGreen", IndexRange{1, kPhaseCount}, "0"),
      txtExtendedGreen(form, "txtExtendedGreen", IndexRange{1, kPhaseCount}, "0"),
      txtMaximumGreen(form, "txtMaximumGreen", IndexRange{1, kPhaseCount}, "0"),
      txtYellowInterval(form, "txtYellowInterval", IndexRange{1, kPhaseCount}, "0"),
      txtRedOverlap(form, "txtRedOverlap", IndexRange{1, kPhaseCount}, "0"),
      txtPhaseTotal(form, "txtPhaseTotal", IndexRange{1, kPhaseCount}, "0"),
      txtRingTotal(form, "txtRingTotal", IndexRange{1, 2}, "0"),
      lblRingTimesUnequal(form, "lblRingTimesUnequal", "RING TIMES ARE NOT EQUAL", false),
      cmdCopyRing(form, "cmdCopyRing", "Copy"),
      cmdSaveProgram(form, "cmdSaveProgram", "Save"),
      picSignal(form, "picSignal"),
      registry_(registry),
      messages_(messages),
      screen_(screen),
      loader_(loader) {
    LayOut();
    Connect();
}

void frmTiming::LayOut() {
    form.Move({0, 0, 9840, 5865});
    TabStrip1.Move({60, 60, 9600, 5160});
    // The editing controls lie on the tab strip's page, below its tabs.
    fraTiming.SetBordered(false);
    fraTiming.Move({120, 420, 9480, 4680});
    // Every control still without a container goes onto the page frame, apart from the tab strip
    // and the frame itself; controls given a container later in LayOut leave it again.
    for (Control* control : form.Controls()) {
        if (control != &TabStrip1 && control != &fraTiming && control->Container() == nullptr) {
            control->SetContainer(&fraTiming);
        }
    }

    // Header line: the start time, the kind of cycle, the days.
    const Font large{"Courier", 24, false};
    txtStartHours.SetFont(large);
    txtStartHours.SetAlignment(Alignment::Right);
    txtStartHours.Move({120, 60, 840, 600});
    lblStartColon.SetFont(large);
    lblStartColon.SetAlignment(Alignment::Centre);
    lblStartColon.Move({990, 60, 240, 600});
    txtStartMinutes.SetFont(large);
    txtStartMinutes.Move({1260, 60, 840, 600});
    fraCycleMode.SetBordered(false);
    fraCycleMode.Move({2400, 60, 1500, 600});
    // Moves the two options out of fraTiming, where the loop above put them, so their coordinates
    // below are inside fraCycleMode.
    optCycleMode.SetContainer(&fraCycleMode);
    optActiveCycle.Move({0, 0, 1500, 285});
    optFlashing.Move({0, 315, 1500, 285});
    const std::array<CheckBox*, 7> days = DayBoxes();
    for (std::size_t day = 0; day < days.size(); ++day) {
        // Sunday is at 4080 and Saturday at 4080 + 6*750 = 8580, ending at 9285 inside the
        // 9480-wide frame.
        days[day]->Move({4080 + static_cast<std::int32_t>(day) * 750, 60, 705, 285});
    }
    cmdAllDays.Move({4080, 360, 1455, 330});
    cmdClearDays.Move({5580, 360, 1455, 330});
    lblCurrentProgram.Move({7200, 360, 1200, 285});

    // The grid.
    for (int m = 1; m <= kPhaseCount; ++m) {
        lblPhaseHeading[m].SetCaption(std::to_string(m));
        lblPhaseHeading[m].SetAlignment(Alignment::Centre);
        lblPhaseHeading[m].Move({ColumnLeft(m), kHeadingTop, kBoxWidth, 255});
    }
    for (int row = 1; row <= lblRowCaption.Last(); ++row) {
        lblRowCaption[row].SetCaption(kRowCaptions[row - 1]);
        // The 45-twip drop lines the caption up with its row's text boxes; the width is 2100 - 120
        // - 60 = 1920, leaving a gap before the grid.
        lblRowCaption[row].Move({kCaptionLeft, RowTop(row) + 45, kGridLeft - kCaptionLeft - 60, 255});
    }
    const std::array<IndexedControls<TextBox>*, 8> rows = PhaseRows();
    // Index 0 to 7 of PhaseRows becomes grid row 1 to 8, matching kRowCaptions.
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (int m = 1; m <= kPhaseCount; ++m) {
            (*rows[row])[m].SetAlignment(Alignment::Right);
            (*rows[row])[m].Move({ColumnLeft(m), RowTop(static_cast<int>(row) + 1), kBoxWidth, kBoxHeight});
        }
    }
    lblRowCaption[kExtendedGreenRow].SetVisible(false);
    lblRowCaption[kMaximumGreenRow].SetVisible(false);
    for (int ring = 1; ring <= 2; ++ring) {
        const int first = ring == 1 ? 1 : 5;
        txtRingTotal[ring].SetAlignment(Alignment::Centre);
        // Each ring total spans its ring's four columns: ring 1 runs from 2100 to 4260 + 660 =
        // 4920 and ring 2 from 5100 to 7920, both 2820 wide, the width of the warning label below.
        txtRingTotal[ring].Move({ColumnLeft(first), RowTop(kRingTotalRow),
                                 ColumnLeft(first + 3) + kBoxWidth - ColumnLeft(first), kBoxHeight});
    }
    for (int m = 1; m <= kPhaseCount; ++m) {
        for (TextBox* computed : {&txtMinimumGreen[m], &txtMaximumGreen[m], &txtPhaseTotal[m]}) {
            // Computed rows are filled only by the Update chain, never typed into.
            computed->SetEnabled(false);
        }
    }
    txtRingTotal[1].SetEnabled(false);
    txtRingTotal[2].SetEnabled(false);

    // Below the grid, and the picture to its right.
    const std::int32_t belowGrid = RowTop(kRingTotalRow) + kRowStep + 60;
    // The default font in bold.
    lblRingTimesUnequal.SetFont({Font().Name, Font().Size, true});
    lblRingTimesUnequal.SetForeColour(Colours::Red);
    lblRingTimesUnequal.Move({ColumnLeft(1), belowGrid + 45, 2820, 285});
    cmdCopyRing.Move({ColumnLeft(5), belowGrid, 1095, 375});
    // 7260 + 660 + 180 = 8100, so the picture and the Save button are 9360 - 8100 = 1260 wide.
    const std::int32_t pictureLeft = ColumnLeft(kPhaseCount) + kBoxWidth + 180;
    picSignal.Move({pictureLeft, kHeadingTop, 9360 - pictureLeft, RowTop(kRingTotalRow) + kBoxHeight - kHeadingTop});
    cmdSaveProgram.Move({pictureLeft, belowGrid, 9360 - pictureLeft, 375});
}

void frmTiming::Connect() {
    TabStrip1.SetClickHandler([this] { TabStrip1_Click(); });
    cmdAllDays.SetClickHandler([this] { SetAllDays(true); });
    cmdClearDays.SetClickHandler([this] { SetAllDays(false); });
    cmdCopyRing.SetClickHandler([this] { cmdCopyRing_Click(); });
    cmdSaveProgram.SetClickHandler([this] { cmdSaveProgram_Click(); });
    // Start hours are checked against 0 to 23 and minutes against 0 to 59; no recalculation
    // follows.
    txtStartHours.SetLostFocusHandler([this] { ValidateEntry(txtStartHours, 0, kLastHour); });
    txtStartMinutes.SetLostFocusHandler([this] { ValidateEntry(txtStartMinutes, 0, kLastMinute); });
    for (int m = 1; m <= kPhaseCount; ++m) {
        // Leaving an entry field checks it and recalculates from the row below it on.
        auto leaving = [this, m](TextBox& field, void (frmTiming::*update)(int)) {
            field.SetLostFocusHandler([this, m, &field, update] {
                ValidateEntry(field, 0, kMaximumLength);
                (this->*update)(m);
            });
        };
        leaving(txtPedInterval[m], &frmTiming::UpdateMinimumGreen);
        leaving(txtPedClearance[m], &frmTiming::UpdateMinimumGreen);
        leaving(txtExtendedGreen[m], &frmTiming::UpdateMaximumGreen);
        leaving(txtYellowInterval[m], &frmTiming::UpdatePhaseTotal);
        leaving(txtRedOverlap[m], &frmTiming::UpdatePhaseTotal);
        leaving(txtMaximumGreen[m], &frmTiming::UpdatePhaseTotal);
        // Computed boxes carry the chain on when their own text changes, e.g. when cmdCopyRing
        // copies them.
        txtMinimumGreen[m].SetChangeHandler([this, m] { UpdateMaximumGreen(m); });
        txtPhaseTotal[m].SetChangeHandler([this, m] { UpdateRingTotal(m); });
    }
    // Either ring total changing re-evaluates the warning.
    txtRingTotal[1].SetChangeHandler([this] { ShowRingTimesUnequal(); });
    txtRingTotal[2].SetChangeHandler([this] { ShowRingTimesUnequal(); });
}

std::array<frmTiming::EntryRow, 5> frmTiming::EntryRows() {
    // The entered rows with the interval number each is stored under (1 to 5, as LoadProgram reads
    // them) and the caption used in refusal messages; the computed rows' captions are skipped.
    return {{{txtPedInterval, 1, kRowCaptions[0]},
             {txtPedClearance, 2, kRowCaptions[1]},
             {txtExtendedGreen, 3, kRowCaptions[3]},
             {txtYellowInterval, 4, kRowCaptions[5]},
             {txtRedOverlap, 5, kRowCaptions[6]}}};
}

// All eight per-phase rows top to bottom, computed ones included.
std::array<IndexedControls<TextBox>*, 8> frmTiming::PhaseRows() {
    return {&txtPedInterval,  &txtPedClearance,   &txtMinimumGreen, &txtExtendedGreen,
            &txtMaximumGreen, &txtYellowInterval, &txtRedOverlap,   &txtPhaseTotal};
}

// The position here is the day's bit in the stored Days mask: Monday and Friday give 2 + 32 = 34.
std::array<CheckBox*, 7> frmTiming::DayBoxes() {
    return {&chkSunday, &chkMonday, &chkTuesday, &chkWednesday, &chkThursday, &chkFriday, &chkSaturday};
}

void frmTiming::Form_Load() {
    form.AnnounceLoad();
    // Left-turn phases have no pedestrian head, so no clearance.
    for (int m = 1; m <= kPhaseCount; m += 2) {
        txtPedClearance[m].SetVisible(false);
        txtPedClearance[m].SetText("0");
    }
    LoadProgram(1);
    CenterForm(form, screen_);
}

void frmTiming::Form_GotFocus() {
    CenterForm(form, screen_);
}

bool frmTiming::IsLeftTurnClearance(const EntryRow& row, int m) const {
    // True only for the clearance row of an odd phase, which is skipped by the completeness check
    // and always saved as "0".
    return &row.boxes == &txtPedClearance && IsTrue(IsOdd(m));
}

int frmTiming::CurrentProgram() const {
    // The program number is read back from the label's caption, which LoadProgram sets.
    return SettingValue(lblCurrentProgram.Caption()).ToLong();
}

void frmTiming::LoadProgram(int n) {
    // Set first, so CurrentProgram names n for the next Save or tab change.
    lblCurrentProgram.SetCaption(std::to_string(n));
    EnsureProgram(registry_, n);
    const basINIRegistry::ReadGroup oneProgram(registry_);

    // A stored Flash value of 1 selects Flashing; any other value selects Active Cycle.
    optCycleMode.Select(ReadProgramSetting(registry_, Setting::Flash, n).ToDouble() == 1 ? kFlashing : kActiveCycle);

    // A start time that names no time of day (an outside edit) leaves the fields empty, to be
    // entered before the program can be saved.
    const std::optional<TimeOfDay> start = MinutesToTime(ReadProgramSetting(registry_, Setting::StartTime, n).ToLong());
    txtStartHours.SetText(start ? std::to_string(start->Hour) : "");
    txtStartMinutes.SetText(start ? TwoDigits(start->Minute) : "");

    const std::int32_t days = ReadProgramSetting(registry_, Setting::Days, n).ToLong();
    const std::array<CheckBox*, 7> boxes = DayBoxes();
    for (std::size_t day = 0; day < boxes.size(); ++day) {
        // Bit `day` of the mask ticks that box: 65 ticks Sunday (bit 0) and Saturday (bit 6).
        boxes[day]->SetValue((days & (1 << day)) != 0);
    }

    for (int m = 1; m <= kPhaseCount; ++m) {
        auto stored = [&](int interval) {
            const SettingDefinition& length = Definition(Setting::IntervalLength, interval);
            return registry_.GetRegValue(HKEY_LOCAL_MACHINE, KeyPathOf(length, n, m), length.name).Text();
        };
        txtPedInterval[m].SetText(stored(1));
        // Odd phases show "0" whatever is stored for them.
        txtPedClearance[m].SetText(IsTrue(IsOdd(m)) ? "0" : stored(2));
        // Each Update follows the fields it reads: pedestrian 7 and clearance 4 give minimum 11,
        // extended 10 gives maximum 21, and yellow 4 with red 1 gives a phase total of 26.
        UpdateMinimumGreen(m);
        txtExtendedGreen[m].SetText(stored(3));
        UpdateMaximumGreen(m);
        txtYellowInterval[m].SetText(stored(4));
        txtRedOverlap[m].SetText(stored(5));
        UpdatePhaseTotal(m);
    }
}

// Checks emptiness only, since ranges are checked when a field is left. The first empty field is
// found in this order: hour, minute, then phases 1 to 8 with their entry rows top to bottom. It is
// named in a message and given the focus.
bool frmTiming::EntriesComplete() {
    auto refuse = [this](TextBox& field, const std::string& name) {
        messages_.ShowMessage(kProgramTitle, name + " is empty: enter a value before saving.", MessageIcon::None);
        field.SetFocus();
        return false;
    };
    if (txtStartHours.Text().empty()) {
        return refuse(txtStartHours, "Start time hour");
    }
    if (txtStartMinutes.Text().empty()) {
        return refuse(txtStartMinutes, "Start time minute");
    }
    for (int m = 1; m <= kPhaseCount; ++m) {
        for (const EntryRow& row : EntryRows()) {
            if (!IsLeftTurnClearance(row, m) && row.boxes[m].Text().empty()) {
                return refuse(row.boxes[m], std::string(row.caption) + " of phase " + std::to_string(m));
            }
        }
    }
    return true;
}

bool frmTiming::SaveProgram(int n) {
    // An incomplete program writes nothing, so the caller's previous program stays as stored.
    if (!EntriesComplete()) {
        return false;
    }
    // Everything written below is kept together or not at all; the text is the message for a
    // refused Save.
    basINIRegistry::Transaction save(registry_,
                                     "Nothing of this Save was kept: program " + std::to_string(n) + " is as it was.");
    auto write = [this, n](Setting setting, const std::string& text) {
        const SettingDefinition& definition = Definition(setting);
        registry_.SetRegValue(HKEY_LOCAL_MACHINE, KeyPathOf(definition, n), definition.name, text);
    };
    std::int32_t days = 0;
    const std::array<CheckBox*, 7> boxes = DayBoxes();
    for (std::size_t day = 0; day < boxes.size(); ++day) {
        // Builds the mask bit by bit, the inverse of LoadProgram's reading.
        days |= boxes[day]->Value() ? 1 << day : 0;
    }
    write(Setting::Days, std::to_string(days));
    write(Setting::Flash, optFlashing.Value() ? "1" : "0");
    write(Setting::StartTime,
          std::to_string(MinutesOfDay({EntryValue(txtStartHours.Text()), EntryValue(txtStartMinutes.Text()), 0})));
    for (int m = 1; m <= kPhaseCount; ++m) {
        for (const EntryRow& row : EntryRows()) {
            const SettingDefinition& length = Definition(Setting::IntervalLength, row.interval);
            registry_.SetRegValue(HKEY_LOCAL_MACHINE, KeyPathOf(length, n, m), length.name,
                                  IsLeftTurnClearance(row, m) ? "0" : std::to_string(EntryValue(row.boxes[m].Text())));
        }
    }
    // True only when the store kept every value of this Save.
    return save.Commit();
}

void frmTiming::UpdateMinimumGreen(int m) {
    // Each stage calls the next, so one changed entry updates every computed row below it down to
    // the warning.
    txtMinimumGreen[m].SetText(SumOf({&txtPedInterval[m], &txtPedClearance[m]}));
    UpdateMaximumGreen(m);
}

void frmTiming::UpdateMaximumGreen(int m) {
    txtMaximumGreen[m].SetText(SumOf({&txtMinimumGreen[m], &txtExtendedGreen[m]}));
    UpdatePhaseTotal(m);
}

void frmTiming::UpdatePhaseTotal(int m) {
    txtPhaseTotal[m].SetText(SumOf({&txtMaximumGreen[m], &txtYellowInterval[m], &txtRedOverlap[m]}));
    UpdateRingTotal(m);
}

void frmTiming::UpdateRingTotal(int m) {
    // Phase 6 gives ring 2, so phases 5 to 8 are summed.
    const int ring = RingOf(m);
    const int first = ring == 1 ? 1 : 5;
    txtRingTotal[ring].SetText(SumOf(
        {&txtPhaseTotal[first], &txtPhaseTotal[first + 1], &txtPhaseTotal[first + 2], &txtPhaseTotal[first + 3]}));
    ShowRingTimesUnequal();
}

void frmTiming::ShowRingTimesUnequal() {
    // Compares the totals as text, which SumOf produces in plain decimal, so equal sums hide the
    // label.
    lblRingTimesUnequal.SetVisible(txtRingTotal[1].Text() != txtRingTotal[2].Text());
}

void frmTiming::ValidateEntry(TextBox& field, std::int32_t minimum, std::int32_t maximum) {
    const std::optional<std::string> refusal = EntryRefusal(field.Text(), minimum, maximum);
    if (!refusal) {
        return;
    }
    messages_.ShowMessage(kProgramTitle, *refusal, MessageIcon::None);
    // The cleared field then blocks a Save until it is filled again, through EntriesComplete.
    field.SetText("");
    field.SetFocus();
}

void frmTiming::TabStrip1_Click() {
    // Read before anything else; by this point the tab strip already shows the newly clicked tab.
    const int leaving = CurrentProgram();
    if (!SaveProgram(leaving)) {
        // The program being edited stays on display, and so does its tab.
        TabStrip1.Select(leaving);
        return;
    }
    LoadProgram(TabStrip1.SelectedNumber());
}

void frmTiming::cmdSaveProgram_Click() {
    if (!SaveProgram(CurrentProgram())) {
        return;
    }
    // Only a kept Save reloads programming and hides the window.
    loader_.LoadProgramming();
    form.SetVisible(false);
}

void frmTiming::cmdCopyRing_Click() {
    // Copies every row, computed ones included, from phase m to phase m + 4, so ring 2 becomes a
    // copy of ring 1.
    for (int m = 1; m <= 4; ++m) {
        for (IndexedControls<TextBox>* row : PhaseRows()) {
            (*row)[m + 4].SetText((*row)[m].Text());
        }
    }
    // Makes the totals equal, so the warning is hidden.
    txtRingTotal[2].SetText(txtRingTotal[1].Text());
}

void frmTiming::SetAllDays(bool ticked) {
    for (CheckBox* day : DayBoxes()) {
        day->SetValue(ticked);
    }
}

}  // namespace corvane

// The Programming window's model over a real store: what it shows of a timing program, the checks
// of its entry fields, the computed rows, and what "Save" and the tabs write.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "TempStore.h"
#include "settings/LoaderSteps.h"
#include "settings/SettingsAccess.h"
#include "windows/frmTiming.h"

namespace corvane {
namespace {

// Runs frmTiming over a TempStore through a WatchedStore, with a basINIRegistry and a
// StartupLoader stacked on it in member order. The fixture writes every missing default, loads the
// schedule into the loader's tables, hooks a FocusRequests observer, runs Form_Load and shows the
// form. It then empties the write log, so each test sees only the writes its own actions cause.
// Tests act through Click and Type on operable controls. They compare box texts, values read back
// through the TempStore's own registry, the loader's tables and the recorded messages. kScreen is
// the screen the form centres on, in the same units as its TwipsRect.
constexpr ScreenSize kScreen{28800, 16200};

// The store under the window: it records every write asked of it, in order, and refuses the one
// write it is told to refuse.
class WatchedStore final : public testing::ForwardingStore {
public:
    using ForwardingStore::ForwardingStore;

    // Every write is logged as "path name=text" before the refusal check, so a refused write still
    // shows in the log. The refused write returns a failure and is never passed on to the store
    // below.
    StoreResult WriteValue(std::string_view path, std::string_view name, std::string_view text) override {
        writes.push_back(std::string(path) + ' ' + std::string(name) + '=' + std::string(text));
        if (path == refusedPath && name == refusedName) {
            // The error text comes back inside the window's warning, as
            // ASaveWhoseWriteFailsKeepsNothingAndSaysSoOnce checks.
            return StoreResult::Failure("disk I/O error");
        }
        return ForwardingStore::WriteValue(path, name, text);
    }

    // Cleared at the end of fixture set-up, so an empty log means the test's own actions wrote
    // nothing.
    std::vector<std::string> writes;
    // A write is refused only when both its path and its name match these.
    std::string refusedPath;
    std::string refusedName;
};

// The controls the window asked to put the cursor into, in order.
class FocusRequests final : public FormObserver {
public:
    // Only focus requests are kept. Every other control change is ignored.
    void ControlChanged(const Control& control, ControlChange change) override {
        if (change == ControlChange::Focus) {
            names.push_back(control.Name());
        }
    }
    std::vector<std::string> names;
};

// The name of control `index` of array `name`: "txtPhaseTotal(2)".
std::string Indexed(const std::string& name, int index) {
    return name + '(' + std::to_string(index) + ')';
}

// Normalised, so ProgramKey(1) + " Days=65" compares equal to the path text WatchedStore logs.
std::string ProgramKey(int program) {
    return std::string(NormaliseKeyPath(KeyPath(SettingsKey::Program, program)));
}

// The key of one phase of one program. Its values are named "1" to "5" by interval number:
// pedestrian interval, pedestrian clearance, extended green, yellow, red overlap.
std::string PhaseKey(int program, int phase) {
    return std::string(NormaliseKeyPath(KeyPath(SettingsKey::ProgramPhase, program, phase)));
}

// The window as the program opens it, over a store holding every default, with the schedule
// loaded from it as at start-up.
class TimingWindowTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so store exists before watched wraps *store.store,
    // and the registry, loader and window are built on top of it in that order.
    TimingWindowTest()
        : watched(*store.store),
          registry(watched, store.messages),
          loader(registry, tables, preview, palette),
          window(registry, store.messages, kScreen, loader) {
        // Defaults are written before the loader reads them, so program 1 starts at 495 (8:15)
        // with four pedestrian, three clearance, one extended, two yellow and one red overlap.
        WriteMissingDefaults(registry);
        loader.LoadProgramming();
        window.form.AddObserver(focus);
        window.Form_Load();
        window.form.SetVisible(true);
        // Drops the default and load-time writes, so watched.writes holds only what the test
        // itself triggers.
        watched.writes.clear();
    }

    // Fails the test, naming the control, when no TextBox has that name.
    TextBox& Box(const std::string& name) {
        auto* box = dynamic_cast<TextBox*>(window.form.Find(name));
        EXPECT_NE(box, nullptr) << name;
        return *box;
    }
    const std::string& Text(const std::string& name) { return Box(name).Text(); }

    // The operator's actions, only on controls an operator can reach.
    void Click(Control& control) {
        ASSERT_TRUE(control.CanOperate()) << control.Name();
        control.Click();
    }
    void Type(const std::string& name, const std::string& text) {
        ASSERT_TRUE(Box(name).CanOperate()) << name;
        // Type sets the text and leaves the field, which triggers the entry check and the
        // recalculation.
        Box(name).Type(text);
    }

    // Reads one interval of one phase through the TempStore's own registry, not through the
    // fixture's registry over watched.
    std::string Stored(int program, int phase, int interval) {
        return store.registry.GetRegValue(HKEY_LOCAL_MACHINE, PhaseKey(program, phase), std::to_string(interval))
            .Text();
    }
    void Store(int program, int phase, int interval, const std::string& text) {
        store.registry.SetRegValue(HKEY_LOCAL_MACHINE, PhaseKey(program, phase), std::to_string(interval), text);
    }
    // Reads the program's value through ReadProgramSetting, the same read path the product uses.
    std::string StoredProgram(int program, Setting setting) {
        return ReadProgramSetting(store.registry, setting, program).Text();
    }
    void StoreProgram(int program, Setting setting, const std::string& text) {
        store.registry.SetRegValue(HKEY_LOCAL_MACHINE, ProgramKey(program), Definition(setting).name, text);
    }

    // Only the message bodies, in the order they were shown. Titles and icons are checked
    // separately.
    std::vector<std::string> MessageTexts() const {
        std::vector<std::string> texts;
        for (const RecordedMessage& message : store.messages.messages) {
            texts.push_back(message.text);
        }
        return texts;
    }

    testing::TempStore store;
    WatchedStore watched;
    basINIRegistry registry;
    ControllerTables tables;
    PreviewTables preview;
    ColorPalette palette;
    StartupLoader loader;
    FocusRequests focus;
    frmTiming window;
};

// Defaults give an even phase 4 + 3 = 7 minimum green, 7 + 1 = 8 maximum and 8 + 2 + 1 = 11 total.
// Odd phases get 4 + 0, 5 and 8. Each ring therefore totals 8 + 11 + 8 + 11 = 38. The rect fits a
// 9840 by 5865 form centred on kScreen: (28800 - 9840) / 2 = 9480 and (16200 - 5865) / 2 = 5167.5,
// shown as 5168.
TEST_F(TimingWindowTest, LoadsProgramOneWithItsComputedGreensAndTotalsCentred) {
    EXPECT_EQ(window.lblCurrentProgram.Caption(), "1");
    // The program number is held in a hidden label, and the tab strip is what shows it.
    EXPECT_FALSE(window.lblCurrentProgram.Visible());
    EXPECT_EQ(window.TabStrip1.SelectedNumber(), 1);
    EXPECT_EQ(window.form.Rect(), (TwipsRect{9480, 5168, 9840, 5865}));
    for (int m = 1; m <= kPhaseCount; ++m) {
        SCOPED_TRACE("phase " + std::to_string(m));
        const bool odd = m % 2 == 1;
        // Odd phases hide their pedestrian clearance and show it as 0.
        EXPECT_EQ(Box(Indexed("txtPedClearance", m)).Visible(), !odd);
        EXPECT_EQ(Text(Indexed("txtPedClearance", m)), odd ? "0" : "3");
        EXPECT_EQ(Text(Indexed("txtMinimumGreen", m)), odd ? "4" : "7");
        EXPECT_EQ(Text(Indexed("txtMaximumGreen", m)), odd ? "5" : "8");
        EXPECT_EQ(Text(Indexed("txtPhaseTotal", m)), odd ? "8" : "11");
        // The computed rows are disabled, so Type and Click cannot reach them.
        for (const char* computed : {"txtMinimumGreen", "txtMaximumGreen", "txtPhaseTotal"}) {
            EXPECT_FALSE(Box(Indexed(computed, m)).Enabled()) << computed;
        }
    }
    EXPECT_EQ(Text("txtRingTotal(1)"), "38");
    EXPECT_EQ(Text("txtRingTotal(2)"), "38");
    EXPECT_FALSE(window.lblRingTimesUnequal.Visible());
    EXPECT_TRUE(store.messages.messages.empty());
}

// What one program's tab is expected to show after the default programs are loaded.
struct ShownProgram {
    const char* name;
    int program;
    const char* hours;
    const char* minutes;
    int days;  // Sunday 1 to Saturday 64
    bool flashing;
};

// Lets gtest print a failing case by its name rather than as raw bytes.
void PrintTo(const ShownProgram& c, std::ostream* os) {
    *os << c.name;
}

class TimingShownProgramTest : public TimingWindowTest, public ::testing::WithParamInterface<ShownProgram> {};

TEST_P(TimingShownProgramTest, ShowsTheStartTimeDaysAndCycleOfTheTabsProgram) {
    const ShownProgram& c = GetParam();
    // Switching tabs saves program 1 before loading the chosen program. The defaults leave nothing
    // for that save to refuse.
    Click(window.TabStrip1.At(c.program));
    EXPECT_EQ(window.lblCurrentProgram.Caption(), std::to_string(c.program));
    EXPECT_EQ(Text("txtStartHours"), c.hours);
    EXPECT_EQ(Text("txtStartMinutes"), c.minutes);
    const CheckBox* days[] = {&window.chkSunday,   &window.chkMonday, &window.chkTuesday, &window.chkWednesday,
                              &window.chkThursday, &window.chkFriday, &window.chkSaturday};
    for (std::size_t day = 0; day < 7; ++day) {
        // Bit 0 is Sunday, so Weekdays' 62 = 2 + 4 + 8 + 16 + 32 ticks Monday to Friday.
        EXPECT_EQ(days[day]->Value(), (c.days >> day & 1) == 1) << days[day]->Name();
    }
    // The two cycle options are exclusive, so exactly one of them is set.
    EXPECT_EQ(window.optFlashing.Value(), c.flashing);
    EXPECT_EQ(window.optActiveCycle.Value(), !c.flashing);
}

// Program 12 has no schedule, so it shows 0:00, no days and the flashing cycle.
INSTANTIATE_TEST_SUITE_P(DefaultPrograms, TimingShownProgramTest,
                         ::testing::Values(ShownProgram{"SundayNight", 2, "19", "30", 1, true},
                                           ShownProgram{"Weekdays", 3, "6", "00", 62, false},
                                           ShownProgram{"WeekdayNights", 4, "22", "00", 62, true},
                                           ShownProgram{"Saturday", 5, "8", "00", 64, false},
                                           ShownProgram{"Unscheduled", 12, "0", "00", 0, true}),
                         [](const ::testing::TestParamInfo<ShownProgram>& info) {
                             // The case name becomes the test's suffix, so each name must be
                             // unique and made only of letters, digits and underscores.
                             return std::string(info.param.name);
                         });

// One typed entry and what leaving its field should do.
struct EntryCase {
    const char* name;
    const char* field;
    const char* typed;
    const char* message;  // "" when the entry is accepted
};

void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << c.name << ": " << c.field << " \"" << c.typed << '"';
}

class TimingEntryTest : public TimingWindowTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(TimingEntryTest, LeavingAFieldChecksItsEntry) {
    const EntryCase& c = GetParam();
    Type(c.field, c.typed);
    // An accepted entry keeps its text, shows nothing and moves no focus.
    if (std::string(c.message).empty()) {
        EXPECT_TRUE(store.messages.messages.empty());
        EXPECT_EQ(Text(c.field), c.typed);
        EXPECT_TRUE(focus.names.empty());
        return;
    }
    // A refused entry shows exactly one message with no icon and titled "Corvane". Its field is
    // emptied, and focus is put back into that field.
    ASSERT_EQ(MessageTexts(), std::vector<std::string>{c.message});
    EXPECT_EQ(store.messages.messages[0].icon, MessageIcon::None);
    EXPECT_EQ(store.messages.messages[0].title, "Corvane");
    EXPECT_EQ(Text(c.field), "");
    EXPECT_EQ(focus.names, std::vector<std::string>{c.field});
}

// The range check uses the typed value before rounding: 9999.4 is refused, though it rounds to
// 9999, and -0.4 is refused, though it rounds to 0. The hour 22.5 lies inside 0 to 23 and is
// accepted. Leaving a field empty is accepted here, and only Save and tab switches refuse it.
INSTANTIATE_TEST_SUITE_P(
    Entries, TimingEntryTest,
    ::testing::Values(
        EntryCase{"Letters", "txtYellowInterval(2)", "abc", "Value must be numeric"},
        EntryCase{"BelowMinimum", "txtYellowInterval(2)", "-1", "Value cannot be less than 0"},
        EntryCase{"AboveMaximum", "txtYellowInterval(2)", "10000", "Value cannot be greater than 9999"},
        EntryCase{"FractionAboveMaximum", "txtRedOverlap(7)", "9999.4", "Value cannot be greater than 9999"},
        EntryCase{"PedIntervalLetters", "txtPedInterval(1)", "4s", "Value must be numeric"},
        EntryCase{"PedClearanceAboveMaximum", "txtPedClearance(4)", "12345", "Value cannot be greater than 9999"},
        EntryCase{"ExtendedGreenBelowMinimum", "txtExtendedGreen(8)", "-0.4", "Value cannot be less than 0"},
        EntryCase{"HourAboveMaximum", "txtStartHours", "24", "Value cannot be greater than 23"},
        EntryCase{"HourBelowMinimum", "txtStartHours", "-1", "Value cannot be less than 0"},
        EntryCase{"MinuteAboveMaximum", "txtStartMinutes", "60", "Value cannot be greater than 59"},
        EntryCase{"MinuteLetters", "txtStartMinutes", "five", "Value must be numeric"},
        EntryCase{"FractionWithinRange", "txtYellowInterval(2)", "2.6", ""},
        EntryCase{"Maximum", "txtRedOverlap(3)", "9999", ""}, EntryCase{"LastHour", "txtStartHours", "23", ""},
        EntryCase{"HourFraction", "txtStartHours", "22.5", ""}, EntryCase{"LastMinute", "txtStartMinutes", "59", ""},
        EntryCase{"EmptyField", "txtYellowInterval(2)", "", ""}, EntryCase{"EmptyHour", "txtStartHours", "", ""}),
    [](const ::testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

// One typed entry and the texts its phase and both rings should show afterwards.
struct RecalculationCase {
    const char* name;
    const char* field;
    const char* typed;
    int phase;
    const char* minimumGreen;
    const char* maximumGreen;
    const char* phaseTotal;
    const char* ringTotal1;
    const char* ringTotal2;
};

void PrintTo(const RecalculationCase& c, std::ostream* os) {
    *os << c.name << ": " << c.field << " \"" << c.typed << '"';
}

// Ring 1 is phases 1 to 4 and ring 2 is phases 5 to 8.
class TimingRecalculationTest : public TimingWindowTest, public ::testing::WithParamInterface<RecalculationCase> {};

TEST_P(TimingRecalculationTest, LeavingAnEntryRecalculatesItsPhaseAndRing) {
    const RecalculationCase& c = GetParam();
    Type(c.field, c.typed);
    EXPECT_EQ(Text(Indexed("txtMinimumGreen", c.phase)), c.minimumGreen);
    EXPECT_EQ(Text(Indexed("txtMaximumGreen", c.phase)), c.maximumGreen);
    EXPECT_EQ(Text(Indexed("txtPhaseTotal", c.phase)), c.phaseTotal);
    EXPECT_EQ(Text("txtRingTotal(1)"), c.ringTotal1);
    EXPECT_EQ(Text("txtRingTotal(2)"), c.ringTotal2);
    // The unequal-rings label shows exactly when the two ring totals differ.
    EXPECT_EQ(window.lblRingTimesUnequal.Visible(), std::string(c.ringTotal1) != c.ringTotal2);
}

// Rounding is half to even: "2.5" counts as 2, giving phase 6 a minimum of 2 + 3 = 5, a maximum of
// 6 and a total of 9, so ring 2 is 38 - 2 = 36. "2.6" counts as 3, giving 6, 7, 10 and 37. A
// refused or empty entry counts as 0. Yellow "abc" gives 8 + 0 + 1 = 9, and ring 1 becomes 36.
INSTANTIATE_TEST_SUITE_P(
    Entries, TimingRecalculationTest,
    ::testing::Values(
        RecalculationCase{"YellowOfPhase2", "txtYellowInterval(2)", "3", 2, "7", "8", "12", "39", "38"},
        RecalculationCase{"SameValueAgain", "txtYellowInterval(2)", "2", 2, "7", "8", "11", "38", "38"},
        RecalculationCase{"HalfRoundsToEvenBelow", "txtPedInterval(6)", "2.5", 6, "5", "6", "9", "38", "36"},
        RecalculationCase{"FractionRoundsUp", "txtPedInterval(6)", "2.6", 6, "6", "7", "10", "38", "37"},
        RecalculationCase{"LeadingZero", "txtExtendedGreen(1)", "04", 1, "4", "8", "11", "41", "38"},
        RecalculationCase{"PedClearance", "txtPedClearance(8)", "5", 8, "9", "10", "13", "38", "40"},
        RecalculationCase{"RedOverlap", "txtRedOverlap(3)", "0", 3, "4", "5", "7", "37", "38"},
        RecalculationCase{"RefusedEntryCountsAsZero", "txtYellowInterval(2)", "abc", 2, "7", "8", "9", "36", "38"},
        RecalculationCase{"EmptyFieldCountsAsZero", "txtRedOverlap(5)", "", 5, "4", "5", "7", "38", "37"}),
    [](const ::testing::TestParamInfo<RecalculationCase>& info) { return std::string(info.param.name); });

// Before the copy, ring 1 holds phase 1: 6 + 0 = 6, 7 and 10; phase 2: 8 + 3 + 1 = 12; phase 3: 8;
// phase 4, with its extended green empty: 7 and 10. That makes 40 against ring 2's 38.
TEST_F(TimingWindowTest, CopyMakesRingTwoLikeRingOneWithoutStoringIt) {
    Type("txtYellowInterval(2)", "3");
    Type("txtPedInterval(1)", "6");
    Type("txtExtendedGreen(4)", "");
    ASSERT_TRUE(window.lblRingTimesUnequal.Visible());

    // Each row of phases 1 to 4 is copied onto phases 5 to 8 as text, including the empty extended
    // green of phase 4.
    Click(window.cmdCopyRing);
    for (const char* row : {"txtPedInterval", "txtPedClearance", "txtMinimumGreen", "txtExtendedGreen",
                            "txtMaximumGreen", "txtYellowInterval", "txtRedOverlap", "txtPhaseTotal"}) {
        for (int m = 1; m <= 4; ++m) {
            EXPECT_EQ(Text(Indexed(row, m + 4)), Text(Indexed(row, m))) << row << " of phase " << m + 4;
        }
    }
    EXPECT_EQ(Text("txtPhaseTotal(6)"), "12");
    EXPECT_EQ(Text("txtRingTotal(1)"), "40");
    EXPECT_EQ(Text("txtRingTotal(2)"), "40");
    EXPECT_FALSE(window.lblRingTimesUnequal.Visible());
    // Copying only changes the boxes: nothing is written, and phase 6 still stores its default
    // yellow of 2.
    EXPECT_TRUE(watched.writes.empty());
    EXPECT_EQ(Stored(1, 6, 4), "2");
}

// Masks cover no day, a single day, alternating days (42 is Monday, Wednesday and Friday; 85 is
// Sunday, Tuesday, Thursday and Saturday) and all days.
TEST_F(TimingWindowTest, TheDaysMaskShowsAsTheDayBoxesAndIsSavedFromThem) {
    CheckBox* days[] = {&window.chkSunday,   &window.chkMonday, &window.chkTuesday, &window.chkWednesday,
                        &window.chkThursday, &window.chkFriday, &window.chkSaturday};
    for (const int mask : {0, 1, 2, 42, 64, 85, 127}) {
        SCOPED_TRACE("days " + std::to_string(mask));
        StoreProgram(7, Setting::Days, std::to_string(mask));
        window.LoadProgram(7);
        for (int day = 0; day < 7; ++day) {
            EXPECT_EQ(days[day]->Value(), (mask >> day & 1) == 1) << days[day]->Name();
        }

        // And back: the boxes ticked by hand are saved as the same mask.
        Click(window.cmdClearDays);
        // Resetting the stored mask means a matching value after Save can only come from the boxes
        // ticked here.
        StoreProgram(7, Setting::Days, "0");
        for (int day = 0; day < 7; ++day) {
            if ((mask >> day & 1) == 1) {
                Click(*days[day]);
            }
        }
        ASSERT_TRUE(window.SaveProgram(7));
        EXPECT_EQ(StoredProgram(7, Setting::Days), std::to_string(mask));
    }
}

// All days saves 1 + 2 + ... + 64 = 127.
TEST_F(TimingWindowTest, AllDaysAndClearDaysTickAndClearEveryDay) {
    Click(window.cmdAllDays);
    ASSERT_TRUE(window.SaveProgram(1));
    EXPECT_EQ(StoredProgram(1, Setting::Days), "127");
    Click(window.cmdClearDays);
    ASSERT_TRUE(window.SaveProgram(1));
    EXPECT_EQ(StoredProgram(1, Setting::Days), "0");
}

TEST_F(TimingWindowTest, TheCycleOptionIsSavedAsTheFlashFlag) {
    Click(window.TabStrip1.At(2));
    // Program 2 is stored as flashing by default, so the first click changes the option.
    ASSERT_TRUE(window.optFlashing.Value());
    Click(window.optActiveCycle);
    ASSERT_TRUE(window.SaveProgram(2));
    EXPECT_EQ(StoredProgram(2, Setting::Flash), "0");
    Click(window.optFlashing);
    ASSERT_TRUE(window.SaveProgram(2));
    EXPECT_EQ(StoredProgram(2, Setting::Flash), "1");
}

// Odd phases are stored with a pedestrian clearance of 0 even when an outside edit wrote another
// value. Such a value is also shown as 0 and is left out of the minimum green.
TEST_F(TimingWindowTest, OddPhasesAlwaysStoreNoPedestrianClearance) {
    // Outside edits gave the left-turn phases a clearance.
    Store(1, 3, 2, "5");
    Store(1, 5, 2, "2");
    window.LoadProgram(1);
    EXPECT_EQ(Text("txtPedClearance(3)"), "0");
    // 4 + 0, so the stored 5 does not reach the minimum green.
    EXPECT_EQ(Text("txtMinimumGreen(3)"), "4");
    Type("txtPedClearance(4)", "6");

    ASSERT_TRUE(window.SaveProgram(1));
    for (const int odd : {1, 3, 5, 7}) {
        EXPECT_EQ(Stored(1, odd, 2), "0") << "phase " << odd;
    }
    EXPECT_EQ(Stored(1, 4, 2), "6");
    // Even phases keep their clearance, whether typed (6) or the default (3).
    EXPECT_EQ(Stored(1, 2, 2), "3");
}

// 2000000000 + 3 and 2000000000 + 3 + 2000000000 exceed the largest signed 32-bit value,
// 2147483647. Stored lengths are not held to the 9999 entry limit.
TEST_F(TimingWindowTest, StoredLengthsFarBeyondTheEntryRangeAreSummedWithoutOverflow) {
    Store(1, 2, 1, "2000000000");
    Store(1, 2, 3, "2000000000");
    window.LoadProgram(1);
    EXPECT_EQ(Text("txtMinimumGreen(2)"), "2000000003");
    EXPECT_EQ(Text("txtMaximumGreen(2)"), "4000000003");
    ASSERT_TRUE(window.SaveProgram(1));
    // The stored length is written back as loaded.
    EXPECT_EQ(Stored(1, 2, 3), "2000000000");
}

// The stored value is minutes of the day: 425 = 7 * 60 + 5 shows as 7 and 05.
TEST_F(TimingWindowTest, AStoredStartTimeShowsAsHourAndTwoDigitMinutes) {
    const std::vector<std::array<const char*, 3>> cases = {
        {"425", "7", "05"}, {"0", "0", "00"}, {"1439", "23", "59"}, {"495", "8", "15"}, {"600", "10", "00"}};
    for (const auto& [stored, hours, minutes] : cases) {
        SCOPED_TRACE(stored);
        StoreProgram(9, Setting::StartTime, stored);
        window.LoadProgram(9);
        EXPECT_EQ(Text("txtStartHours"), hours);
        EXPECT_EQ(Text("txtStartMinutes"), minutes);
        // Saved back unchanged.
        StoreProgram(9, Setting::StartTime, "1");
        ASSERT_TRUE(window.SaveProgram(9));
        EXPECT_EQ(StoredProgram(9, Setting::StartTime), stored);
    }
}

// Hours and minutes are each rounded half to even before combining. "6.5" and "30" give 6 * 60 +
// 30 = 390, and "7.5" and "0.6" give 8 * 60 + 1 = 481.
TEST_F(TimingWindowTest, AnEnteredStartTimeIsStoredAsMinutesOfTheDay) {
    const std::vector<std::array<const char*, 3>> cases = {{"7", "05", "425"},   {"07", "5", "425"},
                                                           {"23", "59", "1439"}, {"0", "0", "0"},
                                                           {"6.5", "30", "390"}, {"7.5", "0.6", "481"}};
    for (const auto& [hours, minutes, stored] : cases) {
        SCOPED_TRACE(std::string(hours) + ":" + minutes);
        Type("txtStartHours", hours);
        Type("txtStartMinutes", minutes);
        ASSERT_TRUE(window.SaveProgram(1));
        EXPECT_EQ(StoredProgram(1, Setting::StartTime), stored);
    }
    EXPECT_TRUE(store.messages.messages.empty());
}

// 1440 is one minute past 23:59, so it is shown as two empty boxes. Save then refuses, naming the
// hour box first.
TEST_F(TimingWindowTest, AStoredStartTimeThatIsNoTimeOfDayMustBeEnteredBeforeSaving) {
    StoreProgram(10, Setting::StartTime, "1440");
    window.LoadProgram(10);
    EXPECT_EQ(Text("txtStartHours"), "");
    EXPECT_EQ(Text("txtStartMinutes"), "");
    EXPECT_FALSE(window.SaveProgram(10));
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Start time hour is empty: enter a value before saving."});
    // The refused Save leaves the stored 1440 in place.
    EXPECT_EQ(StoredProgram(10, Setting::StartTime), "1440");
}

// The expected log lists the program's Days, Flash and StartTime, then intervals 1 to 5 of phases
// 1 to 8. Days = 65 is program 1's Sunday (1) plus the Saturday ticked here (64). Typed fractions
// are stored rounded: 2.6 as 3 and 2.5 as 2.
TEST_F(TimingWindowTest, SaveWritesTheProgramInOrderAsWholeNumbers) {
    Type("txtStartHours", "7");
    Type("txtStartMinutes", "5");
    Click(window.chkSaturday);
    Click(window.optFlashing);
    Type("txtYellowInterval(2)", "2.6");
    Type("txtPedInterval(3)", "04");
    Type("txtExtendedGreen(6)", "2.5");
    Type("txtRedOverlap(8)", "0");
    Click(window.cmdSaveProgram);

    const std::map<std::pair<int, int>, std::string> entered = {
        {{2, 4}, "3"}, {{3, 1}, "4"}, {{6, 3}, "2"}, {{8, 5}, "0"}};
    const char* defaults[] = {"4", "3", "1", "2", "1"};
    std::vector<std::string> expected = {ProgramKey(1) + " Days=65", ProgramKey(1) + " Flash=1",
                                         ProgramKey(1) + " StartTime=425"};
    for (int m = 1; m <= kPhaseCount; ++m) {
        for (int interval = 1; interval <= 5; ++interval) {
            const auto found = entered.find({m, interval});
            // Odd phases write clearance 0. Every other untouched interval writes its default.
            const std::string value = found != entered.end()          ? found->second
                                      : (interval == 2 && m % 2 == 1) ? "0"
                                                                      : defaults[interval - 1];
            expected.push_back(PhaseKey(1, m) + ' ' + std::to_string(interval) + '=' + value);
        }
    }
    EXPECT_EQ(watched.writes, expected);
    EXPECT_EQ(Stored(1, 2, 4), "3");
    EXPECT_TRUE(store.messages.messages.empty());
}

// Save reloads the schedule, so program 1's start of 495 becomes 5 * 60 + 15 = 315 in the loader's
// tables. It also hides the window.
TEST_F(TimingWindowTest, SaveRefreshesTheScheduleAndHidesTheWindow) {
    Type("txtStartHours", "5");
    Click(window.cmdSaveProgram);
    EXPECT_FALSE(window.form.Visible());
    EXPECT_EQ(tables.Programs[1].StartTime, 315);
    EXPECT_EQ(StoredProgram(1, Setting::StartTime), "315");
}

// The tab switch writes program 1 to the store but leaves the tables at 495. Coming back reloads
// program 1 from the store, so the phase 2 total shows 8 + 3 + 1 = 12.
TEST_F(TimingWindowTest, ATabSwitchSavesTheProgramLeftWithoutRefreshingTheSchedule) {
    Type("txtStartHours", "5");
    Type("txtYellowInterval(2)", "3");
    Click(window.TabStrip1.At(2));

    EXPECT_EQ(StoredProgram(1, Setting::StartTime), "315");
    EXPECT_EQ(Stored(1, 2, 4), "3");
    EXPECT_EQ(tables.Programs[1].StartTime, 495);
    EXPECT_EQ(window.lblCurrentProgram.Caption(), "2");
    EXPECT_EQ(Text("txtStartHours"), "19");
    EXPECT_EQ(Text("txtYellowInterval(2)"), "2");
    EXPECT_TRUE(window.form.Visible());

    Click(window.TabStrip1.At(1));
    EXPECT_EQ(Text("txtStartHours"), "5");
    EXPECT_EQ(Text("txtPhaseTotal(2)"), "12");
}

// One entry field left empty, and the message Save shows for it.
struct EmptyFieldCase {
    const char* name;
    const char* field;
    const char* message;
};

void PrintTo(const EmptyFieldCase& c, std::ostream* os) {
    *os << c.name << ": " << c.field;
}

class TimingEmptyFieldTest : public TimingWindowTest, public ::testing::WithParamInterface<EmptyFieldCase> {};

// Phase 4's yellow is set to 5 first, so the test can show that the refused save kept none of it
// and the later tab switch does store it.
TEST_P(TimingEmptyFieldTest, SaveAndTabSwitchRefuseWhileAFieldIsEmpty) {
    const EmptyFieldCase& c = GetParam();
    Type("txtYellowInterval(4)", "5");
    Type(c.field, "");
    ASSERT_TRUE(store.messages.messages.empty()) << "leaving an empty field shows nothing";

    // Save names the empty field, puts focus into it and keeps the window open.
    Click(window.cmdSaveProgram);
    ASSERT_EQ(MessageTexts(), std::vector<std::string>{c.message});
    EXPECT_EQ(store.messages.messages[0].icon, MessageIcon::None);
    EXPECT_EQ(focus.names, std::vector<std::string>{c.field});
    EXPECT_TRUE(window.form.Visible());

    // The tab switch is refused alike: it repeats the message, keeps tab 1 and program 1 on
    // screen, and writes nothing.
    Click(window.TabStrip1.At(3));
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{c.message, c.message}));
    EXPECT_EQ(window.TabStrip1.SelectedNumber(), 1);
    EXPECT_EQ(window.lblCurrentProgram.Caption(), "1");
    EXPECT_EQ(Text("txtYellowInterval(4)"), "5");
    EXPECT_EQ(Text(c.field), "");
    EXPECT_TRUE(watched.writes.empty());
    EXPECT_EQ(tables.Programs[1].StartTime, 495);

    // Once the field holds a value again, both go ahead.
    Type(c.field, "1");
    // With the field filled, the tab switch saves program 1 and shows program 3.
    Click(window.TabStrip1.At(3));
    EXPECT_EQ(window.lblCurrentProgram.Caption(), "3");
    EXPECT_EQ(Stored(1, 4, 4), "5");
}

INSTANTIATE_TEST_SUITE_P(
    Fields, TimingEmptyFieldTest,
    ::testing::Values(
        EmptyFieldCase{"StartHour", "txtStartHours", "Start time hour is empty: enter a value before saving."},
        EmptyFieldCase{"StartMinute", "txtStartMinutes", "Start time minute is empty: enter a value before saving."},
        EmptyFieldCase{"PedInterval", "txtPedInterval(1)",
                       "Pedestrian Interval of phase 1 is empty: enter a value before saving."},
        EmptyFieldCase{"PedClearance", "txtPedClearance(4)",
                       "Pedestrian Clearance of phase 4 is empty: enter a value before saving."},
        EmptyFieldCase{"ExtendedGreen", "txtExtendedGreen(8)",
                       "Extended Green of phase 8 is empty: enter a value before saving."},
        EmptyFieldCase{"YellowInterval", "txtYellowInterval(2)",
                       "Yellow Interval of phase 2 is empty: enter a value before saving."},
        EmptyFieldCase{"RedOverlap", "txtRedOverlap(7)",
                       "Red Overlap of phase 7 is empty: enter a value before saving."}),
    [](const ::testing::TestParamInfo<EmptyFieldCase>& info) { return std::string(info.param.name); });

// The refused write is yellow (interval 4) of phase 6. It falls after the program's start time and
// phase 2, and before phase 8, in the order Save writes.
TEST_F(TimingWindowTest, ASaveWhoseWriteFailsKeepsNothingAndSaysSoOnce) {
    watched.refusedPath = PhaseKey(1, 6);
    watched.refusedName = "4";
    Type("txtStartHours", "5");
    Type("txtYellowInterval(2)", "3");
    Type("txtRedOverlap(8)", "4");

    Click(window.cmdSaveProgram);
    // The store's error text is followed by a blank line and the statement that nothing was kept.
    const std::string message = "disk I/O error\r\n\r\nNothing of this Save was kept: program 1 is as it was.";
    ASSERT_EQ(MessageTexts(), std::vector<std::string>{message});
    EXPECT_EQ(store.messages.messages[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(window.form.Visible());
    // Written before the failing write, and after it: neither kept.
    EXPECT_EQ(StoredProgram(1, Setting::StartTime), "495");
    EXPECT_EQ(Stored(1, 2, 4), "2");
    EXPECT_EQ(Stored(1, 8, 5), "1");
    EXPECT_EQ(tables.Programs[1].StartTime, 495);

    // The save of a tab switch fails alike, and the program stays on display.
    Click(window.TabStrip1.At(3));
    // The failed tab-switch save shows the same warning once more and stays on tab 1 with the
    // typed values.
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{message, message}));
    EXPECT_EQ(window.TabStrip1.SelectedNumber(), 1);
    EXPECT_EQ(Text("txtYellowInterval(2)"), "3");
    EXPECT_EQ(Stored(1, 2, 4), "2");

    // With the refused path cleared, the same Save goes through. It shows no new message, hides
    // the window and sets the tables to 315.
    watched.refusedPath.clear();
    Click(window.cmdSaveProgram);
    EXPECT_EQ(store.messages.messages.size(), 2u);
    EXPECT_FALSE(window.form.Visible());
    EXPECT_EQ(Stored(1, 2, 4), "3");
    EXPECT_EQ(tables.Programs[1].StartTime, 315);
}

// The window here has its own empty TempStore and loader and no defaults written first, so
// everything it shows comes from what Form_Load creates.
TEST_F(TimingWindowTest, AMissingProgramIsCreatedWithItsDefaultsBeforeItIsShown) {
    testing::TempStore empty;
    StartupLoader emptyLoader(empty.registry, tables, preview, palette);
    frmTiming fresh(empty.registry, empty.messages, kScreen, emptyLoader);
    fresh.Form_Load();
    // Form_Load created program 1 down to its eighth phase, and that phase's defaults give ring 2
    // the same 38 as a default store.
    EXPECT_TRUE(empty.registry.RegKeyExists(HKEY_LOCAL_MACHINE, KeyPath(SettingsKey::ProgramPhase, 1, 8)));
    EXPECT_EQ(fresh.txtStartHours.Text(), "8");
    EXPECT_EQ(fresh.txtRingTotal[2].Text(), "38");
    EXPECT_TRUE(empty.messages.messages.empty());
}

}  // namespace
}  // namespace corvane

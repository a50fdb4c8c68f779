/*
 * Shows the conflict records from the log as list rows, with the date and time of each record
 * reformatted as text. The list is rebuilt on load and again on every focus. The first failed read
 * in this object's life raises one warning; later failed reads stay silent.
 */
#include "windows/frmConflictLog.h"

#include <cstdio>

#include "platform/ProgramInfo.h"

namespace corvane {
namespace {

// "2026-12-07": the date read the same way everywhere, and sorting as it reads.
std::string LogDate(const LocalDateTime& when) {
    char text[16];
    // Zero-padded fields, so year 2026, month 12, day 7 gives "2026-12-07"; snprintf truncates
    // rather than overruns the 16-byte buffer.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", when.Year, when.Month, when.Day);
    return text;
}

// "07:00:14"
std::string LogTime(const LocalDateTime& when) {
    char text[16];
    // Hour 7, minute 0, second 14 gives "07:00:14".
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", when.Hour, when.Minute, when.Second);
    return text;
}

}  // namespace

frmConflictLog::frmConflictLog(ConflictLog& log, MessageSink& messages, ScreenSize screen)
    : form("frmConflictLog", "Conflict Log"),
      ListView1(form, "ListView1",
                {{"Date", 1275}, {"Time", 1050}, {"Program", 1005}, {"Ring 1 Phase", 1350}, {"Ring 2 Phase", 1350}}),
      log_(log),
      messages_(messages),
      screen_(screen) {
    form.Move({0, 0, 6900, 4800});
    ListView1.Move({120, 120, 6540, 4080});
}

void frmConflictLog::Form_Load() {
    form.AnnounceLoad();
    CenterForm(form, screen_);
    ShowEntries();
}

void frmConflictLog::Form_GotFocus() {
    CenterForm(form, screen_);
    ShowEntries();
}

void frmConflictLog::ShowEntries() {
    std::vector<ConflictRecord> records;
    // Newest fills records; the rows keep the order in which it returns them.
    const StoreResult read = log_.Newest(records);
    // readFailureShown_ is set here and cleared nowhere in this file, so a failed read on a later
    // focus shows no message.
    if (!read.ok() && !readFailureShown_) {
        readFailureShown_ = true;
        messages_.ShowMessage(kProgramTitle, "Unable to read the Conflict Log: " + read.text, MessageIcon::Warning);
    }
    // Rows come from whatever records holds after the read, even when the read failed.
    std::vector<ListView::Row> rows;
    rows.reserve(records.size());
    for (const ConflictRecord& record : records) {
        rows.push_back({LogDate(record.when), LogTime(record.when), std::to_string(record.program),
                        std::to_string(record.ring1Phase), std::to_string(record.ring2Phase)});
    }
    // Each call hands over a complete new set of rows, so repeated focus does not add the same
    // records twice.
    ListView1.SetRows(std::move(rows));
}

}  // namespace corvane

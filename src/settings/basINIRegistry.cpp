/*
 * Gives settings code a registry-like view of the settings store: keys named by backslash paths
 * under a root, and text values. Only HKEY_LOCAL_MACHINE reaches the store; any other root behaves
 * as a missing key. Every failure goes through ReportFailure, which counts it and either shows it
 * at once or holds the first one while a Transaction with a refusal text is open. A Transaction
 * compares that count at Commit, so any failure reported inside it rolls the whole group back.
 * When the group ends, the held message is shown with the refusal text appended.
 */
#include "settings/basINIRegistry.h"

#include <string>
#include <utility>

#include "platform/ProgramInfo.h"
#include "settings/SettingsText.h"

namespace corvane {
namespace {

constexpr std::string_view kCrLf = "\r\n";
// A read takes at most this many bytes including the terminating zero, so 2046 characters.
constexpr std::size_t kReadCapacity = 2047;

// What a read of the stored text gives: its leading spaces dropped, cut before a zero character.
std::string AsRead(std::string_view stored) {
    const std::size_t start = stored.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        return {};
    }
    stored.remove_prefix(start);
    return std::string(stored.substr(0, stored.find('\0')));
}

}  // namespace

std::string_view NormaliseKeyPath(std::string_view path) {
    // One leading and one trailing backslash are dropped, so "\A\B\" and "A\B" name the same key;
    // inner doubled backslashes are kept.
    if (path.starts_with('\\')) {
        path.remove_prefix(1);
    }
    if (path.ends_with('\\')) {
        path.remove_suffix(1);
    }
    return path;
}

void basINIRegistry::ReportFailure(std::string_view text) {
    // The count rises even for held or unshown messages, because Transaction::Commit compares it
    // to decide whether to roll back.
    ++failureCount_;
    if (holding_) {
        // Only the first failure of a holding group is kept; later ones are only counted.
        if (!held_) {
            held_ = std::string(text);
        }
        return;
    }
    messages_.ShowMessage(kProgramTitle, text, MessageIcon::Warning);
}

void basINIRegistry::ReportStoreFailure(const StoreResult& failed) {
    switch (failed.fault) {
        case StoreFault::Damaged:
            // The damaged-store message is shown once per registry; later damage only counts, so a
            // running loop does not raise a message at every read.
            if (std::exchange(storeDamaged_, true)) {
                ++failureCount_;
                return;
            }
            ReportFailure(std::string("The settings store is damaged or cannot be read: ")
                              .append(failed.text)
                              .append(kCrLf)
                              .append(kCrLf)
                              .append("Nothing is timed from it any more: a running controller flashes until the "
                                      "program is started again. ")
                              .append(kDamagedStoreRecovery));
            return;
        case StoreFault::Busy:
            // Remembered until a write or commit succeeds, which clears it.
            writeLockHeldElsewhere_ = true;
            break;
        case StoreFault::Other:
            break;
    }
    ReportFailure(failed.text);
}

void basINIRegistry::ReportCannotOpen(std::string_view path) {
    ReportFailure(std::string("Unable to Open the Registry Path: ").append(kCrLf).append("[").append(path).append("]"));
}

void basINIRegistry::ReportUnusableValue(std::string_view keyPath, std::string_view valueName, std::string_view text,
                                         std::string_view used) {
    const std::string_view path = NormaliseKeyPath(keyPath);
    // Each key path and value name pair is reported once; the set key joins them with a backslash.
    if (!toldUnusable_.insert(std::string(path).append("\\").append(valueName)).second) {
        return;
    }
    messages_.ShowMessage(kProgramTitle,
                          std::string("The value ")
                              .append(QuotedText(valueName))
                              .append(" in the registry path:")
                              .append(kCrLf)
                              .append("[")
                              .append(path)
                              .append("]")
                              .append(kCrLf)
                              .append("holds ")
                              .append(QuotedText(text))
                              .append(", which is not allowed; ")
                              .append(QuotedText(used))
                              .append(" is used instead."),
                          MessageIcon::Warning);
}

void basINIRegistry::CreateRegKey(std::uint32_t root, std::string_view keyPath) {
    const std::string_view path = NormaliseKeyPath(keyPath);
    std::string accumulated;
    std::string parent;
    std::size_t start = 0;
    // Walks the normalised path one component at a time, opening each prefix and creating it under
    // the previous one when missing. For "\A\B\" it opens "A" (creating it under "" if needed),
    // then "A\B" under "A". After the last component start becomes size + 1 and the loop ends; an
    // empty path does nothing.
    while (start <= path.size() && !path.empty()) {
        const std::size_t end = std::min(path.find('\\', start), path.size());
        const std::string_view component = path.substr(start, end - start);
        if (!accumulated.empty()) {
            accumulated += '\\';
        }
        accumulated += component;

        // An empty component (two backslashes) names no key, not even the root: the store refuses
        // to create it.
        const StoreResult opened = root == HKEY_LOCAL_MACHINE && !component.empty()
                                       ? store_.OpenKey(accumulated)
                                       : StoreResult{StoreOutcome::KeyMissing, {}};
        // A store failure stops the walk, so no deeper key is created under a parent that may not
        // exist.
        if (opened.outcome == StoreOutcome::Failed) {
            ReportStoreFailure(opened);
            return;
        }
        if (!opened.ok()) {
            const StoreResult created = root == HKEY_LOCAL_MACHINE ? store_.CreateSubKey(parent, component)
                                                                   : StoreResult{StoreOutcome::KeyMissing, {}};
            if (created.outcome == StoreOutcome::Failed) {
                ReportStoreFailure(created);
                return;
            }
            if (!created.ok()) {
                ReportFailure(std::string("Unable to Create the Registry Key [")
                                  .append(component)
                                  .append("]")
                                  .append(kCrLf)
                                  .append("From the Path:")
                                  .append(kCrLf)
                                  .append("[")
                                  .append(parent)
                                  .append("]"));
                return;
            }
        }
        // The parent advances only after the component exists, so the next create has a real
        // parent.
        parent = accumulated;
        start = end + 1;
    }
}

SettingValue basINIRegistry::GetRegValue(std::uint32_t root, std::string_view keyPath, std::string_view valueName) {
    const std::string_view path = NormaliseKeyPath(keyPath);
    const StoreResult read =
        root == HKEY_LOCAL_MACHINE ? store_.ReadValue(path, valueName) : StoreResult{StoreOutcome::KeyMissing, {}};
    switch (read.outcome) {
        case StoreOutcome::Ok:
            // Text of 2046 characters fits with its terminating zero; 2047 or more gives the
            // default SettingValue, as a too-small read would.
            if (read.text.size() + 1 > kReadCapacity) {
                return {};
            }
            return SettingValue(AsRead(read.text));
        case StoreOutcome::KeyMissing:
            ReportCannotOpen(path);
            return {};
        case StoreOutcome::Failed:
            ReportStoreFailure(read);
            return {};
        // Any other outcome gives the default SettingValue without a message.
        default:
            return {};
    }
}

bool basINIRegistry::RegKeyExists(std::uint32_t root, std::string_view keyPath) {
    if (root != HKEY_LOCAL_MACHINE) {
        return false;
    }
    // A store failure is reported and the key counts as absent.
    const StoreResult opened = store_.OpenKey(NormaliseKeyPath(keyPath));
    if (opened.outcome == StoreOutcome::Failed) {
        ReportStoreFailure(opened);
    }
    return opened.ok();
}

bool basINIRegistry::RegValueExists(std::uint32_t root, std::string_view keyPath, std::string_view valueName) {
    if (root != HKEY_LOCAL_MACHINE) {
        return false;
    }
    // Same as RegKeyExists: a store failure is reported and the value counts as absent.
    const StoreResult read = store_.ReadValue(NormaliseKeyPath(keyPath), valueName);
    if (read.outcome == StoreOutcome::Failed) {
        ReportStoreFailure(read);
    }
    return read.ok();
}

void basINIRegistry::SetRegValue(std::uint32_t root, std::string_view keyPath, std::string_view valueName,
                                 std::string_view text) {
    const std::string_view path = NormaliseKeyPath(keyPath);
    const StoreResult written = root == HKEY_LOCAL_MACHINE ? store_.WriteValue(path, valueName, text)
                                                           : StoreResult{StoreOutcome::KeyMissing, {}};
    switch (written.outcome) {
        case StoreOutcome::Ok:
            writeLockHeldElsewhere_ = false;
            return;
        case StoreOutcome::KeyMissing:
            ReportCannotOpen(path);
            return;
        case StoreOutcome::Failed:
            ReportStoreFailure(written);
            return;
        // Any other outcome is reported as a value that cannot be found in the key.
        default:
            ReportFailure(std::string("Unable to find a Key named [")
                              .append(valueName)
                              .append("]")
                              .append(kCrLf)
                              .append("In the registry path: ")
                              .append(kCrLf)
                              .append("[")
                              .append(path)
                              .append("]"));
            return;
    }
}

basINIRegistry::Transaction::Transaction(basINIRegistry& registry)
    : registry_(registry), failuresAtStart_(registry.failureCount_) {
    // A failed BEGIN is reported, which raises the failure count, so Commit will roll back.
    if (StoreResult begun = registry_.store_.BeginTransaction(); !begun.ok()) {
        registry_.ReportStoreFailure(begun);
    }
}

basINIRegistry::Transaction::Transaction(basINIRegistry& registry, std::string whenRefused)
    : registry_(registry),
      failuresAtStart_(registry.failureCount_),
      whenRefused_(std::move(whenRefused)),
      outerHeld_(std::move(registry.held_)),
      outerHolding_(registry.holding_) {
    registry_.held_.reset();
    registry_.holding_ = true;
    if (StoreResult begun = registry_.store_.BeginTransaction(); !begun.ok()) {
        registry_.ReportStoreFailure(begun);
    }
}

basINIRegistry::Transaction::~Transaction() {
    if (open_) {
        open_ = false;
        // Rolled back before EndHolding, so the held message is shown only after the store has
        // dropped the group.
        registry_.store_.RollbackTransaction();
        EndHolding();
    }
}

bool basINIRegistry::Transaction::Commit() {
    if (!open_) {
        return false;
    }
    open_ = false;
    // A failure reported since the group began, even from a read or from BEGIN itself, rolls back
    // every write of the group.
    if (registry_.failureCount_ != failuresAtStart_) {
        registry_.store_.RollbackTransaction();
        EndHolding();
        return false;
    }
    const StoreResult committed = registry_.store_.CommitTransaction();
    if (committed.ok()) {
        // A successful commit shows the write lock is free again.
        registry_.writeLockHeldElsewhere_ = false;
    } else {
        registry_.ReportStoreFailure(committed);
    }
    EndHolding();
    return committed.ok();
}

void basINIRegistry::Transaction::EndHolding() {
    // Groups opened without a refusal text never held anything, so there is nothing to put back.
    if (!whenRefused_) {
        return;
    }
    std::optional<std::string> held = std::exchange(registry_.held_, std::move(outerHeld_));
    registry_.holding_ = outerHolding_;
    if (held) {
        // Reported through ReportFailure again, so an enclosing holding group holds this message
        // (when it has none) and counts one more failure, which makes that group roll back too.
        registry_.ReportFailure(*held + std::string(kCrLf) + std::string(kCrLf) + *whenRefused_);
    }
}

}  // namespace corvane

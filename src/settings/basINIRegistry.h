#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/MessageSink.h"
#include "platform/SettingsStore.h"
#include "settings/SettingValue.h"

// The settings module: the five operations through which every part of the program reads and
// writes its settings. Each operation goes to the store itself (nothing is cached), reports a
// failure to the operator at once with a warning message, and returns: reads give the empty
// result, tests give false, writes write nothing. A missing value is not a failure.
//
// Paths may be written with or without one leading and one trailing "\". Key and value names
// match without regard to letter case. Keys are created level by level, and only by
// CreateRegKey: SetRegValue writes into an existing key or not at all.

namespace corvane {

// The predefined root handle every caller passes; the store has no other root.
inline constexpr std::uint32_t HKEY_LOCAL_MACHINE = 0x80000002;
inline constexpr std::string_view SettingsRoot = "\\SOFTWARE\\Vek\\Corvane";

// Drops one leading and one trailing "\".
std::string_view NormaliseKeyPath(std::string_view path);

class basINIRegistry {
public:
    basINIRegistry(SettingsStore& store, MessageSink& messages) : store_(store), messages_(messages) {}

    void CreateRegKey(std::uint32_t root, std::string_view keyPath);
    SettingValue GetRegValue(std::uint32_t root, std::string_view keyPath, std::string_view valueName);
    bool RegKeyExists(std::uint32_t root, std::string_view keyPath);
    bool RegValueExists(std::uint32_t root, std::string_view keyPath, std::string_view valueName);
    void SetRegValue(std::uint32_t root, std::string_view keyPath, std::string_view valueName, std::string_view text);

    // A group of operations that lands whole or not at all: Commit keeps every write of the
    // group only when none of its operations reported a failure; otherwise, and when the group
    // ends without Commit (an early return, a crash), the store keeps its old values.
    class Transaction {
    public:
        explicit Transaction(basINIRegistry& registry);
        // A group that reports its failure once, at its end: the first failure's message,
        // followed by `whenRefused` (what the operator should know, e.g. that nothing of a Save
        // was kept). Failures inside it are not shown one by one.
        Transaction(basINIRegistry& registry, std::string whenRefused);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        // True when the group's writes are in the store.
        bool Commit();

    private:
        // Gives the registry back the reporting it had before the group, and tells the group's
        // held failure, if any, with `whenRefused`.
        void EndHolding();

        basINIRegistry& registry_;
        int failuresAtStart_;
        std::optional<std::string> whenRefused_;
        std::optional<std::string> outerHeld_;
        bool outerHolding_ = false;
        bool open_ = true;
    };

    // Reads that belong together, such as those of one lamp update: they see one state of the
    // store and cost about one read. Keep groups short; a group never spans an operator's action.
    class ReadGroup {
    public:
        explicit ReadGroup(basINIRegistry& registry) : store_(registry.store_) { store_.BeginReadGroup(); }
        ~ReadGroup() { store_.EndReadGroup(); }
        ReadGroup(const ReadGroup&) = delete;
        ReadGroup& operator=(const ReadGroup&) = delete;

    private:
        SettingsStore& store_;
    };

    // How many failures the operations have reported so far.
    int FailureCount() const { return failureCount_; }

    // True from the first operation that found the store's file damaged or unreadable (a corrupt
    // page, not a database, an I/O error) for the rest of the run. That failure is told once,
    // with how to recover; later failures of the same kind are counted but not shown, since a
    // controller reading at every tick would otherwise raise a message each time.
    bool StoreDamaged() const { return storeDamaged_; }
    // How an operator recovers from a damaged store, said wherever the damage is reported.
    static constexpr const char* kDamagedStoreRecovery =
        "Check the store with \"corvane-settings check\", put its last good copy back with "
        "\"corvane-settings restore\", then start the program again.";
    // True from a write refused because another process kept the write lock for the whole busy
    // timeout until a write lands again: a caller with writes it can do without (the start-up
    // loader's missing defaults) skips them meanwhile rather than wait again.
    bool WriteLockHeldElsewhere() const { return writeLockHeldElsewhere_; }

    // Tells the operator that value `valueName` of `keyPath` holds `text`, which cannot be used,
    // and that `used` stands in for it. Each value is told once for the life of the registry, one
    // run of the program: a value read at every interval would otherwise raise a message each
    // time. Not a failure of the store: a group in progress is not refused for it.
    void ReportUnusableValue(std::string_view keyPath, std::string_view valueName, std::string_view text,
                             std::string_view used);

private:
    // Shows a failure, or keeps the first one while a reporting transaction holds them.
    void ReportFailure(std::string_view text);
    // Shows a failure of the store itself, noting what kind it is.
    void ReportStoreFailure(const StoreResult& failed);
    void ReportCannotOpen(std::string_view path);

    SettingsStore& store_;
    MessageSink& messages_;
    int failureCount_ = 0;
    bool storeDamaged_ = false;
    bool writeLockHeldElsewhere_ = false;
    bool holding_ = false;
    std::optional<std::string> held_;
    std::set<std::string> toldUnusable_;  // key path and value name of each value told so far
};

}  // namespace corvane

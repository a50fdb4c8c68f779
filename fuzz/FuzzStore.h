#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "settings/SqliteSettingsStore.h"

// A key or value name as the store matches it: ASCII letters without regard to case.
inline std::string Folded(std::string_view text) {
    std::string folded(text);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return folded;
}

// Memory-backed where the system has it: a store file is created for every run, and its
// synchronous writes would otherwise go to the disk thousands of times a second.
inline std::filesystem::path StoreFolderBase() {
    std::error_code error;
    return std::filesystem::is_directory("/dev/shm", error) ? std::filesystem::path("/dev/shm")
                                                            : std::filesystem::temp_directory_path();
}

// A real store file for one fuzz run: each run gets an empty store, so a run's outcome depends on
// its input only. The files live in a folder of the process's own, removed when it exits.
class FuzzStoreFolder {
public:
    FuzzStoreFolder() {
        std::string pattern = (StoreFolderBase() / "corvane-fuzz-XXXXXX").string();
        FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr);
        folder_ = pattern;
    }
    ~FuzzStoreFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    FuzzStoreFolder(const FuzzStoreFolder&) = delete;
    FuzzStoreFolder& operator=(const FuzzStoreFolder&) = delete;

    // A new empty store, the last run's files removed first.
    std::unique_ptr<corvane::SqliteSettingsStore> FreshStore() const {
        const std::string path = (folder_ / "settings.db").string();
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::remove(path + suffix);
        }
        corvane::OpenedStore opened = corvane::SqliteSettingsStore::Open(path);
        FUZZ_CHECK(opened.store != nullptr);
        return std::move(opened.store);
    }

private:
    std::filesystem::path folder_;
};

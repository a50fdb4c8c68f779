// Fuzzes key-path normalisation and the settings module's five operations (open key, create key,
// read, write and delete a value) on a real store. The input is decoded into a short sequence of
// operations whose paths and names come from the bytes; a model of what the store must then hold
// predicts every answer, and at the end the store's whole content, listed and dumped, must be the
// model's.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzStore.h"
#include "platform/MessageSink.h"
#include "settings/SettingsText.h"
#include "settings/basINIRegistry.h"

namespace {

using namespace corvane;

std::vector<std::string> Components(std::string_view path) {
    std::vector<std::string> components;
    if (path.empty()) {
        return components;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = path.find('\\', start);
        components.emplace_back(path.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) {
            return components;
        }
        start = end + 1;
    }
}

bool UsableKeyName(std::string_view name) {
    if (name.empty()) {
        return false;
    }
    for (const char c : name) {
        if (static_cast<unsigned char>(c) < 0x20) {
            return false;
        }
    }
    return true;
}

// What the store must hold: keys by folded path with their first spelling, values by folded key
// path and folded name with their first spelling and last text.
struct Model {
    struct Value {
        std::string name;
        std::string text;
    };
    std::map<std::string, std::string> keys{{"", ""}};
    std::map<std::string, std::map<std::string, Value>> values;

    bool HasKey(std::string_view path) const { return keys.contains(Folded(path)); }
    const Value* Find(std::string_view path, std::string_view name) const {
        const auto key = values.find(Folded(path));
        if (key == values.end()) {
            return nullptr;
        }
        const auto value = key->second.find(Folded(name));
        return value == key->second.end() ? nullptr : &value->second;
    }

    // Creates what CreateRegKey must create; false when it must refuse some component.
    bool Create(std::string_view normalisedPath) {
        std::string folded;
        std::string stored;
        int depth = 0;
        for (const std::string& component : Components(normalisedPath)) {
            // No key has such a name, so it is refused even where the path above it exists.
            if (!UsableKeyName(component) || ++depth > SqliteSettingsStore::kMaxPathComponents) {
                return false;
            }
            folded += (depth > 1 ? "\\" : "") + Folded(component);
            if (const auto existing = keys.find(folded); existing != keys.end()) {
                stored = existing->second;
                continue;
            }
            stored += (depth > 1 ? "\\" : "") + component;
            keys.emplace(folded, stored);
        }
        return true;
    }
};

// What a read through the settings module gives of a stored text.
std::string AsRead(const std::string& stored) {
    constexpr std::size_t kReadCapacity = 2047;
    if (stored.size() + 1 > kReadCapacity) {
        return {};
    }
    const std::size_t start = stored.find_first_not_of(' ');
    if (start == std::string::npos) {
        return {};
    }
    const std::string kept = stored.substr(start);
    return kept.substr(0, kept.find('\0'));
}

// The normalised path written as a caller may: with or without one leading and one trailing "\".
std::string Spelled(std::string_view normalised, bool leading, bool trailing) {
    return (leading ? "\\" : "") + std::string(normalised) + (trailing ? "\\" : "");
}

std::string TakeName(FuzzedDataProvider& data) {
    static const char* const kNames[] = {"SOFTWARE", "software", "Vek", "Prog1", "PROG1", "Days", "1", "a", "A", ""};
    if (data.ConsumeBool()) {
        return kNames[data.ConsumeIntegralInRange<std::size_t>(0, std::size(kNames) - 1)];
    }
    return data.ConsumeRandomLengthString(16);
}

// A path as callers write it: components from the bytes (sometimes very many, to reach the
// deepest key the store keeps), with or without a leading and a trailing "\".
std::string TakePath(FuzzedDataProvider& data) {
    std::string path;
    const bool deep = data.ConsumeIntegralInRange<int>(0, 31) == 31;
    const int count = deep ? data.ConsumeIntegralInRange<int>(250, 260) : data.ConsumeIntegralInRange<int>(0, 4);
    for (int i = 0; i < count; ++i) {
        path += (i > 0 ? "\\" : "") + (deep ? std::string("k") : TakeName(data));
    }
    const bool leading = data.ConsumeBool();
    const bool trailing = data.ConsumeBool();
    return Spelled(path, leading, trailing);
}

void CheckNormalisation(std::string_view path) {
    const std::string_view normalised = NormaliseKeyPath(path);
    std::string_view expected = path;
    if (expected.starts_with('\\')) {
        expected.remove_prefix(1);
    }
    if (expected.ends_with('\\')) {
        expected.remove_suffix(1);
    }
    FUZZ_CHECK(normalised == expected);
    FUZZ_CHECK(normalised.empty() || (normalised.data() >= path.data() &&
                                      normalised.data() + normalised.size() <= path.data() + path.size()));
}

// The store's content, key by key, must be the model's: by listing, and by a dump read back.
void CheckContent(SettingsStore& store, const Model& model) {
    for (const auto& [folded, stored] : model.keys) {
        FUZZ_CHECK(store.OpenKey(folded).text == stored);
        std::vector<StoredValue> listed;
        FUZZ_CHECK(store.ListValues(stored, listed).ok());
        const auto values = model.values.find(folded);
        const std::size_t expectedCount = values == model.values.end() ? 0 : values->second.size();
        FUZZ_CHECK(listed.size() == expectedCount);
        for (const StoredValue& value : listed) {
            const Model::Value* expected = model.Find(folded, value.name);
            FUZZ_CHECK(expected != nullptr && expected->name == value.name && expected->text == value.text);
        }
    }
    std::ostringstream dump;
    FUZZ_CHECK(DumpSettings(store, "", dump).ok());
    std::istringstream text(dump.str());
    const ParsedSettingsText parsed = ParseSettingsText(text);
    FUZZ_CHECK(parsed.errorLine == 0);
    std::size_t dumpedValues = 0;
    for (const SettingsTextKey& key : parsed.keys) {
        FUZZ_CHECK(model.HasKey(key.path));
        for (const StoredValue& value : key.values) {
            const Model::Value* expected = model.Find(key.path, value.name);
            FUZZ_CHECK(expected != nullptr && expected->text == value.text);
            ++dumpedValues;
        }
    }
    std::size_t modelValues = 0;
    for (const auto& [path, values] : model.values) {
        modelValues += values.size();
    }
    FUZZ_CHECK(dumpedValues == modelValues);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static const FuzzStoreFolder folder;
    const std::unique_ptr<SqliteSettingsStore> store = folder.FreshStore();
    RecordingMessageSink messages;
    basINIRegistry registry(*store, messages);
    Model model;

    FuzzedDataProvider data(bytes, size);
    for (int step = 0; step < 48 && data.remaining_bytes() > 0; ++step) {
        const int operation = data.ConsumeIntegralInRange<int>(0, 6);
        const std::string path = TakePath(data);
        const std::string name = TakeName(data);
        CheckNormalisation(path);
        const std::string normalised(NormaliseKeyPath(path));
        const int failuresBefore = registry.FailureCount();
        FuzzContext() = "operation " + std::to_string(operation) + " on path \"" + Printable(path) + "\" name \"" +
                        Printable(name) + '"';
        switch (operation) {
            case 0: {
                const bool allowed = model.Create(normalised);
                registry.CreateRegKey(HKEY_LOCAL_MACHINE, path);
                FUZZ_CHECK((registry.FailureCount() == failuresBefore) == allowed);
                if (allowed) {
                    FUZZ_CHECK(registry.RegKeyExists(HKEY_LOCAL_MACHINE, path));
                }
                break;
            }
            case 1: {
                const std::string text = data.ConsumeRandomLengthString(2100);
                const bool keyExists = model.HasKey(normalised);
                registry.SetRegValue(HKEY_LOCAL_MACHINE, path, name, text);
                FUZZ_CHECK((registry.FailureCount() == failuresBefore) == keyExists);
                if (keyExists) {
                    auto& values = model.values[Folded(normalised)];
                    values.try_emplace(Folded(name), Model::Value{name, {}}).first->second.text = text;
                    FUZZ_CHECK(store->ReadValue(normalised, name).text == text);
                } else {
                    FUZZ_CHECK(!registry.RegKeyExists(HKEY_LOCAL_MACHINE, path));
                }
                break;
            }
            case 2: {
                const SettingValue read = registry.GetRegValue(HKEY_LOCAL_MACHINE, path, name);
                const Model::Value* expected = model.Find(normalised, name);
                FUZZ_CHECK((registry.FailureCount() == failuresBefore) == model.HasKey(normalised));
                FUZZ_CHECK(read.Text() == (expected ? AsRead(expected->text) : std::string()));
                break;
            }
            case 3:
                FUZZ_CHECK(registry.RegKeyExists(HKEY_LOCAL_MACHINE, path) == model.HasKey(normalised));
                FUZZ_CHECK(registry.RegKeyExists(HKEY_LOCAL_MACHINE, Spelled(normalised, true, true)) ==
                           model.HasKey(normalised));
                FUZZ_CHECK(registry.FailureCount() == failuresBefore);
                break;
            case 4:
                FUZZ_CHECK(registry.RegValueExists(HKEY_LOCAL_MACHINE, path, name) ==
                           (model.Find(normalised, name) != nullptr));
                FUZZ_CHECK(registry.FailureCount() == failuresBefore);
                break;
            case 5: {
                const StoreOutcome deleted = store->DeleteValue(normalised, name).outcome;
                const StoreOutcome expected = !model.HasKey(normalised)                 ? StoreOutcome::KeyMissing
                                              : model.Find(normalised, name) == nullptr ? StoreOutcome::ValueMissing
                                                                                        : StoreOutcome::Ok;
                FUZZ_CHECK(deleted == expected);
                if (expected == StoreOutcome::Ok) {
                    model.values[Folded(normalised)].erase(Folded(name));
                }
                FUZZ_CHECK(store->ReadValue(normalised, name).outcome != StoreOutcome::Ok);
                break;
            }
            case 6: {
                // A name in another letter case reads the same value, exactly as written.
                const Model::Value* expected = model.Find(normalised, name);
                const StoreResult read = store->ReadValue(Folded(normalised), Folded(name));
                FUZZ_CHECK(read.ok() == (expected != nullptr));
                if (expected) {
                    FUZZ_CHECK(read.text == expected->text);
                }
                break;
            }
        }
    }
    CheckContent(*store, model);
    return 0;
}

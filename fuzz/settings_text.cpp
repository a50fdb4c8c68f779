// Fuzzes the reader of settings text (dumps, imports). Whatever it takes must come back the same
// when written out again, and what an import of it puts in a real store must dump and read back
// as the last text given to each value.

#include <cstdint>
#include <map>
#include <sstream>
#include <string>

#include "FuzzCheck.h"
#include "FuzzStore.h"
#include "platform/MessageSink.h"
#include "settings/SettingsText.h"
#include "settings/basINIRegistry.h"

namespace {

using namespace corvane;

// The text form of parsed keys, as a dump writes it.
std::string Written(const std::vector<SettingsTextKey>& keys) {
    std::string text;
    for (const SettingsTextKey& key : keys) {
        text += '[' + key.path + "]\n";
        for (const StoredValue& value : key.values) {
            text += QuotedText(value.name) + '=' + QuotedText(value.text) + '\n';
        }
        text += '\n';
    }
    return text;
}

bool SameKeys(const std::vector<SettingsTextKey>& a, const std::vector<SettingsTextKey>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].path != b[i].path || a[i].values.size() != b[i].values.size()) {
            return false;
        }
        for (std::size_t j = 0; j < a[i].values.size(); ++j) {
            if (a[i].values[j].name != b[i].values[j].name || a[i].values[j].text != b[i].values[j].text) {
                return false;
            }
        }
    }
    return true;
}

// Imports into an empty store; when the import lands, the store's dump read back holds each
// value with the text it was last given.
void CheckImport(const std::vector<SettingsTextKey>& keys) {
    static const FuzzStoreFolder folder;
    const std::unique_ptr<SqliteSettingsStore> store = folder.FreshStore();
    RecordingMessageSink messages;
    basINIRegistry registry(*store, messages);
    if (!ImportSettings(registry, keys)) {
        return;
    }
    std::map<std::string, std::string> expected;  // folded key path and name, last text
    for (const SettingsTextKey& key : keys) {
        for (const StoredValue& value : key.values) {
            expected[Folded(NormaliseKeyPath(key.path)) + '\n' + Folded(value.name)] = value.text;
        }
    }
    std::ostringstream dump;
    FUZZ_CHECK(DumpSettings(*store, "", dump).ok());
    std::istringstream dumped(dump.str());
    const ParsedSettingsText reread = ParseSettingsText(dumped);
    FUZZ_CHECK(reread.errorLine == 0);
    std::size_t count = 0;
    for (const SettingsTextKey& key : reread.keys) {
        for (const StoredValue& value : key.values) {
            const auto found = expected.find(Folded(key.path) + '\n' + Folded(value.name));
            FUZZ_CHECK(found != expected.end() && found->second == value.text);
            ++count;
        }
    }
    FUZZ_CHECK(count == expected.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(bytes), size));
    const ParsedSettingsText parsed = ParseSettingsText(in);
    if (parsed.errorLine != 0) {
        FUZZ_CHECK(parsed.keys.empty() && !parsed.error.empty());
        return 0;
    }
    std::istringstream written(Written(parsed.keys));
    const ParsedSettingsText again = ParseSettingsText(written);
    FUZZ_CHECK(again.errorLine == 0);
    FUZZ_CHECK(SameKeys(parsed.keys, again.keys));
    CheckImport(parsed.keys);
    return 0;
}

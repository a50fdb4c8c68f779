#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/SettingsStore.h"
#include "settings/basINIRegistry.h"

// The settings as text, for backups and for moving timing plans between machines:
//
//   [SOFTWARE\Vek\Corvane\Prog1]
//   "Days"="1"
//   "Flash"="0"
//
// one [PATH] line per key (as first spelled, without the leading "\"), then one "NAME"="TEXT"
// line per value, a blank line between keys; keys depth first, sub-keys and values in
// case-insensitive name order. In names and texts "\" and '"' are escaped with a backslash, and
// so are carriage return, line feed and the zero character (\r, \n, \0), which would otherwise
// break the lines, and every other control character (\xHH), which would steer a terminal. A
// line is at most 64 KiB long; a UTF-8 byte order mark before the first line is passed over.

namespace corvane {

// `text` in double quotes, with "\" and '"' escaped by a backslash and every control character
// shown as PrintableText shows it (\r, \n, \0, \xHH): safe in a dump, a message and the trace.
std::string QuotedText(std::string_view text);

// Writes the key at `path` (normalised; "" for everything) and all below it. The root itself
// gets a "[]" line only when it holds values.
StoreResult DumpSettings(SettingsStore& store, std::string_view path, std::ostream& out);

struct SettingsTextKey {
    std::string path;
    std::vector<StoredValue> values;
};

struct ParsedSettingsText {
    std::vector<SettingsTextKey> keys;
    int errorLine = 0;  // 0 when the text is well formed
    std::string error;
};

ParsedSettingsText ParseSettingsText(std::istream& in);

// Creates every key and sets every value of parsed text as one group: true when all of it is in
// the store, false (with the store unchanged) when any operation failed.
bool ImportSettings(basINIRegistry& registry, const std::vector<SettingsTextKey>& keys);

}  // namespace corvane

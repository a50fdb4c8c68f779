/*
 * Converts settings between the store and a text of "[KEY]" lines, each followed by "NAME"="TEXT"
 * lines. QuotedText writes a quoted text, escaping backslash and quote and leaving other bytes to
 * AppendPrintable; Unquote reads the escapes back. DumpSettings opens a key and walks it and its
 * subkeys depth first through DumpKey. ParseSettingsText turns a text into keys with their values,
 * which ImportSettings then writes in one transaction.
 */
#include "settings/SettingsText.h"

#include <charconv>
#include <optional>

#include "platform/LineReader.h"
#include "platform/PrintableText.h"

namespace corvane {

std::string QuotedText(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        // Only a backslash and a quote are escaped here, so a"b is written as "a\"b".
        if (c == '\\' || c == '"') {
            quoted += '\\';
            quoted += c;
        } else {
            AppendPrintable(quoted, c);
        }
    }
    return quoted + '"';
}

namespace {

// The byte two hexadecimal digits spell.
std::optional<char> HexByte(std::string_view digits) {
    unsigned value = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value, 16);
    // The size test demands exactly two digits; from_chars alone would also accept one, as when
    // the line ends right after "\x4".
    if (digits.size() != 2 || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return static_cast<char>(value);
}

// Reads a quoted text starting at `position`; leaves `position` after the closing quote.
std::optional<std::string> Unquote(std::string_view line, std::size_t& position) {
    // Expects `position` on an opening quote.
    if (position >= line.size() || line[position] != '"') {
        return std::nullopt;
    }
    std::string text;
    for (++position; position < line.size(); ++position) {
        char c = line[position];
        if (c == '"') {
            ++position;
            return text;
        }
        if (c == '\\') {
            // A backslash that ends the line leaves the escape incomplete.
            if (++position == line.size()) {
                return std::nullopt;
            }
            switch (line[position]) {
                case '\\':
                    c = '\\';
                    break;
                case '"':
                    c = '"';
                    break;
                case 'r':
                    c = '\r';
                    break;
                case 'n':
                    c = '\n';
                    break;
                case '0':
                    c = '\0';
                    break;
                case 'x': {
                    const std::optional<char> byte = HexByte(line.substr(position + 1, 2));
                    if (!byte) {
                        return std::nullopt;
                    }
                    c = *byte;
                    // Skips the two hex digits; the loop's increment then moves past the second
                    // one.
                    position += 2;
                    break;
                }
                default:
                    return std::nullopt;
            }
        }
        text += c;
    }
    // The line ended before a closing quote.
    return std::nullopt;
}

StoreResult DumpKey(SettingsStore& store, const std::string& path, bool& first, std::ostream& out) {
    std::vector<StoredValue> values;
    std::vector<std::string> subKeys;
    if (StoreResult listed = store.ListValues(path, values); !listed.ok()) {
        return listed;
    }
    if (StoreResult listed = store.ListSubKeys(path, subKeys); !listed.ok()) {
        return listed;
    }
    // An empty path with no values prints no header, so the root never shows as "[]". Every
    // section after the first is set off by a blank line.
    if (!path.empty() || !values.empty()) {
        out << (first ? "" : "\n") << '[' << path << "]\n";
        first = false;
        for (const StoredValue& value : values) {
            out << QuotedText(value.name) << '=' << QuotedText(value.text) << '\n';
        }
    }
    for (const std::string& subKey : subKeys) {
        if (StoreResult dumped = DumpKey(store, path.empty() ? subKey : path + '\\' + subKey, first, out);
            !dumped.ok()) {
            return dumped;
        }
    }
    return StoreResult::Success();
}

}  // namespace

StoreResult DumpSettings(SettingsStore& store, std::string_view path, std::ostream& out) {
    // Start from the stored spelling, so the dump shows names as they were first written.
    StoreResult opened = store.OpenKey(path);
    if (!opened.ok()) {
        return opened;
    }
    bool first = true;
    return DumpKey(store, opened.text, first, out);
}

ParsedSettingsText ParseSettingsText(std::istream& in) {
    ParsedSettingsText parsed;
    LineReader reader(in);
    std::string line;
    // Clearing the keys means a failed parse never hands back a partial result; the line number
    // recorded is the reader's current line.
    auto fail = [&](std::string error) {
        parsed.keys.clear();
        parsed.errorLine = reader.LineNumber();
        parsed.error = std::move(error);
        return parsed;
    };
    while (reader.Next(line)) {
        if (line.empty()) {
            continue;
        }
        if (line.front() == '[') {
            if (!line.ends_with(']') || line.size() < 2) {
                return fail("a key line must end with ]");
            }
            // The path is the text between the brackets, so "[]" gives the empty path.
            parsed.keys.push_back({line.substr(1, line.size() - 2), {}});
            continue;
        }
        if (line.front() != '"') {
            return fail("expected a [KEY] line or a \"NAME\"=\"TEXT\" line");
        }
        if (parsed.keys.empty()) {
            return fail("a value comes before any [KEY] line");
        }
        std::size_t position = 0;
        std::optional<std::string> name = Unquote(line, position);
        if (!name || position >= line.size() || line[position] != '=') {
            return fail("expected \"NAME\"= with the name in double quotes");
        }
        ++position;
        std::optional<std::string> text = Unquote(line, position);
        // Nothing may follow the closing quote of the text, so "a"="b" x fails.
        if (!text || position != line.size()) {
            return fail("expected =\"TEXT\" with the text in double quotes, and nothing after it");
        }
        parsed.keys.back().values.push_back({std::move(*name), std::move(*text)});
    }
    // A problem the reader met, after all the lines it gave back, still fails the whole parse.
    if (!reader.Problem().empty()) {
        return fail(reader.Problem());
    }
    return parsed;
}

bool ImportSettings(basINIRegistry& registry, const std::vector<SettingsTextKey>& keys) {
    // All the keys land in one transaction, and the result is that of Commit. A key is created
    // even when it has no values, before any value is written into it.
    basINIRegistry::Transaction transaction(registry);
    for (const SettingsTextKey& key : keys) {
        registry.CreateRegKey(HKEY_LOCAL_MACHINE, key.path);
        for (const StoredValue& value : key.values) {
            registry.SetRegValue(HKEY_LOCAL_MACHINE, key.path, value.name, value.text);
        }
    }
    return transaction.Commit();
}

}  // namespace corvane

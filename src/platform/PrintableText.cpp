/*
 * Escapes control characters one byte at a time, so the text shows on one line.
 */
#include "platform/PrintableText.h"

namespace corvane {

void AppendPrintable(std::string& out, char c) {
    switch (c) {
        case '\r':
            out += "\\r";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\0':
            out += "\\0";
            return;
        default:
            break;
    }
    // Bytes at or above 0x80 pass through unchanged, so UTF-8 text stays readable.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
        constexpr char kHexDigits[] = "0123456789abcdef";
        out += "\\x";
        // For example, tab (0x09) becomes \x09: high nibble 0, low nibble 9.
        out += kHexDigits[byte >> 4];
        out += kHexDigits[byte & 0xf];
        return;
    }
    out += c;
}

std::string PrintableText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        AppendPrintable(shown, c);
    }
    return shown;
}

}  // namespace corvane

#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// What the target was doing, shown with a broken promise so that a found input explains itself.
inline std::string& FuzzContext() {
    static std::string context;
    return context;
}

// The bytes of `text` with everything but printable ASCII as \xHH.
inline std::string Printable(std::string_view text) {
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && c != '\\') {
            shown += c;
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            shown += escaped;
        }
    }
    return shown;
}

// A broken promise found by a fuzz target: says which, and aborts so that libFuzzer keeps the
// input that broke it.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: broken: %s\nwhile: %s\n", __FILE__, __LINE__, #condition, \
                         FuzzContext().c_str());                                                   \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

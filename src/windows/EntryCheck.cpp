/*
 * Checks a typed entry against a range through ParseNumber, and reads its whole-number value
 * through SettingValue.
 */
#include "windows/EntryCheck.h"

#include "settings/SettingValue.h"

namespace corvane {

std::optional<std::string> EntryRefusal(std::string_view text, std::int32_t minimum, std::int32_t maximum) {
    if (text.empty()) {
        return std::nullopt;
    }
    const std::optional<double> number = ParseNumber(text);
    if (!number) {
        return "Value must be numeric";
    }
    // The comparison is on the parsed double, so with a maximum of 10 the entry "10.4" is refused
    // as greater than 10.
    if (*number < minimum) {
        return "Value cannot be less than " + std::to_string(minimum);
    }
    if (*number > maximum) {
        return "Value cannot be greater than " + std::to_string(maximum);
    }
    return std::nullopt;
}

std::int32_t EntryValue(std::string_view text) {
    return SettingValue(std::string(text)).ToLong();
}

}  // namespace corvane

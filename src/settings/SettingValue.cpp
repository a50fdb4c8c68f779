/*
 * Turns stored setting texts into numbers and gives a SettingValue as text, number, whole number
 * or flag. ParseNumber trims spaces, takes off the sign itself and hands only the rest to
 * from_chars. ParseWholeNumber and every conversion build on ParseNumber, so any text it rejects
 * reads as 0 or False.
 */
#include "settings/SettingValue.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace corvane {

std::optional<double> ParseNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    bool negative = false;
    // The sign is taken off here because from_chars does not accept a leading '+'; after it, "-.5"
    // leaves ".5" for the check below.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars would also take "inf", "nan" and hexadecimal forms; a setting is plain decimal.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.')) {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // A text with anything after the number fails, e.g. "12abc" stops at 'a'; a value too large
    // for a double fails through the error code.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

std::optional<std::int64_t> ParseWholeNumber(std::string_view text, std::int64_t minimum, std::int64_t maximum) {
    const std::optional<double> number = ParseNumber(text);
    // "2.0" passes as 2 because it equals its floor, while "2.5" fails.
    if (!number || *number != std::floor(*number) || *number < static_cast<double>(minimum) ||
        *number > static_cast<double>(maximum)) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(*number);
}

const std::string& SettingValue::Text() const {
    // A static empty string lets the empty result return a reference like a stored text does.
    static const std::string empty;
    return text_ ? *text_ : empty;
}

double SettingValue::ToDouble() const {
    return text_ ? ParseNumber(*text_).value_or(0.0) : 0.0;
}

std::int32_t SettingValue::ToLong() const {
    // The default rounding mode sends halves to the even neighbour: 2.5 gives 2 and 3.5 gives 4. A
    // value outside the 32-bit range gives 0, so the cast is only reached in range.
    const double rounded = std::nearbyint(ToDouble());
    if (rounded < std::numeric_limits<std::int32_t>::min() || rounded > std::numeric_limits<std::int32_t>::max()) {
        return 0;
    }
    return static_cast<std::int32_t>(rounded);
}

Flag SettingValue::ToFlag() const {
    // Any non-zero number is True (-1): "2" and "-0.5" are True, while "0.0" is False.
    return corvane::ToFlag(ToDouble() != 0.0);
}

}  // namespace corvane

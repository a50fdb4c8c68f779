// Fuzzes the reading of numbers from stored settings texts: ParseNumber, the conversions of a
// read value, the allowed-values check of every setting, and the fixed-point numbers interval
// lengths are timed in. Beyond running without undefined behaviour, a number read must be the
// one its shortest text writes, and a fixed-point value must read back from its own text.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "FuzzCheck.h"
#include "engine/FixedDecimal.h"
#include "settings/SettingValue.h"
#include "settings/SettingsSchema.h"

namespace {

using namespace corvane;

// Plain decimal only: no "inf", "nan" or hexadecimal form is a setting's number.
bool PlainDecimalCharacters(std::string_view text) {
    return text.find_first_not_of(" +-.0123456789eE") == std::string_view::npos;
}

void CheckText(const std::string& text) {
    const std::optional<double> number = ParseNumber(text);
    const SettingValue value(text);
    if (!number) {
        FUZZ_CHECK(value.ToDouble() == 0.0 && value.ToLong() == 0 && value.ToFlag() == ToFlag(false));
    } else {
        FUZZ_CHECK(std::isfinite(*number) && PlainDecimalCharacters(text));
        char shortest[64];
        const auto written = std::to_chars(std::begin(shortest), std::end(shortest), *number);
        FUZZ_CHECK(written.ec == std::errc());
        const std::optional<double> again = ParseNumber(std::string_view(shortest, written.ptr - shortest));
        FUZZ_CHECK(again && *again == *number);

        FUZZ_CHECK(value.ToDouble() == *number);
        const double rounded = std::nearbyint(*number);
        const bool fits =
            rounded >= std::numeric_limits<std::int32_t>::min() && rounded <= std::numeric_limits<std::int32_t>::max();
        FUZZ_CHECK(value.ToLong() == (fits ? static_cast<std::int32_t>(rounded) : 0));
        FUZZ_CHECK(value.ToFlag() == ToFlag(*number != 0.0));

        const FixedDecimal fixed = FixedDecimal::FromDouble(*number);
        if (std::fabs(*number) < 1e14) {
            FUZZ_CHECK(fixed.TenThousandths() == static_cast<std::int64_t>(std::nearbyint(*number * 10000.0)));
        }
    }
    for (const SettingDefinition& definition : AllSettings()) {
        const AllowedValues& allowed = definition.allowed;
        if (allowed.anyText || !allowed.choices.empty() || !allowed.Allows(text)) {
            continue;
        }
        FUZZ_CHECK(number && *number >= allowed.minimum && *number <= allowed.maximum);
        FUZZ_CHECK(allowed.fractions || *number == std::floor(*number));
    }
}

// Every fixed-point value's text reads back as the same value, at any number of places shown.
void CheckFixed(std::int64_t raw, int decimals) {
    const FixedDecimal fixed = FixedDecimal::FromTenThousandths(raw);
    const std::string text = fixed.Format(decimals);
    const std::optional<double> read = ParseNumber(text);
    FUZZ_CHECK(read.has_value());
    // Up to this size the text's double times 10000 lands within a half of the count; beyond it,
    // far above any setting, the double cannot tell neighbouring counts apart.
    constexpr std::int64_t kExact = std::int64_t{1} << 48;
    if (decimals >= 4 && raw > -kExact && raw < kExact) {
        FUZZ_CHECK(FixedDecimal::FromDouble(*read) == fixed);
    }
}

}  // namespace

// The whole input is the stored text; its first eight bytes are also a fixed-point value.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    CheckText(text);
    if (const std::optional<double> number = ParseNumber(text)) {
        for (int decimals = -1; decimals <= 5; ++decimals) {
            CheckFixed(FixedDecimal::FromDouble(*number).TenThousandths(), decimals);
        }
    }
    if (size >= sizeof(std::int64_t)) {
        std::int64_t raw = 0;
        std::memcpy(&raw, bytes, sizeof raw);
        CheckFixed(raw, static_cast<int>(bytes[size - 1] % 8) - 2);
    }
    return 0;
}

// The entry fields' rules: which typed texts are refused, with what message, and what whole
// number an accepted entry stands for.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "windows/EntryCheck.h"

namespace corvane {
namespace {

TEST(EntryCheckTest, RefusesWhatIsNotANumberOrLiesOutsideTheRange) {
    struct Case {
        const char* text;
        std::int32_t minimum;
        std::int32_t maximum;
        std::optional<std::string> refusal;
    };
    const Case cases[] = {
        {"abc", 0, 9999, "Value must be numeric"},
        {"1a", 0, 9999, "Value must be numeric"},
        {" ", 0, 9999, "Value must be numeric"},
        {"0x10", 0, 9999, "Value must be numeric"},
        {"-1", 0, 9999, "Value cannot be less than 0"},
        {"-0.4", 0, 9999, "Value cannot be less than 0"},
        {"10000", 0, 9999, "Value cannot be greater than 9999"},
        {"9999.4", 0, 9999, "Value cannot be greater than 9999"},
        {"1e5", 0, 9999, "Value cannot be greater than 9999"},
        {"24", 0, 23, "Value cannot be greater than 23"},
        {"60", 0, 59, "Value cannot be greater than 59"},
        // Accepted: the bounds, fractions within the range, leading zeros and spaces.
        {"0", 0, 9999, std::nullopt},
        {"9999", 0, 9999, std::nullopt},
        {"2.5", 0, 9999, std::nullopt},
        {"22.9", 0, 23, std::nullopt},
        {"04", 0, 59, std::nullopt},
        {" 7 ", 0, 23, std::nullopt},
        // An empty field is not checked at all.
        {"", 0, 23, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\" in " + std::to_string(c.minimum) + " to " +
                     std::to_string(c.maximum));
        EXPECT_EQ(EntryRefusal(c.text, c.minimum, c.maximum), c.refusal);
    }
}

TEST(EntryCheckTest, AnEntryStandsForItsNumberRoundedHalvesToEven) {
    const std::pair<const char*, std::int32_t> cases[] = {
        {"2.5", 2}, {"3.5", 4}, {"2.6", 3}, {"2.4", 2}, {"04", 4}, {" 7 ", 7}, {"9999", 9999}, {"", 0}, {"abc", 0},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(EntryValue(text), value) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace corvane

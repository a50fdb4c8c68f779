#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The rules for the numbers an operator types into the editors' entry fields: what makes an
// entry acceptable, and the whole number an entry stands for. "A number" is the program's one
// definition of it (ParseNumber): a fraction is a number, and a fraction within the range passes.

namespace corvane {

// Why the entry `text` is refused for the range [minimum, maximum]: "Value must be numeric",
// "Value cannot be less than " + minimum or "Value cannot be greater than " + maximum; nothing
// when it is acceptable. An empty entry is not checked: nothing.
std::optional<std::string> EntryRefusal(std::string_view text, std::int32_t minimum, std::int32_t maximum);

// The whole number an entry stands for, a fraction rounded to the nearest one (halves to the
// even neighbour): "2.5" is 2, "2.6" is 3, "04" is 4. An empty entry, or one that is not a
// number, counts as 0.
std::int32_t EntryValue(std::string_view text);

}  // namespace corvane

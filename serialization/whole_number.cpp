/*
 * Reads a text in one pass as a sign and a 64-bit magnitude, giving nothing at the first character
 * that does not fit.
 */
#include "serialization/whole_number.h"

namespace Plinth {

std::optional<decimal_t> read_decimal(std::string_view text) noexcept {
    decimal_t value;
    std::size_t at = 0;
    if (at < text.size() && text[at] == '-') {
        value.negative = true;
        ++at;
    }
    if (at == text.size()) return std::nullopt;
    constexpr std::uint64_t top = std::numeric_limits<std::uint64_t>::max();
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c < '0' || c > '9') return std::nullopt;
        // Rounding down keeps the test below exact: after 1844674407370955161 the digit 5 still
        // fits, giving the 64-bit maximum, while 6 is refused.
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Checked before it grows: 10 000 digits cost one pass and no wrap.
        if (value.magnitude > (top - digit) / 10) return std::nullopt;
        value.magnitude = value.magnitude * 10 + digit;
    }
    if (value.magnitude == 0) value.negative = false;
    return value;
}

}  // namespace Plinth

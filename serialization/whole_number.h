// Reading a whole number as stored files write it, and the range a reader
// allows.
//
// read_decimal accepts a plain decimal whole number and nothing else: an
// optional '-' followed by one or more of the digits 0-9 (leading zeros
// allowed), with nothing before or after it: no white space, no '+', no
// point, no exponent, no hexadecimal, no other script's digits. Its value
// must fit 64 bits; a longer text of digits is no number it reads.
// read_whole_number then keeps only values within a number_range: the
// range of the target type unless a reader allows less (a level from 1 to
// 5, say). "-0" reads as 0.
//
// Pure functions of their arguments: any thread.
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace Plinth {

// The values a reader allows, both ends included.
template <std::integral T>
struct number_range {
    T lowest = std::numeric_limits<T>::min();
    T highest = std::numeric_limits<T>::max();
};

// The digits' value and its sign; -0 has negative false.
struct decimal_t {
    bool negative = false;
    std::uint64_t magnitude = 0;
};

std::optional<decimal_t> read_decimal(std::string_view text) noexcept;

// `value` within `allowed`, or nothing.
template <std::integral T>
std::optional<T> within(const decimal_t& value, const number_range<T>& allowed) noexcept {
    if (value.negative) {
        if constexpr (std::is_unsigned_v<T>) {
            return std::nullopt;
        } else {
            constexpr std::uint64_t most = std::uint64_t{1} << 63;  // |INT64_MIN|
            if (value.magnitude > most) return std::nullopt;
            const std::int64_t v =
                value.magnitude == most ? std::numeric_limits<std::int64_t>::min()
                                        : -static_cast<std::int64_t>(value.magnitude);
            if (v < static_cast<std::int64_t>(allowed.lowest) || v > static_cast<std::int64_t>(allowed.highest))
                return std::nullopt;
            return static_cast<T>(v);
        }
    } else {
        if (allowed.highest < T{0}) return std::nullopt;
        if (value.magnitude > static_cast<std::uint64_t>(allowed.highest)) return std::nullopt;
        if (allowed.lowest > T{0} && value.magnitude < static_cast<std::uint64_t>(allowed.lowest))
            return std::nullopt;
        return static_cast<T>(value.magnitude);
    }
}

// The value of `text` when it is a plain decimal whole number within
// `allowed`; nothing otherwise.
template <std::integral T>
std::optional<T> read_whole_number(std::string_view text, const number_range<T>& allowed = {}) noexcept {
    const std::optional<decimal_t> value = read_decimal(text);
    if (!value) return std::nullopt;
    return within(*value, allowed);
}

// A bound as a message shows it ("-2147483648", "5").
template <std::integral T>
std::string bound_text(T bound) {
    if constexpr (std::is_same_v<T, bool>) {
        return bound ? "1" : "0";
    } else if constexpr (std::is_signed_v<T>) {
        return std::to_string(static_cast<long long>(bound));
    } else {
        return std::to_string(static_cast<unsigned long long>(bound));
    }
}

}  // namespace Plinth

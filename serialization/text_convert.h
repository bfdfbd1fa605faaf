// The text form of a scalar value, as attributes and node values carry it.
//
// Numbers are written in decimal (the char types as numbers, not as
// characters). Whole numbers (bool, the char types, every integer type,
// enumerations without a name table) are read by one reader,
// read_whole_number (whole_number.h): a plain decimal whole number within
// the type's range (or the range a reader allows) and nothing else, so
// " 5", "+5", "5.0", "0x5", "1e0" and a negative number for an unsigned
// type (which would otherwise wrap round) are refused alike, with
// exml_bad_number naming the member, the text and the range. Floating
// point numbers go through boost::lexical_cast (boost::bad_lexical_cast
// when refused). Strings are themselves. Enumerations with a name table
// use their names (exml_unknown_value for a value or name not in the
// table).
#pragma once

#include <concepts>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

#include <boost/lexical_cast.hpp>

#include "serialization/enum_convert.h"
#include "serialization/exml_errors.h"
#include "serialization/type_name.h"
#include "serialization/whole_number.h"

namespace Plinth {

// The types that travel as one scalar: attributes and node values.
template <class T>
concept scalar_value = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string>;

namespace detail {
template <class T>
inline constexpr bool is_char_type =
    std::is_same_v<T, char> || std::is_same_v<T, signed char> || std::is_same_v<T, unsigned char>;
}

template <scalar_value T>
std::string to_text(const T& value) {
    if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (has_enum_names<T>) {
        return enum_to_string(static_cast<int>(value), plinth_enum_names(type_tag<T>{}));
    } else if constexpr (std::is_enum_v<T>) {
        return boost::lexical_cast<std::string>(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (detail::is_char_type<T>) {
        return boost::lexical_cast<std::string>(static_cast<int>(value));
    } else {
        return boost::lexical_cast<std::string>(value);
    }
}

// The whole number `text` holds within `allowed`, for the member `name`;
// exml_bad_number (naming the member, the text and the range) otherwise.
template <std::integral T>
T number_from_text(const std::string& text, const number_range<T>& allowed, const std::string& name) {
    if (const std::optional<T> value = read_whole_number(text, allowed)) return *value;
    throw exml_bad_number(name, text, bound_text(allowed.lowest), bound_text(allowed.highest));
}

// `value` read from `text`; `name` is the member it is read for, as a
// refusal names it. A refused text leaves `value` as it was.
template <scalar_value T>
void from_text(const std::string& text, T& value, const std::string& name = "value") {
    if constexpr (std::is_same_v<T, std::string>) {
        value = text;
    } else if constexpr (has_enum_names<T>) {
        value = static_cast<T>(string_to_enum(text, plinth_enum_names(type_tag<T>{})));
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        value = static_cast<T>(number_from_text(text, number_range<U>{}, name));
    } else if constexpr (std::is_integral_v<T>) {
        value = number_from_text(text, number_range<T>{}, name);
    } else {
        value = boost::lexical_cast<T>(text);
    }
}

}  // namespace Plinth

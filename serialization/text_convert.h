// The text form of a scalar value, as attributes and node values carry it.
//
// Numbers go through boost::lexical_cast both ways (the char types as
// decimal numbers, not as characters); reading refuses leading white space
// and anything lexical_cast refuses, raising boost::bad_lexical_cast. A
// negative text for an unsigned type is refused the same way (lexical_cast
// itself would wrap "-4294967293" round to 3); "-0" reads as 0. Strings
// are themselves. Enumerations with a name table use their names
// (exml_unknown_value for a value or name not in the table); those without
// one use their decimal value.
#pragma once

#include <limits>
#include <string>
#include <type_traits>

#include <boost/lexical_cast.hpp>

#include "serialization/enum_convert.h"
#include "serialization/type_name.h"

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

template <scalar_value T>
void from_text(const std::string& text, T& value) {
    if constexpr (std::is_same_v<T, std::string>) {
        value = text;
    } else if constexpr (has_enum_names<T>) {
        value = static_cast<T>(string_to_enum(text, plinth_enum_names(type_tag<T>{})));
    } else if constexpr (std::is_enum_v<T>) {
        value = static_cast<T>(boost::lexical_cast<std::underlying_type_t<T>>(text));
    } else if constexpr (detail::is_char_type<T>) {
        int n = boost::lexical_cast<int>(text);
        if (n < std::numeric_limits<T>::min() || n > std::numeric_limits<T>::max())
            throw boost::bad_lexical_cast();
        value = static_cast<T>(n);
    } else if constexpr (std::is_unsigned_v<T> && !std::is_same_v<T, bool>) {
        const T read = boost::lexical_cast<T>(text);
        if (read != 0 && !text.empty() && text.front() == '-') throw boost::bad_lexical_cast();
        value = read;
    } else {
        value = boost::lexical_cast<T>(text);
    }
}

}  // namespace Plinth

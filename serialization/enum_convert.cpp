/*
 * Scans a name table in either direction; the first match wins, so when two names share a value,
 * the earlier one is written but both can be read.
 */
#include "serialization/enum_convert.h"

#include <cstring>

#include "serialization/exml_errors.h"

namespace Plinth {

std::string enum_to_string(int value, const enum_name_t* table) {
    // A null table counts as empty and leads straight to the throw.
    for (const enum_name_t* e = table; e && e->name; ++e)
        if (e->value == value) return e->name;
    throw exml_unknown_value(std::to_string(value));
}

int string_to_enum(const std::string& text, const enum_name_t* table) {
    for (const enum_name_t* e = table; e && e->name; ++e)
        if (std::strlen(e->name) == text.size() && text.compare(e->name) == 0) return e->value;
    throw exml_unknown_value(text);
}

}  // namespace Plinth

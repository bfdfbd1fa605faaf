// Conversion between an enumeration value and its name through a name table
// (an array of enum_name_t closed by a null name).
//
// Names compare exactly, letter case included. An unknown value or name
// raises exml_unknown_value carrying the decimal value or the text.
#pragma once

#include <string>

#include "serialization/enum_names.h"

namespace Plinth {

std::string enum_to_string(int value, const enum_name_t* table);
int string_to_enum(const std::string& text, const enum_name_t* table);

}  // namespace Plinth

// enum_name_t: one entry of an enumeration's name table.
//
// A name table is an array of (value, name) pairs closed by an entry whose
// name is null. Tables are static data owned by the enumeration's module;
// the conversion routines only read them.
#pragma once

namespace Plinth {

struct enum_name_t {
    int value;
    const char* name;  // null closes the table
};

}  // namespace Plinth

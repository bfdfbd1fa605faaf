// Step: the content of a board cell and, with the same values, a side.
//
// Only krestik (1, moves first) and nolik (2) are sides a stone can have;
// empty (0) is a free cell, undefined (3) exists for the name table and
// for template reads of cells a move list does not mention. step_names is
// the name table used by the persistent form, closed by a null name.
#pragma once

#include "serialization/enum_names.h"

namespace Vornak {

enum Step : int {
    empty = 0,
    krestik = 1,
    nolik = 2,
    undefined = 3,
};

inline constexpr Plinth::enum_name_t step_names[] = {
    {empty, "empty"},
    {krestik, "krestik"},
    {nolik, "nolik"},
    {undefined, "undefined"},
    {0, nullptr},
};

// The other side: 1 and 2 swap, 0 and 3 have no opposite and stay.
constexpr Step opposite(Step s) noexcept {
    return s == krestik ? nolik : s == nolik ? krestik : s;
}

}  // namespace Vornak

// The search depth a stored computer player may carry.
//
// The search is exponential in its depth (every level multiplies the work
// by up to the number of candidate cells), so a depth read from a file
// beyond max_stored_deep would make the first move run for hours. Depth 0
// (only back-wins and the nearest cell) to max_stored_deep are accepted;
// the default is 3. A stored depth is read within stored_deep_range:
// anything else is refused with exml_bad_number naming the attribute, the
// value as written and the range.
#pragma once

#include "serialization/whole_number.h"

namespace Vornak {

inline constexpr unsigned max_stored_deep = 6;
// The depth a computer player is created with.
inline constexpr unsigned default_deep = 3;
// The depths a stored computer player may carry.
inline constexpr Plinth::number_range<unsigned> stored_deep_range{0, max_stored_deep};

}  // namespace Vornak

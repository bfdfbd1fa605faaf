// The search depth a stored computer player may carry.
//
// The search is exponential in its depth (every level multiplies the work
// by up to the number of candidate cells), so a depth read from a file
// beyond max_stored_deep would make the first move run for hours. Depth 0
// (only back-wins and the nearest cell) to max_stored_deep are accepted;
// the default is 3. check_stored_deep raises exml_unknown naming the value
// and the bound, with the context entry "deep" (and `line`, when known).
#pragma once

namespace Vornak {

inline constexpr unsigned max_stored_deep = 6;
// The depth a computer player is created with.
inline constexpr unsigned default_deep = 3;

void check_stored_deep(unsigned deep, int line);

}  // namespace Vornak

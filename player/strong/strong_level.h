// The strong player's levels.
//
// Levels run from lowest_strong_level, which a beginner can beat, to
// highest_strong_level, the strongest, which answers within about half a
// second on a 15 x 15 board. Each level is a fixed amount of counted work
// (stones placed by the search), a depth and a width, never a time: the
// same position and level give the same move on every machine. Every
// level completes its own five, blocks a four, meets a flex three and
// looks for its own win by fours; the lowest ones look less far for the
// opponent's wins and search a move or two ahead only.
//
// The window, vornak-cli and pbrain-vornak take their ranges and defaults
// from here. A stored level is read within stored_level_range: anything
// else is refused with exml_bad_number naming the attribute, the value as
// written and the range.
#pragma once

#include "player/strong/strong_search.h"
#include "serialization/whole_number.h"

namespace Vornak {

inline constexpr unsigned lowest_strong_level = 1;
inline constexpr unsigned highest_strong_level = 5;
// The level a strong player is created with.
inline constexpr unsigned default_strong_level = highest_strong_level;

inline constexpr bool is_strong_level(unsigned level) noexcept {
    return level >= lowest_strong_level && level <= highest_strong_level;
}

// What a search of each level may do. The level must be in range.
strong::search_limits_t strong_level_limits(unsigned level) noexcept;

// A word for each level, for menus and help texts ("beginner" ... "master").
const char* strong_level_name(unsigned level) noexcept;

// The levels a stored strong player may carry.
inline constexpr Plinth::number_range<unsigned> stored_level_range{lowest_strong_level, highest_strong_level};

}  // namespace Vornak

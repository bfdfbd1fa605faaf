#include "player/strong/strong_level.h"

#include <array>
#include <cassert>

namespace Vornak {

namespace {

struct level_t {
    const char* name;
    strong::search_limits_t limits;
};

// work, depth, width, width near the leaves (0: the same); own win by
// fours at the root, the opponent's, at each leaf; own win by threats at
// the root, the opponent's, and the most flex threes on a line of it; the
// weights (null: the fitted ones), and whether only the opponent's double
// threats narrow the moves. The lowest level looks one move ahead and never
// for the opponent's wins by fours, so a three-three or a four-three beats
// it.
//
// Each level scores 65 % or more against the one below (matches at fixed
// work, 80 distinct games: 70.6, 76.2, 70.0 and 86.2 %, with the second
// fit's weights). Up to level 4 strength comes from the depth and from the
// work for wins by fours far more than from the main search's work: past
// about 20 000 a move, doubling that alone gains little, so those levels
// are spaced below it and the top level adds the width and the tactics.
// The top level also narrows only for double threats: a node where the
// opponent can merely make a four is not narrowed (61.2 % against the same
// level without, 200 distinct games); it tries 10 moves, not 16, one or
// two moves above the leaves (56.0 %); and it looks for no win by fours at
// its leaves, where that test took some four fifths of its work: spent on
// depth instead, with the search's own fours and forced blocks, the work
// buys more (64.5 % against the same level testing with 160 a leaf).
constexpr std::array<level_t, highest_strong_level> levels = {{
    {"beginner", {1'500, 1, 12, 0, 200, 0, 0, 0, 0, 0}},
    {"casual", {3'000, 2, 12, 0, 1'000, 1'000, 30, 0, 0, 0}},
    {"club", {8'000, 4, 12, 0, 2'500, 2'000, 50, 0, 0, 0}},
    {"strong", {20'000, 5, 12, 0, 5'000, 3'000, 60, 0, 0, 0}},
    {"master", {160'000, 16, 16, 10, 40'000, 16'000, 0, 0, 0, 0, nullptr, true}},
}};

}  // namespace

strong::search_limits_t strong_level_limits(unsigned level) noexcept {
    assert(is_strong_level(level));
    return levels[level - lowest_strong_level].limits;
}

const char* strong_level_name(unsigned level) noexcept {
    return is_strong_level(level) ? levels[level - lowest_strong_level].name : "";
}

}  // namespace Vornak

#include "player/strong/strong_level.h"

#include <array>
#include <cassert>

namespace Vornak {

namespace {

struct level_t {
    const char* name;
    strong::search_limits_t limits;
};

// work, depth, width, own win by fours at the root, the opponent's, at
// each leaf. The lowest level looks one move ahead and never for the
// opponent's wins by fours, so a three-three or a four-three beats it.
constexpr std::array<level_t, highest_strong_level> levels = {{
    {"beginner", {1'500, 1, 12, 200, 0, 0}},
    {"casual", {16'000, 4, 12, 4'000, 3'000, 60}},
    {"club", {60'000, 8, 12, 10'000, 6'000, 100}},
    {"strong", {80'000, 10, 14, 20'000, 8'000, 120}},
    {"master", {160'000, 16, 16, 40'000, 16'000, 160}},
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

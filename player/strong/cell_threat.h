// threat_t, cell_threats() and cell_score(): what a stone on one cell would make, over its
// four lines at once.
//
// A cell's four line patterns (line_pattern.h), one per direction, make a
// pattern key: direction d in bits 4d to 4d + 3. cell_threats() gives the
// threat class of each key, cell_score() what the stone is worth. The
// classes the search relies on:
//
//   five          completes five or more;
//   flex_four     a flex four, or two fours at once: two cells complete a
//                 five and one stone cannot take both;
//   four_three    a four and a flex three;
//   four          one four (the opponent must answer on its one cell);
//   double_three  two flex threes;
//   flex_three    one flex three;
//   three, two, one: weaker shapes, told apart by the score only.
//
// "A four or better" (threat_t::four and above) are the moves of a win by
// continuous fours. The table is built once, on first use; any thread may
// read it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "player/strong/line_pattern.h"

namespace Vornak::strong {

enum class threat_t : std::uint8_t {
    none,
    one,
    two,
    three,
    flex_three,
    double_three,
    four,
    four_three,
    flex_four,
    five,
};

inline constexpr int threat_count = 10;

using pattern_key_t = std::uint16_t;

inline constexpr pattern_key_t with_pattern(pattern_key_t key, int direction, line_pattern_t p) noexcept {
    const int shift = 4 * direction;
    return static_cast<pattern_key_t>((key & ~(0xF << shift)) | (static_cast<int>(p) << shift));
}

inline constexpr line_pattern_t pattern_in(pattern_key_t key, int direction) noexcept {
    return static_cast<line_pattern_t>((key >> (4 * direction)) & 0xF);
}

// The class of each pattern key, in 64 KiB: the threat cache reads it for
// every line a stone changes.
struct cell_threat_table_t {
    std::array<threat_t, 65536> by_key;

    threat_t at(pattern_key_t key) const noexcept { return by_key[key]; }
};

const cell_threat_table_t& cell_threats();

// What a stone is worth to its side, for ordering moves and evaluating
// positions: the worth of each of its four lines plus a bonus for making
// several threats at once, which one stone of the opponent cannot meet.
// Zero for a key of dead lines.
//
// The worth of a line steps with the number of moves the shape is away
// from a five, flex shapes (two ways to go on) well over blocked ones.
inline constexpr std::array<int, line_pattern_count> line_scores = {0, 2, 6, 12, 40, 45, 160, 170, 900, 6000};
inline constexpr std::array<int, threat_count> threat_bonuses = {0, 0, 0, 0, 0, 400, 0, 900, 1500, 0};

inline int line_score(line_pattern_t p) noexcept { return line_scores[static_cast<std::size_t>(p)]; }
inline int threat_bonus(threat_t t) noexcept { return threat_bonuses[static_cast<std::size_t>(t)]; }
inline int cell_score(pattern_key_t key, threat_t threat) noexcept {
    return line_score(pattern_in(key, 0)) + line_score(pattern_in(key, 1)) + line_score(pattern_in(key, 2)) +
           line_score(pattern_in(key, 3)) + threat_bonus(threat);
}

// The class of a cell from its four patterns.
threat_t threat_of(const std::array<line_pattern_t, 4>& lines) noexcept;

}  // namespace Vornak::strong

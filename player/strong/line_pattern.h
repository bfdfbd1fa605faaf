// line_pattern_t: what one stone makes on one line, read from a line code.
//
// A cell's line code (line_code.h) holds the four cells on each side of it
// along one direction. line_pattern(code, side) says what a stone of
// `side` on that cell would make on that line, counting only the fives
// that would pass through the cell (five or more in a row wins):
//
//   five        the stone completes five or more;
//   flex_four   two or more empty cells would then complete a five;
//   four        exactly one would;
//   flex_three  one more stone can make a flex four of it;
//   three       one more stone can make a four, never a flex four;
//   flex_two, two, flex_one, one: the same, a stone further away;
//   dead        no five through the cell can be made on this line.
//
// The patterns are ordered: a larger value is the stronger threat. The
// nine cells the code covers are all a five through the cell can use, so
// the answer is exact for those fives. A cell outside the playable area
// reads as the other side's stone (codes_for), which blocks exactly as a
// stone does. The table is built once, on first use; any thread may read it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "player/board/line_code.h"

namespace Vornak::strong {

enum class line_pattern_t : std::uint8_t {
    dead,
    one,
    flex_one,
    two,
    flex_two,
    three,
    flex_three,
    four,
    flex_four,
    five,
};

inline constexpr int line_pattern_count = 10;

// Every code's pattern for each side. The search keeps a reference to the
// table: reading it costs one load, without the first-use check.
struct line_pattern_table_t {
    std::array<std::array<line_pattern_t, line_code::count>, 2> by_side;
    // Both sides' patterns of a code read the same for both (no blocked
    // cell on the line): side 1's in the low four bits, side 2's above.
    std::array<std::uint8_t, line_code::count> both;

    // The pattern a stone of `side` (1 or 2) makes on a line of code
    // `code`, as seen through codes_for(side).
    line_pattern_t at(std::uint16_t code, int side) const noexcept {
        return by_side[static_cast<std::size_t>(side - 1)][code];
    }
};

const line_pattern_table_t& line_patterns();

}  // namespace Vornak::strong

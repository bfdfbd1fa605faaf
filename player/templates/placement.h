// placement_t: where and how a position template is laid on the board.
//
// The condition at offset (sx, sy) refers to the cell
// (x + a*sx + b*sy, y + c*sx + d*sy). The computer player uses the
// identity; the five-in-a-row check also uses the quarter turn, which maps
// (sx, sy) to (x + sy, y - sx). cell() computes that cell exactly and says
// false when it falls outside the 32-bit grid, so laying a template next to
// a stone near the limits never overflows.
#pragma once

#include <cstdint>

namespace Vornak {

struct placement_t {
    int x = 0;
    int y = 0;
    int a = 1;
    int b = 0;
    int c = 0;
    int d = 1;

    static constexpr placement_t identity(int x, int y) noexcept {
        return placement_t{x, y, 1, 0, 0, 1};
    }
    static constexpr placement_t quarter_turn(int x, int y) noexcept {
        return placement_t{x, y, 0, 1, -1, 0};
    }

    bool cell(int sx, int sy, int& cx, int& cy) const noexcept {
        // Each product and the origin fit in 64 bits; the last addition is
        // checked in full precision against the int range.
        const std::int64_t px = std::int64_t{x} + std::int64_t{a} * sx;
        const std::int64_t py = std::int64_t{y} + std::int64_t{c} * sx;
        return !__builtin_add_overflow(px, std::int64_t{b} * sy, &cx) &&
               !__builtin_add_overflow(py, std::int64_t{d} * sy, &cy);
    }
};

}  // namespace Vornak

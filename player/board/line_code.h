// The line-code layout: how the computer player's search sees the four
// lines through a cell.
//
// A cell's line code on direction d (line_directions[d]) holds the contents
// of the `radius` cells on each side of it along that line, each one a
// base-3 digit (0 empty, 1 krestik, 2 nolik): the cell at offset -radius is
// digit 0, then -radius + 1 ... -1, +1 ... +radius, so that digit
// `digits - 1` is the cell at +radius. The cell itself is no digit. A code
// is a number below `count`.
//
// Everyone who reads or makes codes (the search board, the threat tables,
// the compiled back-win tests, the stored tree's shape checks) takes the
// layout from here. Constants and pure functions only: usable from any
// thread.
#pragma once

#include <cstdint>

#include "model/directions.h"

namespace Vornak::line_code {

// Directions, in the order of line_directions.
inline constexpr int lines = 4;
// Cells on each side of a cell that its codes cover.
inline constexpr int radius = 4;
inline constexpr int digits = 2 * radius;
// Cells that one cell's codes cover, over all its lines.
inline constexpr int cells = lines * digits;

// The weight of a digit: 3 to the power `digit`.
constexpr int weight(int digit) noexcept {
    int w = 1;
    for (int k = 0; k < digit; ++k) w *= 3;
    return w;
}
// The number of different codes.
inline constexpr int count = weight(digits);
// The weights as a table, for the hot loops.
inline constexpr int weights[digits] = {weight(0), weight(1), weight(2), weight(3),
                                        weight(4), weight(5), weight(6), weight(7)};
static_assert(digits == 8, "weights lists one entry per digit");

// The offset along the line (-radius..-1, 1..radius) of a digit.
constexpr int offset_of(int digit) noexcept { return digit < radius ? digit - radius : digit - radius + 1; }

// The digit of an offset along the line, or false for 0 and offsets
// beyond the radius.
constexpr bool digit_of(std::int64_t k, int& digit) noexcept {
    if (k < -radius || k > radius || k == 0) return false;
    digit = static_cast<int>(k < 0 ? k + radius : k + radius - 1);
    return true;
}

// The direction whose line from the origin passes through (dx, dy), and
// how many steps along it (dx, dy) lies; false when it is on none of the
// four lines (or is the origin itself, which is on all of them: direction 0).
constexpr bool direction_of(std::int64_t dx, std::int64_t dy, int& direction, std::int64_t& k) noexcept {
    if (dy == 0) {
        direction = 0;
        k = dx;
    } else if (dx == 0) {
        direction = 1;
        k = dy;
    } else if (dx == dy) {
        direction = 2;
        k = dx;
    } else if (dx == -dy) {
        direction = 3;
        k = dx;
    } else {
        return false;
    }
    return true;
}

// The direction and digit of the codes of the origin that hold the cell
// (dx, dy); false when no code of the origin holds it.
constexpr bool place_of(std::int64_t dx, std::int64_t dy, int& direction, int& digit) noexcept {
    std::int64_t k = 0;
    return direction_of(dx, dy, direction, k) && digit_of(k, digit);
}

// Index steps on a board laid out by rows of `width` cells: the cell whose
// code of direction d holds the cell i at digit `digit` is i + to_holder[d][digit].
struct steps_t {
    int to_holder[lines][digits] = {};

    explicit constexpr steps_t(int width = 0) noexcept {
        for (int d = 0; d < lines; ++d) {
            for (int digit = 0; digit < digits; ++digit) {
                to_holder[d][digit] = -offset_of(digit) * (line_directions[d].x + line_directions[d].y * width);
            }
        }
    }
};

}  // namespace Vornak::line_code

// box_holes_t: the cells of the stones' box that a search may find empty,
// as bits, so that the nearest of them is found without reading the
// stones on the way.
//
// A search only places stones on empty cells and takes them back, so a
// cell that held a stone when the board was loaded holds it throughout the
// search: within the box only the holes (the cells empty at load) can be
// empty, and outside it every playable cell but the search's own stones.
// Whether a hole is empty now is read from the search board. The index
// also keeps the playable area, so that the ring of candidates can tell
// which cells outside the box exist at all.
//
// build() takes the stones of a board, as search_board_t::load() does, in
// time proportional to the stones and to the box's cells / 64; the bits
// take one per cell of the box and one per row (a box holds at most
// field_t::max_cells cells). Nothing allocates once a box as large has
// been built. The queries read the bits only, in time proportional to the
// words between the cell asked and the hole found. One thread at a time;
// a copy is independent.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/field.h"
#include "model/rect.h"

namespace Vornak {

class box_holes_t {
public:
    // The holes of `board`'s box, for a search in `playable` (which holds
    // every stone).
    void build(const field_t& board, const rectT<int>& playable);

    // The stones' box at build(); empty for a board without stones.
    const rectT<int>& box() const noexcept { return bounds; }
    const rectT<int>& playable() const noexcept { return area; }
    // The number of holes at build().
    std::uint64_t hole_count() const noexcept { return holes; }

    // The nearest row of the box at or above `y` (y and up, not above
    // `top`), or at or below it (not below `bottom`), that has a hole.
    bool row_up(std::int64_t y, std::int64_t top, std::int64_t& found) const noexcept;
    bool row_down(std::int64_t y, std::int64_t bottom, std::int64_t& found) const noexcept;
    // In row `y` of the box: the nearest hole at or left of `x` (not left
    // of `left`), or at or right of it (not right of `right`).
    bool hole_left(std::int64_t y, std::int64_t x, std::int64_t left, std::int64_t& found) const noexcept;
    bool hole_right(std::int64_t y, std::int64_t x, std::int64_t right, std::int64_t& found) const noexcept;

private:
    using word_t = std::uint64_t;

    rectT<int> bounds;
    rectT<int> area;
    std::int64_t width = 0;
    std::uint64_t holes = 0;
    // Bit (y - y1) * width + (x - x1): the cell (x, y) is a hole.
    std::vector<word_t> cells;
    // Bit y - y1: row y has a hole.
    std::vector<word_t> rows;
};

}  // namespace Vornak

// search_board_t: the computer player's own copy of the board for a search.
//
// The cells cover the stones' box with a margin on every side, laid out by
// rows, so that a cell is read with one index and no bounds test as long as
// the search stays within the margin (it widens the box by one cell per
// level). Every cell also keeps four line codes, one per direction (1, 0),
// (0, 1), (1, 1), (1, -1): the contents of the four cells on each side of it
// along that line as a base-3 number, cell -4 the lowest digit, then -3,
// -2, -1, 1, 2, 3 and 4. Placing or taking back a stone updates the 32
// codes it appears in. Nothing here allocates once load() has sized it.
//
// Cells outside the playable area (the whole 32-bit grid unless the player
// is limited to a board of fixed size) read `blocked`: no stone is placed
// there and no template fits through them. A board whose covered cells
// include blocked ones says so with has_blocked(); its line codes do not
// know about the blocked cells and must not be used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "model/field.h"
#include "model/point.h"
#include "model/rect.h"
#include "model/step.h"

namespace Vornak {

class search_board_t {
public:
    // Cells on each side of a cell that its line codes cover.
    static constexpr int radius = 4;
    static constexpr int code_count = 6561;  // 3 to the power 2 * radius
    static constexpr point_t directions[4] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
    // Content of a cell outside the playable area.
    static constexpr std::uint8_t blocked = 255;
    // The playable area of an unlimited game.
    static constexpr rectT<int> whole_grid{std::numeric_limits<int>::min(), std::numeric_limits<int>::min(),
                                           std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};

    // Bounding box of the stones, kept as field_t keeps it.
    rectT<int> bounds;

    // Copies the stones of `board`, which all lie in `playable`. The cells
    // cover its box widened by `margin`; at most `depth` stones may be placed
    // on top of them.
    void load(const field_t& board, int margin, std::size_t depth,
              const rectT<int>& playable = whole_grid);

    bool has_blocked() const noexcept { return any_blocked; }
    // The cell (x, y) lies in the playable area.
    bool playable(std::int64_t x, std::int64_t y) const noexcept {
        return x >= area.x1 && x <= area.x2 && y >= area.y1 && y <= area.y2;
    }
    // The cell (x, y) lies within the covered cells.
    bool covers(std::int64_t x, std::int64_t y) const noexcept {
        return x >= left && x < left + width && y >= top && y < top + height;
    }
    // Index of a covered cell.
    int index(std::int64_t x, std::int64_t y) const noexcept {
        return static_cast<int>((y - top) * width + (x - left));
    }
    int row_step() const noexcept { return width; }
    std::uint8_t at(int index) const noexcept { return cells[static_cast<std::size_t>(index)]; }
    Step get_step(point_t p) const noexcept { return static_cast<Step>(at(index(p.x, p.y))); }
    // The four line codes of a cell, in the order of `directions`.
    const std::uint16_t* codes(int index) const noexcept {
        return &line_codes[static_cast<std::size_t>(index) * 4];
    }
    // Number of covered cells.
    std::size_t size() const noexcept { return cells.size(); }

    // Places a stone of side 1 or 2 on an empty covered cell.
    void set_step(point_t p, Step side) noexcept;
    // Takes back the last stone placed and sets `bounds` to `saved`.
    void undo_step(const rectT<int>& saved) noexcept;

private:
    void add_codes(int index, int amount) noexcept;

    std::int64_t left = 0;
    std::int64_t top = 0;
    int width = 0;
    int height = 0;
    rectT<int> area;
    bool any_blocked = false;
    std::vector<std::uint8_t> cells;
    std::vector<std::uint16_t> line_codes;
    // For each direction and digit: index distance to the cell whose code
    // holds this cell at that digit, and the digit's weight.
    int code_offset[4][2 * radius] = {};
    int code_weight[2 * radius] = {};
    std::vector<int> placed;
};

}  // namespace Vornak

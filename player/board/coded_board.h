// coded_board_t: a computer player's own copy of the board for a search,
// with the line codes of every cell.
//
// The cells cover the stones' box with a margin on every side, laid out by
// rows, so that a cell is read with one index and no bounds test as long as
// the search stays within the margin. Every cell also keeps four line
// codes, one per direction of line_directions, laid out as line_code.h
// says: the contents of the four cells on each side of it along that line
// as a base-3 number. Placing or taking back a stone updates the 32 codes
// it appears in.
//
// Cells outside the playable area (the whole 32-bit grid unless the player
// is limited to a board of fixed size) read `blocked`: no stone is placed
// there. In the line codes a blocked cell counts as a stone of the side not
// tested (codes_for() gives each side's view), so a line through it is
// blocked exactly as by a stone.
//
// Both players stand on it: the strong player as it is, the classic player
// through its search board (classic/search_board.h), which adds its threat
// tracking and read records around the same cells and codes.
//
// Reads and writes by index are unchecked in the optimised build and
// asserted otherwise; consistent() recomputes the codes from the cells.
// Nothing here allocates once load() has sized it. Not thread-safe: one
// search at a time; a board may be handed to another thread between
// searches.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "model/field.h"
#include "model/point.h"
#include "model/rect.h"
#include "model/step.h"
#include "model/step_record.h"
#include "player/board/line_code.h"

namespace Vornak {

class coded_board_t {
public:
    // Cells on each side of a cell that its line codes cover.
    static constexpr int radius = line_code::radius;
    static constexpr int code_count = line_code::count;
    // Content of a cell outside the playable area.
    static constexpr std::uint8_t blocked = 255;
    // The playable area of an unlimited game.
    static constexpr rectT<int> whole_grid{std::numeric_limits<int>::min(), std::numeric_limits<int>::min(),
                                           std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};

    using codes_t = std::array<std::uint16_t, line_code::lines>;

    // Bounding box of the stones, kept as field_t keeps it.
    rectT<int> bounds;

    // Copies the stones of `board`, which all lie in `playable`. The cells
    // cover its box widened by `margin`; at most `depth` stones may be
    // placed on top of them.
    void load(const field_t& board, int margin, std::size_t depth, const rectT<int>& playable = whole_grid) {
        load(board.steps, board.bounds, margin, depth, playable);
    }
    // The same from the stones and their bounding box.
    void load(const std::vector<step_t>& stones, const rectT<int>& box, int margin, std::size_t depth,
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
    // Index of a covered cell, and back.
    int index(std::int64_t x, std::int64_t y) const noexcept {
        assert(covers(x, y));
        return static_cast<int>((y - top) * width + (x - left));
    }
    point_t point_of(int index) const noexcept {
        assert(index >= 0 && static_cast<std::size_t>(index) < cells.size());
        return point_t{static_cast<int>(left + index % width), static_cast<int>(top + index / width)};
    }
    int row_step() const noexcept { return width; }
    std::uint8_t at(int index) const noexcept {
        assert(index >= 0 && static_cast<std::size_t>(index) < cells.size());
        return cells[static_cast<std::size_t>(index)];
    }
    Step get_step(point_t p) const noexcept { return static_cast<Step>(at(index(p.x, p.y))); }
    // The four line codes of a cell, in the order of line_directions, with
    // blocked cells read as krestik's opponent.
    const std::uint16_t* codes(int index) const noexcept {
        assert(index >= 0 && static_cast<std::size_t>(index) < cells.size());
        return &line_codes[static_cast<std::size_t>(index) * line_code::lines];
    }
    // The same codes as seen when testing `side`.
    codes_t codes_for(int index, Step side) const noexcept {
        const std::uint16_t* c = codes(index);
        codes_t out{c[0], c[1], c[2], c[3]};
        if (side == nolik && any_blocked) {
            const std::uint16_t* a = &nolik_adjust[static_cast<std::size_t>(index) * line_code::lines];
            for (int d = 0; d < line_code::lines; ++d) out[d] = static_cast<std::uint16_t>(out[d] - a[d]);
        }
        return out;
    }
    // Number of covered cells.
    std::size_t size() const noexcept { return cells.size(); }
    // Number of stones on the board, loaded and placed.
    std::size_t stones() const noexcept { return placed.size(); }

    // Places a stone of side 1 or 2 on an empty playable cell whose codes'
    // cells are all covered.
    void set_step(point_t p, Step side) noexcept;
    // Takes back the last stone placed and sets `bounds` to `saved`.
    void undo_step(const rectT<int>& saved) noexcept;

    // True when the cells, the stones placed and every line code (and
    // nolik's view of it) are what they would be if computed afresh from
    // the cells. For tests and asserts: it costs a pass over the whole board.
    bool consistent() const;

protected:
    // Adds `amount` times the weight of the cell's digit to the 32 codes
    // that hold the cell.
    void add_codes(int index, int amount) noexcept;
    void add_wall(std::int64_t x, std::int64_t y);

    std::int64_t left = 0;
    std::int64_t top = 0;
    int width = 0;
    int height = 0;
    rectT<int> area;
    bool any_blocked = false;
    std::vector<std::uint8_t> cells;
    std::vector<std::uint16_t> line_codes;
    // Per cell and direction: what nolik's view of the code is lower by
    // (a blocked cell is digit 2 in the code and 1 in nolik's view).
    std::vector<std::uint16_t> nolik_adjust;
    // For each direction and digit: index distance to the cell whose code
    // holds this cell at that digit.
    line_code::steps_t steps;
    // The stones on the board, the loaded ones first.
    std::vector<int> placed;
};

}  // namespace Vornak

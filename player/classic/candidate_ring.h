// candidate_ring_t: the computer player's candidate cells, in their order.
//
// The candidates of a rectangle are its empty cells sorted by their
// distance |x - cx| + |y - cy| to its centre (cx, cy) = ((x1 + x2) / 2,
// (y1 + y2) / 2), truncated toward zero; equally distant cells keep row
// order (y, then x). The ring gives the first candidate without sorting
// anything, the whole sorted list with a counting sort, the candidates one
// at a time without a list (ring_walk_t), and the order key that places any
// cell among the others.
//
// A ring given the holes of the search's box (box_holes_t) never reads its
// way through a crowd of stones: the first candidate, when it is not among
// the few dozen cells nearest the centre, comes from the holes and from the
// cells just outside the box, and the list of a ring mostly of stones is
// made of those alone. The answers are those of the plain reading. What an
// answer depends on is noted in the board's read records: the plain reading
// notes every cell it reads; the holes leave out the stones that were there
// at load, which no search changes.
//
// Not safe to use from several threads at once; distinct rings may be used on
// distinct threads.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "model/point.h"
#include "model/rect.h"
#include "player/classic/box_holes.h"
#include "player/classic/search_board.h"

namespace Vornak {

// The cells of a rectangle in candidate order, whatever they hold: by
// distance, then row, then column. Rows where the distance puts both cells
// outside the rectangle are skipped, so a long thin rectangle is walked in
// time proportional to its cells.
class ring_cursor_t {
public:
    ring_cursor_t() = default;
    explicit ring_cursor_t(const rectT<int>& r) noexcept;

    // The next cell; false past the last one.
    bool step(std::int64_t& x, std::int64_t& y) noexcept {
        for (;;) {
            if (side < sides) {
                x = side++ == 0 ? cx - across : cx + across;
                if (x < left || x > right) continue;
                y = row;
                return true;
            }
            if (!next_row()) return false;
        }
    }

private:
    bool next_row() noexcept;
    // Enters `row` at `distance`, or the first row after it with a cell.
    bool enter_row() noexcept;

    std::int64_t left = 0, top = 0, right = -1, bottom = -1;
    std::int64_t cx = 0, cy = 0;
    // The farthest column and distance.
    std::int64_t x_reach = 0;
    std::int64_t reach = -1;
    std::int64_t distance = 0, row = 0, across = 0;
    int side = 0;
    int sides = 0;
};

class candidate_ring_t {
public:
    explicit candidate_ring_t(const rectT<int>& r, const box_holes_t* box = nullptr) noexcept
        : rect(r), cx((std::int64_t{r.x1} + r.x2) / 2), cy((std::int64_t{r.y1} + r.y2) / 2), holes(box) {}

    const rectT<int>& area() const noexcept { return rect; }

    std::int64_t distance(point_t p) const noexcept { return distance(p.x, p.y); }
    std::int64_t distance(std::int64_t x, std::int64_t y) const noexcept {
        const std::int64_t dx = x - cx;
        const std::int64_t dy = y - cy;
        return (dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy);
    }
    // True when a comes before b in candidate order.
    bool before(point_t a, point_t b) const noexcept {
        const std::int64_t da = distance(a);
        const std::int64_t db = distance(b);
        if (da != db) return da < db;
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    }

    // The first candidate; false, with `out` unchanged, when the rectangle
    // has no empty cell.
    bool first(const search_board_t& board, point_t& out) const noexcept {
        return first_unless(board, out, [](int) { return false; });
    }
    // The first candidate whose index `skip` does not reject.
    template <class Skip>
    bool first_unless(const search_board_t& board, point_t& out, const Skip& skip) const noexcept;
    // All candidates, in order. `counts` is scratch storage.
    void fill(const search_board_t& board, std::vector<point_t>& list,
              std::vector<std::uint32_t>& counts) const;

    // With the holes: the number of candidates of a ring that covers every
    // stone of the board, without reading a cell.
    std::uint64_t count(const search_board_t& board) const noexcept;
    // With the holes: the ring is mostly stones, and fill() reads the holes
    // and the cells outside the box instead of every cell.
    bool crowded() const noexcept;

private:
    // Rectangles with 64-bit bounds, which may lie one past the grid.
    struct span_t {
        std::int64_t x1, y1, x2, y2;
        bool empty() const noexcept { return x1 > x2 || y1 > y2; }
    };
    // Beyond the cells nearest the centre, the holes are asked.
    static constexpr int near_cells = 64;

    span_t open_area() const noexcept;
    template <class Skip>
    bool first_from_holes(const search_board_t& board, point_t& out, const Skip& skip) const noexcept;
    // Reads the cells of `part` in candidate order, offering each to `take`
    // until it accepts one, as long as `wanted` says the cell could still be
    // the first candidate.
    template <class Wanted, class Take>
    void walk_part(const span_t& part, const Wanted& wanted, const Take& take) const noexcept;
    // Calls visit(x, y) for every cell of the ring that may be empty (the
    // holes and the playable cells outside the box), in row order.
    template <class Visit>
    void each_open_cell(const Visit& visit) const noexcept;
    void fill_from_holes(const search_board_t& board, std::vector<point_t>& list,
                         std::vector<std::uint32_t>& counts) const;

    rectT<int> rect;
    std::int64_t cx;
    std::int64_t cy;
    const box_holes_t* holes;
};

// The candidates of a ring one at a time, in order, with no list: for a
// node of a wide, open ring, whose list would take as much memory as the
// ring has cells at every level. The board must hold the same stones at
// every call (the search takes its stones back between the moves it tries).
class ring_walk_t {
public:
    ring_walk_t() = default;
    explicit ring_walk_t(const candidate_ring_t& ring) noexcept : cursor(ring.area()), walking(true) {}

    bool on() const noexcept { return walking; }
    void stop() noexcept { walking = false; }
    // The next candidate; false after the last one.
    bool next(const search_board_t& board, point_t& out) noexcept {
        std::int64_t x = 0;
        std::int64_t y = 0;
        while (cursor.step(x, y)) {
            if (board.at(board.index(x, y)) == empty) {
                out = point_t{static_cast<int>(x), static_cast<int>(y)};
                return true;
            }
        }
        return false;
    }

private:
    ring_cursor_t cursor;
    bool walking = false;
};

template <class Skip>
bool candidate_ring_t::first_unless(const search_board_t& board, point_t& out, const Skip& skip) const noexcept {
    if (rect.is_empty()) return false;
    const std::int64_t reach = std::max(cx - rect.x1, rect.x2 - cx) + std::max(cy - rect.y1, rect.y2 - cy);
    // Distance by distance; within one, rows from the top and, in a row,
    // the left cell before the right one. The first candidate of an
    // ordinary game lies within a few cells of the centre; a ring whose
    // middle is all stones is asked of the holes.
    int read = 0;
    for (std::int64_t d = 0; d <= reach; ++d) {
        for (std::int64_t y = std::max<std::int64_t>(cy - d, rect.y1); y <= std::min<std::int64_t>(cy + d, rect.y2); ++y) {
            const std::int64_t across = d - (y < cy ? cy - y : y - cy);
            const std::int64_t xs[2] = {cx - across, cx + across};
            for (int k = 0; k < (across == 0 ? 1 : 2); ++k) {
                const std::int64_t x = xs[k];
                if (x < rect.x1 || x > rect.x2) continue;
                if (read++ == near_cells && holes != nullptr) return first_from_holes(board, out, skip);
                const int index = board.index(x, y);
                board.note_read(index);
                if (board.at(index) == empty && !skip(index)) {
                    out = point_t{static_cast<int>(x), static_cast<int>(y)};
                    return true;
                }
            }
        }
    }
    return false;
}

template <class Skip>
bool candidate_ring_t::first_from_holes(const search_board_t& board, point_t& out, const Skip& skip) const noexcept {
    const span_t open = open_area();
    if (open.empty()) return false;
    const rectT<int>& box = holes->box();
    bool found = false;
    point_t best{0, 0};
    const auto wanted = [&](std::int64_t x, std::int64_t y) {
        return !found || before(point_t{static_cast<int>(x), static_cast<int>(y)}, best);
    };
    // Cells read are noted; stones of the box and blocked cells are never
    // read, and never change.
    const auto take = [&](std::int64_t x, std::int64_t y) {
        const int index = board.index(x, y);
        board.note_read(index);
        if (board.at(index) != empty || skip(index)) return false;
        best = point_t{static_cast<int>(x), static_cast<int>(y)};
        found = true;
        return true;
    };
    // Outside the box: above, below, then left and right of it.
    const std::int64_t top = std::max<std::int64_t>(open.y1, box.y1);
    const std::int64_t bottom = std::min<std::int64_t>(open.y2, box.y2);
    walk_part(span_t{open.x1, open.y1, open.x2, std::min<std::int64_t>(open.y2, std::int64_t{box.y1} - 1)}, wanted,
              take);
    walk_part(span_t{open.x1, std::max<std::int64_t>(open.y1, std::int64_t{box.y2} + 1), open.x2, open.y2}, wanted,
              take);
    walk_part(span_t{open.x1, top, std::min<std::int64_t>(open.x2, std::int64_t{box.x1} - 1), bottom}, wanted, take);
    walk_part(span_t{std::max<std::int64_t>(open.x1, std::int64_t{box.x2} + 1), top, open.x2, bottom}, wanted, take);
    // Inside it: the rows with holes, nearest the centre's row first; in
    // each, the nearest empty hole on either side of the centre's column.
    const std::int64_t left = std::max<std::int64_t>(open.x1, box.x1);
    const std::int64_t right = std::min<std::int64_t>(open.x2, box.x2);
    if (top > bottom || left > right) {
        if (found) out = best;
        return found;
    }
    const std::int64_t column_gap = cx < left ? left - cx : cx > right ? cx - right : 0;
    const auto row = [&](std::int64_t y) {
        std::int64_t h = 0;
        for (std::int64_t x = std::min(cx, right); holes->hole_left(y, x, left, h) && wanted(h, y); x = h - 1) {
            if (take(h, y)) break;
        }
        for (std::int64_t x = std::max(cx + 1, left); holes->hole_right(y, x, right, h) && wanted(h, y); x = h + 1) {
            if (take(h, y)) break;
        }
    };
    std::int64_t up = 0;
    std::int64_t down = 0;
    bool has_up = holes->row_up(std::min(cy, bottom), top, up);
    bool has_down = holes->row_down(std::max(cy + 1, top), bottom, down);
    while (has_up || has_down) {
        const bool going_up = has_up && (!has_down || cy - up <= down - cy);
        const std::int64_t y = going_up ? up : down;
        if (found && (y < cy ? cy - y : y - cy) + column_gap > distance(best)) break;
        row(y);
        if (going_up) {
            has_up = y > top && holes->row_up(y - 1, top, up);
        } else {
            has_down = y < bottom && holes->row_down(y + 1, bottom, down);
        }
    }
    if (found) out = best;
    return found;
}

template <class Wanted, class Take>
void candidate_ring_t::walk_part(const span_t& part, const Wanted& wanted, const Take& take) const noexcept {
    if (part.empty()) return;
    // Distances to the part's nearest and farthest columns and rows.
    const std::int64_t near_x = cx < part.x1 ? part.x1 - cx : cx > part.x2 ? cx - part.x2 : 0;
    const std::int64_t near_y = cy < part.y1 ? part.y1 - cy : cy > part.y2 ? cy - part.y2 : 0;
    const std::int64_t far_x = std::max(cx - part.x1, part.x2 - cx);
    const std::int64_t far_y = std::max(cy - part.y1, part.y2 - cy);
    for (std::int64_t d = near_x + near_y; d <= far_x + far_y; ++d) {
        // A row holds a cell of the part at this distance when its distance
        // from the centre's row leaves between near_x and far_x columns.
        const std::int64_t outer = d - near_x;
        const std::int64_t inner = std::max<std::int64_t>(d - far_x, 0);
        const std::int64_t y_end = std::min(part.y2, cy + outer);
        for (std::int64_t y = std::max(part.y1, cy - outer); y <= y_end; ++y) {
            if (inner > 0 && y > cy - inner && y < cy + inner) y = cy + inner;
            if (y > y_end) break;
            const std::int64_t across = d - (y < cy ? cy - y : y - cy);
            for (int k = 0; k < (across == 0 ? 1 : 2); ++k) {
                const std::int64_t x = k == 0 ? cx - across : cx + across;
                if (x < part.x1 || x > part.x2) continue;
                // The part's later cells come after this one.
                if (!wanted(x, y) || take(x, y)) return;
            }
        }
    }
}

template <class Visit>
void candidate_ring_t::each_open_cell(const Visit& visit) const noexcept {
    const span_t open = open_area();
    if (open.empty()) return;
    const rectT<int>& box = holes->box();
    const std::int64_t left = std::max<std::int64_t>(open.x1, box.x1);
    const std::int64_t right = std::min<std::int64_t>(open.x2, box.x2);
    const auto cells = [&](std::int64_t y, std::int64_t from, std::int64_t to) {
        for (std::int64_t x = from; x <= to; ++x) visit(x, y);
    };
    const auto holes_of = [&](std::int64_t y) {
        std::int64_t h = 0;
        for (std::int64_t x = left; holes->hole_right(y, x, right, h); x = h + 1) visit(h, y);
    };
    // Rows of the box with cells beside it; else only its rows with holes
    // hold candidates.
    const bool beside = open.x1 < box.x1 || open.x2 > box.x2;
    const std::int64_t last_box_row = std::min<std::int64_t>(open.y2, box.y2);
    for (std::int64_t y = open.y1; y <= open.y2; ++y) {
        if (y < box.y1 || y > box.y2) {
            cells(y, open.x1, open.x2);
        } else if (beside) {
            cells(y, open.x1, std::min<std::int64_t>(open.x2, std::int64_t{box.x1} - 1));
            holes_of(y);
            cells(y, std::max<std::int64_t>(open.x1, std::int64_t{box.x2} + 1), open.x2);
        } else if (holes->row_down(y, last_box_row, y)) {
            holes_of(y);
        } else {
            y = last_box_row;
        }
    }
}

}  // namespace Vornak

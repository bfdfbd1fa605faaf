// field_t: the board, the stones on the unbounded grid and their order.
//
// `steps` is the history, in the order the stones were placed; `bounds` is
// their bounding box. Both are public for reading only. Cells are kept for
// a rectangle of the grid (the area) laid out by rows; the first stone of a
// board object gets a margin of 25 around it, every later stone outside the
// area grows it exactly to that stone and re-lays every cell. The area never
// shrinks, not even on clear(), so a reused board allocates nothing for
// stones inside its old area.
//
// get_step, set_step inside the area and undo_step are constant time and
// allocate nothing once the history has capacity: the computer player's
// search runs on them. get_step answers empty for every point outside
// `bounds`. Stones whose coordinate is -2147483648, or that would need an
// area of more than max_cells cells, are refused with e_exception and leave
// the board unchanged. A board is a value: copies are independent.
//
// A board may instead have a fixed size (set_size): a square of size x size
// cells whose centre cell is (0, 0), where every game opens; for an even
// size the centre is the cell right and below the middle, as engines of the
// managers' protocol count it (cell N / 2 of 0 to N - 1). Its area is then
// exactly that square, so placing and reading cost what they cost on an
// unbounded board, and a stone outside is refused with e_exception. Such a
// board is full once every cell holds a stone. clear() keeps the size.
//
// Const members may be called from several threads at once; anything that
// changes the board needs it to itself.
#pragma once

#include <cassert>
#include <cstddef>
#include <vector>

#include "model/exceptions.h"
#include "model/point.h"
#include "model/rect.h"
#include "model/step.h"
#include "model/step_record.h"

namespace Vornak {

class field_t {
public:
    // Margin around the very first stone of a board object.
    static constexpr int first_margin = 25;
    // Largest number of cells the area may have: 4 Mi cells (16 MiB), a
    // square of 2048 x 2048 or a strip of 80000 x 51. Real games stay within
    // a few dozen cells of (0, 0); only a hostile game file comes near this.
    static constexpr std::size_t max_cells = std::size_t{1} << 22;
    // The sizes a board of fixed size may have: the engines' protocol's
    // range (15 and 20 the usual ones).
    static constexpr int min_size = 5;
    static constexpr int max_size = 100;

    std::vector<step_t> steps;

private:
    std::vector<int> cells;

public:
    rectT<int> bounds;

private:
    rectT<int> area;
    // Cells a side of a board of fixed size; 0 for the unbounded grid.
    int size_ = 0;

public:
    field_t() = default;
    // No move operations on purpose: a moved-from board would keep an area
    // that its cells no longer cover, so moves fall back to copies.
    field_t(const field_t&) = default;
    field_t& operator=(const field_t&) = default;
    virtual ~field_t() = default;

    // Places a stone of `side` on `p`. Throws e_invalid_step unless side is
    // krestik or nolik, e_point_busy if p is occupied (a growth of the area
    // already made stays), e_exception if p cannot be held (see above) or
    // lies outside a board of fixed size.
    void set_step(point_t p, Step side);

    Step get_step(point_t p) const noexcept { return get_step(p.x, p.y); }
    Step get_step(int x, int y) const noexcept;

    // The side whose turn it is when the sides alternate from the cross.
    Step side_to_move() const noexcept { return steps.size() % 2 == 0 ? krestik : nolik; }

    // Takes back the last stone and sets `bounds` to `saved`, the value it
    // had before that stone was placed. Does nothing on an empty board.
    void undo_step(const rectT<int>& saved) noexcept;

    // Removes every stone; the area and its cell storage stay.
    void clear();

    // clear(), then places the stones of `list` in order. A failing record
    // leaves the ones before it on the board and propagates.
    void set_steps(std::vector<step_t> list);

    // Makes the board a square of `n` cells a side centred on (0, 0), or the
    // unbounded grid again for 0. Throws e_exception, leaving the board as
    // it was, for another size or when a stone lies outside the square.
    // The stones stay.
    void set_size(int n);
    // 0 for the unbounded grid.
    int size() const noexcept { return size_; }
    bool is_bounded() const noexcept { return size_ != 0; }
    // The cells a stone may take: the square of a board of fixed size, or
    // the whole 32-bit grid (from INT_MIN to INT_MAX, as the computer
    // players' playable area says it).
    rectT<int> playing_area() const noexcept;
    bool on_board(point_t p) const noexcept { return !is_bounded() || area.contains(p.x, p.y); }
    // A board of fixed size with a stone on every cell; never an unbounded one.
    bool full() const noexcept {
        return is_bounded() && steps.size() == static_cast<std::size_t>(size_) * static_cast<std::size_t>(size_);
    }
    // The square of a board of `n` cells a side.
    static rectT<int> square_of(int n) noexcept { return rectT<int>(-(n / 2), -(n / 2), n - 1 - n / 2, n - 1 - n / 2); }

    // The rectangle the cells cover and their number, for inspection.
    const rectT<int>& covered_area() const noexcept { return area; }
    std::size_t cell_count() const noexcept { return cells.size(); }

private:
    // Index of a point known to lie inside the area.
    std::size_t index_of(int x, int y) const noexcept {
        const std::size_t width = static_cast<std::size_t>(area.x2 - area.x1) + 1;
        return static_cast<std::size_t>(x - area.x1) +
               static_cast<std::size_t>(y - area.y1) * width;
    }
    // Makes the area cover p: the first area, or an exact growth.
    void make_room(point_t p);
    // Grows the area at once to what placing `list` stone by stone would
    // grow it to, so that reading a long list costs one layout, not one
    // per stone beyond the last.
    void make_room_for(const std::vector<step_t>& list);
    [[noreturn]] static void refuse_side(Step side);
    [[noreturn]] static void refuse_busy(point_t p);
    [[noreturn]] void refuse_off_board(point_t p) const;
    // Lays the cells out for exactly `box`, with the stones in their place.
    void lay_out(const rectT<int>& box);
};

inline Step field_t::get_step(int x, int y) const noexcept {
    if (x < bounds.x1 || x > bounds.x2 || y < bounds.y1 || y > bounds.y2) {
        return empty;
    }
    return static_cast<Step>(cells[index_of(x, y)]);
}

inline void field_t::set_step(point_t p, Step side) {
    if (side != krestik && side != nolik) refuse_side(side);
    if (!area.contains(p.x, p.y)) make_room(p);
    int& cell = cells[index_of(p.x, p.y)];
    if (cell != empty) refuse_busy(p);
    // The history first: if it cannot grow, nothing has changed yet.
    steps.push_back(step_t{p.x, p.y, side});
    cell = side;
    bounds.extend(p);
}

inline void field_t::undo_step(const rectT<int>& saved) noexcept {
    if (steps.empty()) return;
    // A rectangle outside the area would make get_step read past the cells.
    assert(saved.is_empty() || (area.contains(saved.x1, saved.y1) &&
                                area.contains(saved.x2, saved.y2)));
    const step_t& last = steps.back();
    cells[index_of(last.x, last.y)] = empty;
    steps.pop_back();
    bounds = saved;
}

}  // namespace Vornak

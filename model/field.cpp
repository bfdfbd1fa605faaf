#include "model/field.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <utility>

#include "model/point_text.h"

namespace Vornak {

namespace {

// A box in 64-bit numbers: margins and widths near the 32-bit limits.
struct box64_t {
    std::int64_t x1, y1, x2, y2;
    std::int64_t width() const { return x2 - x1 + 1; }
    std::int64_t height() const { return y2 - y1 + 1; }
    bool within(std::size_t max_cells) const {
        const auto cap = static_cast<std::int64_t>(max_cells);
        return width() <= cap && height() <= cap && width() * height() <= cap;
    }
};

// The box a board needs to hold `p` besides `box`; with no box yet (the
// first stone), `p` with `margin` cells round it, clipped to the ints.
box64_t grown_by(const box64_t* box, point_t p, int margin) {
    if (box == nullptr) {
        return {std::max<std::int64_t>(std::int64_t{p.x} - margin, -INT_MAX),
                std::max<std::int64_t>(std::int64_t{p.y} - margin, -INT_MAX),
                std::min<std::int64_t>(std::int64_t{p.x} + margin, INT_MAX),
                std::min<std::int64_t>(std::int64_t{p.y} + margin, INT_MAX)};
    }
    return {std::min<std::int64_t>(box->x1, p.x), std::min<std::int64_t>(box->y1, p.y),
            std::max<std::int64_t>(box->x2, p.x), std::max<std::int64_t>(box->y2, p.y)};
}

}  // namespace

void field_t::refuse_side(Step side) { throw e_invalid_step(side); }

void field_t::refuse_busy(point_t p) { throw e_point_busy(p.x, p.y); }

void field_t::refuse_off_board(point_t p) const {
    throw e_exception("Point " + point_text(p) + " lies outside the " + std::to_string(size_) + " x " +
                      std::to_string(size_) + " board");
}

void field_t::make_room(point_t p) {
    // A board of fixed size covers its square from the start.
    if (is_bounded()) refuse_off_board(p);
    // INT_MIN cannot be held: the empty rectangle's x2 and y2 are -INT_MAX,
    // so a box would not come out exact for it, and neighbours of every
    // stone must stay representable for the search and the templates.
    if (p.x == INT_MIN || p.y == INT_MIN) {
        throw e_exception("Point " + point_text(p) + " lies outside the board");
    }
    const box64_t now{area.x1, area.y1, area.x2, area.y2};
    const box64_t box = grown_by(cells.empty() ? nullptr : &now, p, first_margin);
    if (!box.within(max_cells)) {
        throw e_exception("Point " + point_text(p) +
                          " is too far from the other stones: the board would need " +
                          std::to_string(box.width()) + " x " + std::to_string(box.height()) +
                          " cells, more than " + std::to_string(max_cells));
    }

    lay_out(rectT<int>(static_cast<int>(box.x1), static_cast<int>(box.y1), static_cast<int>(box.x2),
                       static_cast<int>(box.y2)));
}

void field_t::lay_out(const rectT<int>& box) {
    // Build the new layout aside; the board changes only once it is complete.
    const auto w = static_cast<std::size_t>(std::int64_t{box.x2} - box.x1 + 1);
    const auto h = static_cast<std::size_t>(std::int64_t{box.y2} - box.y1 + 1);
    std::vector<int> fresh(w * h, empty);
    for (const step_t& s : steps) {
        fresh[static_cast<std::size_t>(s.x - box.x1) + static_cast<std::size_t>(s.y - box.y1) * w] = s.side;
    }
    cells = std::move(fresh);
    area = box;
}

void field_t::set_size(int n) {
    if (n != 0 && (n < min_size || n > max_size)) {
        throw e_exception("A board of fixed size has " + std::to_string(min_size) + " to " + std::to_string(max_size) +
                          " cells a side, not " + std::to_string(n));
    }
    if (n == size_) return;
    if (n == 0) {
        // The square stays laid out; stones beyond it grow it as usual.
        size_ = 0;
        return;
    }
    const rectT<int> square = square_of(n);
    for (const step_t& s : steps) {
        if (!square.contains(s.x, s.y)) {
            throw e_exception("The stone at " + point_text(s.x, s.y) + " lies outside a board of " +
                              std::to_string(n) + " x " + std::to_string(n));
        }
    }
    lay_out(square);
    size_ = n;
}

rectT<int> field_t::playing_area() const noexcept {
    if (is_bounded()) return area;
    return rectT<int>(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
}

void field_t::clear() {
    std::vector<step_t>().swap(steps);
    bounds = rectT<int>();
    std::fill(cells.begin(), cells.end(), empty);
}

void field_t::make_room_for(const std::vector<step_t>& list) {
    // A board of fixed size is laid out already; set_step refuses a stone
    // beyond it.
    if (is_bounded()) return;
    // The box of the records up to the first one set_step refuses before
    // growing (a bad side, a point it cannot hold, a box beyond max_cells).
    // A record refused later (a busy point) may thus leave the area larger
    // than stone-by-stone placing would; the stones are the same.
    box64_t box{area.x1, area.y1, area.x2, area.y2};
    bool any = !cells.empty();
    for (const step_t& s : list) {
        if ((s.side != krestik && s.side != nolik) || s.x == INT_MIN || s.y == INT_MIN) break;
        const box64_t grown = grown_by(any ? &box : nullptr, point_t{s.x, s.y}, first_margin);
        if (!grown.within(max_cells)) break;
        box = grown;
        any = true;
    }
    if (!any) return;
    if (cells.empty()) make_room(point_t{list.front().x, list.front().y});
    if (!area.contains(static_cast<int>(box.x1), static_cast<int>(box.y1)))
        make_room(point_t{static_cast<int>(box.x1), static_cast<int>(box.y1)});
    if (!area.contains(static_cast<int>(box.x2), static_cast<int>(box.y2)))
        make_room(point_t{static_cast<int>(box.x2), static_cast<int>(box.y2)});
}

void field_t::set_steps(std::vector<step_t> list) {
    // `list` is a copy, so board.set_steps(board.steps) refills correctly.
    clear();
    make_room_for(list);
    for (const step_t& s : list) set_step(point_t{s.x, s.y}, s.side);
}

}  // namespace Vornak

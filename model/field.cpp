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

void field_t::make_room(point_t p) {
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

    // Build the new layout aside; the board changes only once it is complete.
    const rectT<int> grown(static_cast<int>(box.x1), static_cast<int>(box.y1),
                           static_cast<int>(box.x2), static_cast<int>(box.y2));
    std::vector<int> fresh(static_cast<std::size_t>(box.width() * box.height()), empty);
    const auto w = static_cast<std::size_t>(box.width());
    for (const step_t& s : steps) {
        fresh[static_cast<std::size_t>(s.x - grown.x1) +
              static_cast<std::size_t>(s.y - grown.y1) * w] = s.side;
    }
    cells = std::move(fresh);
    area = grown;
}

void field_t::clear() {
    std::vector<step_t>().swap(steps);
    bounds = rectT<int>();
    std::fill(cells.begin(), cells.end(), empty);
}

void field_t::make_room_for(const std::vector<step_t>& list) {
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

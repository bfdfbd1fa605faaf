#include "model/field.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <utility>

namespace Vornak {

namespace {

std::string point_text(point_t p) {
    return "(" + std::to_string(p.x) + ";" + std::to_string(p.y) + ")";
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
    // 64-bit arithmetic: margins and widths near the 32-bit limits.
    std::int64_t x1, y1, x2, y2;
    if (cells.empty()) {
        x1 = std::max<std::int64_t>(std::int64_t{p.x} - first_margin, -INT_MAX);
        y1 = std::max<std::int64_t>(std::int64_t{p.y} - first_margin, -INT_MAX);
        x2 = std::min<std::int64_t>(std::int64_t{p.x} + first_margin, INT_MAX);
        y2 = std::min<std::int64_t>(std::int64_t{p.y} + first_margin, INT_MAX);
    } else {
        x1 = std::min(area.x1, p.x);
        y1 = std::min(area.y1, p.y);
        x2 = std::max(area.x2, p.x);
        y2 = std::max(area.y2, p.y);
    }
    const std::int64_t width = x2 - x1 + 1;
    const std::int64_t height = y2 - y1 + 1;
    const auto cap = static_cast<std::int64_t>(max_cells);
    if (width > cap || height > cap || width * height > cap) {
        throw e_exception("Point " + point_text(p) +
                          " is too far from the other stones: the board would need " +
                          std::to_string(width) + " x " + std::to_string(height) +
                          " cells, more than " + std::to_string(max_cells));
    }

    // Build the new layout aside; the board changes only once it is complete.
    const rectT<int> grown(static_cast<int>(x1), static_cast<int>(y1),
                           static_cast<int>(x2), static_cast<int>(y2));
    std::vector<int> fresh(static_cast<std::size_t>(width * height), empty);
    const auto w = static_cast<std::size_t>(width);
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
    std::int64_t x1 = area.x1, y1 = area.y1, x2 = area.x2, y2 = area.y2;
    bool any = !cells.empty();
    const auto cap = static_cast<std::int64_t>(max_cells);
    for (const step_t& s : list) {
        if ((s.side != krestik && s.side != nolik) || s.x == INT_MIN || s.y == INT_MIN) break;
        std::int64_t nx1, ny1, nx2, ny2;
        if (!any) {
            nx1 = std::max<std::int64_t>(std::int64_t{s.x} - first_margin, -INT_MAX);
            ny1 = std::max<std::int64_t>(std::int64_t{s.y} - first_margin, -INT_MAX);
            nx2 = std::min<std::int64_t>(std::int64_t{s.x} + first_margin, INT_MAX);
            ny2 = std::min<std::int64_t>(std::int64_t{s.y} + first_margin, INT_MAX);
        } else {
            nx1 = std::min<std::int64_t>(x1, s.x);
            ny1 = std::min<std::int64_t>(y1, s.y);
            nx2 = std::max<std::int64_t>(x2, s.x);
            ny2 = std::max<std::int64_t>(y2, s.y);
        }
        const std::int64_t width = nx2 - nx1 + 1;
        const std::int64_t height = ny2 - ny1 + 1;
        if (width > cap || height > cap || width * height > cap) break;
        x1 = nx1, y1 = ny1, x2 = nx2, y2 = ny2;
        any = true;
    }
    if (!any) return;
    if (cells.empty()) make_room(point_t{list.front().x, list.front().y});
    if (!area.contains(static_cast<int>(x1), static_cast<int>(y1)))
        make_room(point_t{static_cast<int>(x1), static_cast<int>(y1)});
    if (!area.contains(static_cast<int>(x2), static_cast<int>(y2)))
        make_room(point_t{static_cast<int>(x2), static_cast<int>(y2)});
}

void field_t::set_steps(std::vector<step_t> list) {
    // `list` is a copy, so board.set_steps(board.steps) refills correctly.
    clear();
    make_room_for(list);
    for (const step_t& s : list) set_step(point_t{s.x, s.y}, s.side);
}

}  // namespace Vornak

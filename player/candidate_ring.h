// candidate_ring_t: the computer player's candidate cells, in their order.
//
// The candidates of a rectangle are its empty cells sorted by their
// distance |x - cx| + |y - cy| to its centre (cx, cy) = ((x1 + x2) / 2,
// (y1 + y2) / 2), truncated toward zero; equally distant cells keep row
// order (y, then x). The ring gives the first candidate without sorting
// anything, the whole sorted list with a counting sort, and the order key
// that places any cell among the others.
//
// Not safe to use from several threads at once; distinct rings may be used on
// distinct threads.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "model/point.h"
#include "model/rect.h"
#include "player/search_board.h"

namespace Vornak {

class candidate_ring_t {
public:
    explicit candidate_ring_t(const rectT<int>& r) noexcept
        : rect(r), cx((std::int64_t{r.x1} + r.x2) / 2), cy((std::int64_t{r.y1} + r.y2) / 2) {}

    const rectT<int>& area() const noexcept { return rect; }

    std::int64_t distance(point_t p) const noexcept {
        const std::int64_t dx = p.x - cx;
        const std::int64_t dy = p.y - cy;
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

private:
    rectT<int> rect;
    std::int64_t cx;
    std::int64_t cy;
};

template <class Skip>
bool candidate_ring_t::first_unless(const search_board_t& board, point_t& out, const Skip& skip) const noexcept {
    if (rect.is_empty()) return false;
    const std::int64_t reach = std::max(cx - rect.x1, rect.x2 - cx) + std::max(cy - rect.y1, rect.y2 - cy);
    // Distance by distance; within one, rows from the top and, in a row,
    // the left cell before the right one.
    for (std::int64_t d = 0; d <= reach; ++d) {
        for (std::int64_t y = std::max<std::int64_t>(cy - d, rect.y1); y <= std::min<std::int64_t>(cy + d, rect.y2); ++y) {
            const std::int64_t across = d - (y < cy ? cy - y : y - cy);
            const std::int64_t xs[2] = {cx - across, cx + across};
            for (int k = 0; k < (across == 0 ? 1 : 2); ++k) {
                const std::int64_t x = xs[k];
                if (x < rect.x1 || x > rect.x2) continue;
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

}  // namespace Vornak

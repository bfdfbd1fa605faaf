/*
 * Lists a rectangle's empty cells in candidate order with two identical scans, one sizing a slot
 * range per distance and one placing cells into it.
 */
#include "player/candidate_ring.h"

#include <algorithm>

namespace Vornak {

void candidate_ring_t::fill(const search_board_t& board, std::vector<point_t>& list,
                            std::vector<std::uint32_t>& counts) const {
    list.clear();
    if (rect.is_empty()) return;
    // Noted once for the whole rectangle, because the loops below read cells without noting them.
    board.note_read_area(rect);
    const std::int64_t reach = std::max(cx - rect.x1, rect.x2 - cx) + std::max(cy - rect.y1, rect.y2 - cy);
    // Distances run from 0 to reach, and each is counted one slot higher, hence two extra.
    counts.assign(static_cast<std::size_t>(reach) + 2, 0);
    // Count the empty cells at each distance, then lay them out in row
    // order within their distance: a stable counting sort.
    std::size_t total = 0;
    for (std::int64_t y = rect.y1; y <= rect.y2; ++y) {
        int i = board.index(rect.x1, y);
        for (std::int64_t x = rect.x1; x <= rect.x2; ++x, ++i) {
            if (board.at(i) != empty) continue;
            ++counts[static_cast<std::size_t>(distance(point_t{static_cast<int>(x), static_cast<int>(y)})) + 1];
            ++total;
        }
    }
    // An all-empty 3x3 turns 0, 1, 4, 4 into starts 0, 1, 5 and the total 9.
    for (std::size_t d = 1; d < counts.size(); ++d) counts[d] += counts[d - 1];
    list.resize(total);
    for (std::int64_t y = rect.y1; y <= rect.y2; ++y) {
        int i = board.index(rect.x1, y);
        for (std::int64_t x = rect.x1; x <= rect.x2; ++x, ++i) {
            if (board.at(i) != empty) continue;
            const point_t p{static_cast<int>(x), static_cast<int>(y)};
            // The increment leaves the next free slot for that distance.
            list[counts[static_cast<std::size_t>(distance(p))]++] = p;
        }
    }
}

}  // namespace Vornak

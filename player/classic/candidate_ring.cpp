/*
 * Orders the cells of a rectangle by their distance from its centre, counted as columns plus rows.
 * The cursor walks them lazily, one distance after another and row by row within each, while
 * fill() produces a whole list of the empty cells with a counting sort. When few cells can be
 * empty, fill() visits only those the hole index allows instead of reading the full rectangle.
 */
#include "player/classic/candidate_ring.h"

#include <algorithm>

namespace Vornak {

ring_cursor_t::ring_cursor_t(const rectT<int>& r) noexcept {
    if (r.is_empty()) return;
    left = r.x1;
    top = r.y1;
    right = r.x2;
    bottom = r.y2;
    cx = (left + right) / 2;
    cy = (top + bottom) / 2;
    // The centre need not be exact: columns 0 to 9 give cx = 4 and x_reach = max(4, 5) = 5. With
    // rows 0 to 4 the farthest distance is 5 + 2 = 7.
    x_reach = std::max(cx - left, right - cx);
    reach = x_reach + std::max(cy - top, bottom - cy);
    // The centre itself.
    row = cy;
    sides = 1;
}

bool ring_cursor_t::next_row() noexcept {
    ++row;
    return enter_row();
}

bool ring_cursor_t::enter_row() noexcept {
    while (distance <= reach) {
        // Rows nearer the centre's row than `inner` would put both cells of
        // the distance beyond the farthest column.
        const std::int64_t inner = distance - x_reach;
        // With x_reach = 2 and distance 5, inner is 3: the rows cy - 2 to cy + 2 would need a
        // column at least 3 away, so the walk jumps to cy + 3.
        if (inner > 0 && row > cy - inner && row < cy + inner) row = cy + inner;
        if (row <= std::min(cy + distance, bottom)) {
            across = distance - (row < cy ? cy - row : row - cy);
            side = 0;
            // In the centre's column both sides are the same cell, which must come once. Otherwise
            // one of the two may lie outside the rectangle: cx = 4 and across = 5 gives -1 and 9
            // for columns 0 to 9.
            sides = across == 0 ? 1 : 2;
            return true;
        }
        ++distance;
        // The next distance starts at its topmost row, cut to the rectangle.
        row = std::max(cy - distance, top);
    }
    return false;
}

candidate_ring_t::span_t candidate_ring_t::open_area() const noexcept {
    const rectT<int>& p = holes->playable();
    return span_t{std::max(rect.x1, p.x1), std::max(rect.y1, p.y1), std::min(rect.x2, p.x2), std::min(rect.y2, p.y2)};
}

namespace {

std::uint64_t cells_of(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) noexcept {
    // An intersection of areas that do not meet has crossed limits and counts as no cells.
    if (x1 > x2 || y1 > y2) return 0;
    return static_cast<std::uint64_t>(x2 - x1 + 1) * static_cast<std::uint64_t>(y2 - y1 + 1);
}

}  // namespace

std::uint64_t candidate_ring_t::count(const search_board_t& board) const noexcept {
    assert(holes != nullptr);
    if (rect.is_empty()) return 0;
    const span_t open = open_area();
    // Subtracts all stones on the board, so they must all lie within the open area.
    return cells_of(open.x1, open.y1, open.x2, open.y2) - board.stones();
}

bool candidate_ring_t::crowded() const noexcept {
    if (holes == nullptr || rect.is_empty() || holes->box().is_empty()) return false;
    const span_t open = open_area();
    const rectT<int>& box = holes->box();
    const std::uint64_t in_box = cells_of(std::max<std::int64_t>(open.x1, box.x1), std::max<std::int64_t>(open.y1, box.y1),
                                          std::min<std::int64_t>(open.x2, box.x2), std::min<std::int64_t>(open.y2, box.y2));
    // The cells that may be empty; reading every cell would read four times as many.
    const std::uint64_t may_be_empty =
        cells_of(open.x1, open.y1, open.x2, open.y2) - in_box + std::min(in_box, holes->hole_count());
    // For a 20 x 20 rectangle, all playable, around an 18 x 18 box with 10 holes, 400 - 324 + 10 =
    // 86 cells may be empty; 4 * 86 = 344 is below 400, so it is crowded. With 30 holes, 424 is
    // not.
    return 4 * may_be_empty < cells_of(rect.x1, rect.y1, rect.x2, rect.y2);
}

void candidate_ring_t::fill(const search_board_t& board, std::vector<point_t>& list,
                            std::vector<std::uint32_t>& counts) const {
    list.clear();
    if (rect.is_empty()) return;
    if (crowded()) {
        fill_from_holes(board, list, counts);
        return;
    }
    board.note_read_area(rect);
    const std::int64_t reach = std::max(cx - rect.x1, rect.x2 - cx) + std::max(cy - rect.y1, rect.y2 - cy);
    // One slot per distance 0 to reach, plus one because counts are stored a place higher.
    counts.assign(static_cast<std::size_t>(reach) + 2, 0);
    // Count the empty cells at each distance, then lay them out in row
    // order within their distance: a stable counting sort.
    std::size_t total = 0;
    for (std::int64_t y = rect.y1; y <= rect.y2; ++y) {
        int i = board.index(rect.x1, y);
        for (std::int64_t x = rect.x1; x <= rect.x2; ++x, ++i) {
            if (board.at(i) != empty) continue;
            ++counts[static_cast<std::size_t>(distance(x, y)) + 1];
            ++total;
        }
    }
    // Turns counts into start positions: one cell at distance 0 and three at distance 1 give 0, 1,
    // 3, which sums to 0, 1, 4, so distance 1 fills list[1] to list[3].
    for (std::size_t d = 1; d < counts.size(); ++d) counts[d] += counts[d - 1];
    list.resize(total);
    for (std::int64_t y = rect.y1; y <= rect.y2; ++y) {
        int i = board.index(rect.x1, y);
        for (std::int64_t x = rect.x1; x <= rect.x2; ++x, ++i) {
            if (board.at(i) != empty) continue;
            list[counts[static_cast<std::size_t>(distance(x, y))]++] = point_t{static_cast<int>(x), static_cast<int>(y)};
        }
    }
}

void candidate_ring_t::fill_from_holes(const search_board_t& board, std::vector<point_t>& list,
                                       std::vector<std::uint32_t>& counts) const {
    const std::int64_t reach = std::max(cx - rect.x1, rect.x2 - cx) + std::max(cy - rect.y1, rect.y2 - cy);
    counts.assign(static_cast<std::size_t>(reach) + 2, 0);
    // The same counting sort over the cells that may be empty; those read
    // are noted, the stones of the box never change.
    std::size_t total = 0;
    each_open_cell([&](std::int64_t x, std::int64_t y) {
        const int i = board.index(x, y);
        // Noted before the test, since an occupied cell shapes the result too.
        board.note_read(i);
        if (board.at(i) != empty) return;
        ++counts[static_cast<std::size_t>(distance(x, y)) + 1];
        ++total;
    });
    for (std::size_t d = 1; d < counts.size(); ++d) counts[d] += counts[d - 1];
    list.resize(total);
    // Has to meet the same cells in the same state as the first pass, or the start positions would
    // not fit; those reads are already noted.
    each_open_cell([&](std::int64_t x, std::int64_t y) {
        if (board.at(board.index(x, y)) != empty) return;
        list[counts[static_cast<std::size_t>(distance(x, y))]++] = point_t{static_cast<int>(x), static_cast<int>(y)};
    });
}

}  // namespace Vornak

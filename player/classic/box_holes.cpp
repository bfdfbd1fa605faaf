/*
 * Indexes the empty cells of the stones' bounding box as bits, row after row, with a second,
 * smaller set of bits telling which rows have one at all. build() fills both from a board; the
 * queries clamp their limits to the box, turn coordinates into bit numbers, let last_set or
 * first_set scan whole words, and turn the bit found back into a coordinate. A caller can thus
 * pick a row first and then look for cells inside it.
 */
#include "player/classic/box_holes.h"

#include <bit>

namespace Vornak {

namespace {

using word_t = std::uint64_t;
constexpr word_t all = ~word_t{0};

// The highest set bit in low..from, both inclusive.
bool last_set(const std::vector<word_t>& bits, std::uint64_t from, std::uint64_t low, std::uint64_t& found) noexcept {
    if (from < low) return false;
    std::size_t w = static_cast<std::size_t>(from >> 6);
    const std::size_t low_word = static_cast<std::size_t>(low >> 6);
    // Drops the bits above `from`: for from = 70 the word is 1 and the shift is 63 - 6 = 57, which
    // leaves bits 0 to 6, that is 64 to 70.
    word_t word = bits[w] & (all >> (63 - (from & 63)));
    for (;;) {
        // Applied before the test, so that a bit below `low` is not reported; it also covers both
        // limits lying in one word.
        if (w == low_word) word &= all << (low & 63);
        if (word != 0) {
            found = (std::uint64_t{w} << 6) + 63 - static_cast<std::uint64_t>(std::countl_zero(word));
            return true;
        }
        // Leaving here keeps w from stepping below the last allowed word. `found` is untouched on
        // failure.
        if (w == low_word) return false;
        word = bits[--w];
    }
}

// The lowest set bit in from..high, both inclusive.
bool first_set(const std::vector<word_t>& bits, std::uint64_t from, std::uint64_t high, std::uint64_t& found) noexcept {
    if (from > high) return false;
    std::size_t w = static_cast<std::size_t>(from >> 6);
    const std::size_t high_word = static_cast<std::size_t>(high >> 6);
    // The mirror of last_set: bits below `from` go first, those above `high` once its word is
    // reached.
    word_t word = bits[w] & (all << (from & 63));
    for (;;) {
        if (w == high_word) word &= all >> (63 - (high & 63));
        if (word != 0) {
            found = (std::uint64_t{w} << 6) + static_cast<std::uint64_t>(std::countr_zero(word));
            return true;
        }
        if (w == high_word) return false;
        word = bits[++w];
    }
}

}  // namespace

void box_holes_t::build(const field_t& board, const rectT<int>& playable) {
    bounds = board.bounds;
    area = playable;
    if (bounds.is_empty()) {
        width = 0;
        holes = 0;
        cells.clear();
        rows.clear();
        return;
    }
    // Widened before subtracting, so corners far apart do not overflow int.
    width = std::int64_t{bounds.x2} - bounds.x1 + 1;
    const std::int64_t height = std::int64_t{bounds.y2} - bounds.y1 + 1;
    const auto count = static_cast<std::uint64_t>(width * height);
    // Every cell starts as a hole. For 70 cells this takes two words, and the second keeps only
    // its lowest 6 bits.
    cells.assign(static_cast<std::size_t>((count + 63) / 64), all);
    // No hole past the last cell.
    if (count % 64 != 0) cells.back() = all >> (64 - count % 64);
    for (const step_t& s : board.steps) {
        // In a box from (10, 5) to (12, 6) the width is 3, and a stone on (11, 6) clears bit 1 * 3
        // + 1 = 4.
        const auto bit = static_cast<std::uint64_t>((std::int64_t{s.y} - bounds.y1) * width + (std::int64_t{s.x} - bounds.x1));
        cells[static_cast<std::size_t>(bit >> 6)] &= ~(word_t{1} << (bit & 63));
    }
    // Counts one cell per stone, so it relies on no two steps sharing a cell.
    holes = count - board.steps.size();
    rows.assign(static_cast<std::size_t>((height + 63) / 64), 0);
    for (std::int64_t r = 0; r < height; ++r) {
        std::uint64_t hole = 0;
        const auto start = static_cast<std::uint64_t>(r * width);
        // Rows are not aligned to words: with width 10, row 6 is bits 60 to 69 and spans two of
        // them.
        if (first_set(cells, start, start + static_cast<std::uint64_t>(width) - 1, hole)) {
            rows[static_cast<std::size_t>(r >> 6)] |= word_t{1} << (r & 63);
        }
    }
}

bool box_holes_t::row_up(std::int64_t y, std::int64_t top, std::int64_t& found) const noexcept {
    if (bounds.is_empty()) return false;
    // A start below the box begins at its last row. After both clamps y >= top >= y1, so the bit
    // numbers cannot be negative.
    if (y > bounds.y2) y = bounds.y2;
    if (top < bounds.y1) top = bounds.y1;
    if (y < top) return false;
    std::uint64_t r = 0;
    if (!last_set(rows, static_cast<std::uint64_t>(y - bounds.y1), static_cast<std::uint64_t>(top - bounds.y1), r)) {
        return false;
    }
    found = bounds.y1 + static_cast<std::int64_t>(r);
    return true;
}

bool box_holes_t::row_down(std::int64_t y, std::int64_t bottom, std::int64_t& found) const noexcept {
    if (bounds.is_empty()) return false;
    // A start above the box begins at its first row.
    if (y < bounds.y1) y = bounds.y1;
    if (bottom > bounds.y2) bottom = bounds.y2;
    if (y > bottom) return false;
    std::uint64_t r = 0;
    if (!first_set(rows, static_cast<std::uint64_t>(y - bounds.y1), static_cast<std::uint64_t>(bottom - bounds.y1),
                   r)) {
        return false;
    }
    found = bounds.y1 + static_cast<std::int64_t>(r);
    return true;
}

bool box_holes_t::hole_left(std::int64_t y, std::int64_t x, std::int64_t left, std::int64_t& found) const noexcept {
    // A row outside the box is refused, not clamped, since its cells are not indexed here.
    if (bounds.is_empty() || y < bounds.y1 || y > bounds.y2) return false;
    if (x > bounds.x2) x = bounds.x2;
    // Clamping to the first column also keeps the scan from running into the previous row's bits.
    if (left < bounds.x1) left = bounds.x1;
    if (x < left) return false;
    const auto start = static_cast<std::uint64_t>((y - bounds.y1) * width);
    std::uint64_t bit = 0;
    if (!last_set(cells, start + static_cast<std::uint64_t>(x - bounds.x1),
                  start + static_cast<std::uint64_t>(left - bounds.x1), bit)) {
        return false;
    }
    found = bounds.x1 + static_cast<std::int64_t>(bit - start);
    return true;
}

bool box_holes_t::hole_right(std::int64_t y, std::int64_t x, std::int64_t right, std::int64_t& found) const noexcept {
    if (bounds.is_empty() || y < bounds.y1 || y > bounds.y2) return false;
    if (x < bounds.x1) x = bounds.x1;
    // Likewise, the last column is the limit, because the next bit belongs to the following row.
    if (right > bounds.x2) right = bounds.x2;
    if (x > right) return false;
    const auto start = static_cast<std::uint64_t>((y - bounds.y1) * width);
    std::uint64_t bit = 0;
    if (!first_set(cells, start + static_cast<std::uint64_t>(x - bounds.x1),
                   start + static_cast<std::uint64_t>(right - bounds.x1), bit)) {
        return false;
    }
    found = bounds.x1 + static_cast<std::int64_t>(bit - start);
    return true;
}

}  // namespace Vornak

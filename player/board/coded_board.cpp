/*
 * Keeps the cells of a search board and their line codes in step. load() lays out the cells, walls
 * off those beyond the playable area and adds the stones; set_step() and undo_step() then change
 * the codes by adding or subtracting digit weights instead of recomputing them. This is exact only
 * while each cell goes from empty to one stone and back, and stones are taken back in reverse
 * order. consistent() derives the codes again from the cells to check the sums.
 */
#include "player/board/coded_board.h"

#include "model/directions.h"

namespace Vornak {

// The stones must lie on distinct cells, since a repeated one would be added to the codes twice. A
// box of x = 0 to 4 with margin 7 gives left = -7 and width 19, covering x = -7 to 11.
void coded_board_t::load(const std::vector<step_t>& stones, const rectT<int>& stones_box, int margin,
                         std::size_t depth, const rectT<int>& playable_area) {
    bounds = stones_box;
    area = playable_area;
    // With no stones the layout is built round the cell (0, 0), while `bounds` stays empty.
    const rectT<int> box = stones_box.is_empty() ? rectT<int>(0, 0, 0, 0) : stones_box;
    // 64-bit arithmetic keeps a box near the ends of the int range from overflowing once the
    // margin is added.
    left = std::int64_t{box.x1} - margin;
    top = std::int64_t{box.y1} - margin;
    width = static_cast<int>(std::int64_t{box.x2} - box.x1 + 1 + 2 * std::int64_t{margin});
    height = static_cast<int>(std::int64_t{box.y2} - box.y1 + 1 + 2 * std::int64_t{margin});
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    cells.assign(count, empty);
    line_codes.assign(count * line_code::lines, 0);
    // The index distances depend on the row width, so they are made anew before any stone is
    // added.
    steps = line_code::steps_t(width);
    // Depends on the covered cells, margin included: a board whose stones are far from the edge
    // has no walls, and nolik_adjust stays empty.
    any_blocked = left < area.x1 || top < area.y1 || left + width - 1 > area.x2 || top + height - 1 > area.y2;
    nolik_adjust.clear();
    if (any_blocked) {
        nolik_adjust.assign(count * line_code::lines, 0);
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                if (!playable(left + column, top + row)) add_wall(left + column, top + row);
            }
        }
    }
    placed.clear();
    // Room for `depth` more stones keeps push_back() in set_step() from allocating during the
    // search.
    placed.reserve(stones.size() + depth);
    for (const step_t& s : stones) {
        // The codes of every cell on the stone's lines are kept.
        assert(covers(std::int64_t{s.x} - radius, std::int64_t{s.y} - radius) &&
               covers(std::int64_t{s.x} + radius, std::int64_t{s.y} + radius));
        const int i = index(s.x, s.y);
        cells[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(s.side);
        add_codes(i, s.side);
        placed.push_back(i);
    }
}

// A wall counts as 2 in the code and 1 in the adjustment, so codes_for() gives nolik 2 - 1 = 1, a
// krestik stone. At offset +1, digit 4 of weight 81, the code grows by 162 and the adjustment by
// 81, which leaves 81 in nolik's view.
void coded_board_t::add_wall(std::int64_t x, std::int64_t y) {
    cells[static_cast<std::size_t>(index(x, y))] = blocked;
    // Margin cells may lie at the edge of the covered cells: only the
    // codes of covered cells are kept.
    for (int d = 0; d < line_code::lines; ++d) {
        for (int digit = 0; digit < line_code::digits; ++digit) {
            const int k = line_code::offset_of(digit);
            // The cell that sees the wall at offset k lies k steps back from it, hence the minus.
            const std::int64_t cx = x - std::int64_t{k} * line_directions[d].x;
            const std::int64_t cy = y - std::int64_t{k} * line_directions[d].y;
            if (!covers(cx, cy)) continue;
            const std::size_t at =
                static_cast<std::size_t>(index(cx, cy)) * line_code::lines + static_cast<std::size_t>(d);
            line_codes[at] = static_cast<std::uint16_t>(line_codes[at] + 2 * line_code::weights[digit]);
            nolik_adjust[at] = static_cast<std::uint16_t>(nolik_adjust[at] + line_code::weights[digit]);
        }
    }
}

// `amount` is the side when a stone is placed and its negative when it is taken back. A nolik at
// offset +4 of a cell is digit 7 there and adds 2 * 2187 = 4374.
void coded_board_t::add_codes(int index, int amount) noexcept {
    for (int d = 0; d < line_code::lines; ++d) {
        for (int digit = 0; digit < line_code::digits; ++digit) {
            const int cell = index + steps.to_holder[d][digit];
            // This catches only indexes outside the array, not a step that runs over into a
            // neighbouring row; the callers' covers() asserts guard against that.
            assert(cell >= 0 && static_cast<std::size_t>(cell) < cells.size());
            const std::size_t at = static_cast<std::size_t>(cell) * line_code::lines + static_cast<std::size_t>(d);
            line_codes[at] = static_cast<std::uint16_t>(line_codes[at] + amount * line_code::weights[digit]);
        }
    }
}

void coded_board_t::set_step(point_t p, Step side) noexcept {
    assert(side == krestik || side == nolik);
    assert(covers(std::int64_t{p.x} - radius, std::int64_t{p.y} - radius) &&
           covers(std::int64_t{p.x} + radius, std::int64_t{p.y} + radius));
    const int i = index(p.x, p.y);
    // A stone on an occupied cell would push a digit past 2 and carry into the next one. Walls are
    // not empty either, so this also keeps stones inside the playable area.
    assert(cells[static_cast<std::size_t>(i)] == empty);
    cells[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(side);
    add_codes(i, side);
    placed.push_back(i);
    // The box only grows here, so the caller has to save it before the move and hand it to
    // undo_step().
    bounds.extend(p);
}

void coded_board_t::undo_step(const rectT<int>& saved) noexcept {
    assert(!placed.empty());
    const int i = placed.back();
    placed.pop_back();
    // The side must be read before the cell is cleared, as it tells how much to subtract from the
    // codes.
    const int side = cells[static_cast<std::size_t>(i)];
    assert(side == krestik || side == nolik);
    cells[static_cast<std::size_t>(i)] = empty;
    bounds = saved;
    add_codes(i, -side);
}

bool coded_board_t::consistent() const {
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // Sizes are compared first, so that the indexing below stays within the arrays.
    if (cells.size() != count || line_codes.size() != count * line_code::lines) return false;
    if (any_blocked && nolik_adjust.size() != count * line_code::lines) return false;
    // Blocked exactly outside the playable area, and every placed stone a stone.
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const std::uint8_t c = cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                                         static_cast<std::size_t>(column)];
            if ((c == blocked) != !playable(left + column, top + row)) return false;
            if (c != empty && c != krestik && c != nolik && c != blocked) return false;
        }
    }
    std::size_t stones = 0;
    for (const std::uint8_t c : cells) stones += c == krestik || c == nolik;
    if (stones != placed.size()) return false;
    for (const int i : placed) {
        if (i < 0 || static_cast<std::size_t>(i) >= count ||
            (cells[static_cast<std::size_t>(i)] != krestik && cells[static_cast<std::size_t>(i)] != nolik)) {
            return false;
        }
    }
    // The codes from the cells: blocked cells count 2, and 1 in nolik's view.
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const std::size_t cell =
                static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(column);
            for (int d = 0; d < line_code::lines; ++d) {
                int code = 0;
                int adjust = 0;
                for (int digit = 0; digit < line_code::digits; ++digit) {
                    const int k = line_code::offset_of(digit);
                    // Goes from the cell out to its neighbours, the reverse of add_wall() and
                    // add_codes(), which go from a content to the cells that see it.
                    const std::int64_t x = left + column + std::int64_t{k} * line_directions[d].x;
                    const std::int64_t y = top + row + std::int64_t{k} * line_directions[d].y;
                    // Cells beyond the layout count as empty, just as load() never adds walls for
                    // them.
                    if (!covers(x, y)) continue;
                    const std::uint8_t c = cells[static_cast<std::size_t>(index(x, y))];
                    code += (c == blocked ? 2 : c) * line_code::weights[digit];
                    adjust += (c == blocked ? 1 : 0) * line_code::weights[digit];
                }
                const std::size_t at = cell * line_code::lines + static_cast<std::size_t>(d);
                if (line_codes[at] != code) return false;
                // Without walls nolik_adjust is empty and must not be indexed; the adjustment then
                // has to be 0.
                if (any_blocked ? nolik_adjust[at] != adjust : adjust != 0) return false;
            }
        }
    }
    return true;
}

}  // namespace Vornak

#include "player/strong/threat_cache.h"

#include <algorithm>

#include "model/directions.h"
#include "player/board/line_code.h"
#include "player/strong/zobrist.h"

namespace Vornak::strong {

namespace {

// How far from a stone a cell counts as near: every five, four and flex
// three a stone takes part in has a cell within two of it.
constexpr int near_reach = 2;
constexpr int near_span = 2 * near_reach + 1;

}  // namespace

void threat_cache_t::attach(coded_board_t& board, const rectT<int>& area, std::size_t max_plies) {
    on = &board;
    const int width = board.row_step();
    for (int d = 0; d < 4; ++d) {
        steps[static_cast<std::size_t>(d)] = line_directions[d].x + line_directions[d].y * width;
    }
    const std::size_t size = board.size();
    cells.assign(size, cell_t{});
    counts = {};
    totals = {};
    hash = 0;
    history.clear();
    history.reserve(max_plies);
    changes.clear();
    // A stone changes its own cell and at most one line of each cell on
    // its lines.
    changes.reserve(max_plies * (4 * 2 * line_code::radius + 1));
    logging = false;

    std::size_t stones = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t content = board.at(static_cast<int>(i));
        if (content == krestik || content == nolik) {
            ++stones;
            hash ^= stone_key(static_cast<int>(i), content);
        }
    }
    std::size_t area_cells = 0;
    if (board.has_blocked()) {
        nolik_offsets.assign(size, {});
    } else {
        nolik_offsets.clear();
    }
    for (std::int64_t y = area.y1; y <= area.y2; ++y) {
        for (std::int64_t x = area.x1; x <= area.x2; ++x) {
            const int i = board.index(x, y);
            if (board.at(i) == coded_board_t::blocked) continue;
            cell_t& cell = cells[static_cast<std::size_t>(i)];
            cell.in_area = true;
            ++area_cells;
            if (board.has_blocked()) {
                const std::uint16_t* k = board.codes(i);
                const coded_board_t::codes_t n = board.codes_for(i, nolik);
                std::array<std::uint16_t, 4>& offset = nolik_offsets[static_cast<std::size_t>(i)];
                for (std::size_t d = 0; d < 4; ++d) {
                    offset[d] = static_cast<std::uint16_t>(k[d] - n[d]);
                    cell.walled = cell.walled || offset[d] != 0;
                }
            }
        }
    }
    // Each stone brings at most near_span^2 - 1 cells near; room by the
    // block of 64 stones, so a position a stone on needs none more.
    near.clear();
    near.reserve(std::min(area_cells, (stones + max_plies + 63) / 64 * 64 * (near_span * near_span - 1)));
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t content = board.at(static_cast<int>(i));
        if (content == krestik || content == nolik) count_near(static_cast<int>(i), 1);
    }
    for (std::size_t i = 0; i < size; ++i) {
        if (open(static_cast<int>(i))) {
            for (int d = 0; d < 4; ++d) refresh_direction(static_cast<int>(i), d);
        }
    }
}

int threat_cache_t::count_from(Step side, threat_t from) const noexcept {
    int n = 0;
    for (int t = static_cast<int>(from); t < threat_count; ++t) n += count(side, static_cast<threat_t>(t));
    return n;
}

void threat_cache_t::count_near(int index, int amount) noexcept {
    const int width = on->row_step();
    for (int dy = -near_reach; dy <= near_reach; ++dy) {
        for (int dx = -near_reach; dx <= near_reach; ++dx) {
            const int c = index + dy * width + dx;
            cell_t& cell = cells[static_cast<std::size_t>(c)];
            cell.near = static_cast<std::uint8_t>(cell.near + amount);
            if (amount > 0 && cell.near == 1 && cell.in_area) near.push_back(c);
        }
    }
}

void threat_cache_t::place(int index, Step side) noexcept {
    history.push_back(ply_t{index, on->bounds, near.size(), changes.size(), counts, totals});
    on->set_step(on->point_of(index), side);
    hash ^= stone_key(index, side);
    count_near(index, 1);
    logging = true;
    refresh(index);
    logging = false;
}

void threat_cache_t::take_back() noexcept {
    const ply_t& last = history.back();
    const int side = on->at(last.index);
    on->undo_step(last.bounds);
    hash ^= stone_key(last.index, side);
    count_near(last.index, -1);
    near.resize(last.near_size);
    while (changes.size() > last.changes_size) {
        const change_t& c = changes.back();
        cell_t& cell = cells[static_cast<std::size_t>(c.index)];
        cell.lines = c.lines;
        cell.threat = c.threat;
        changes.pop_back();
    }
    counts = last.counts;
    totals = last.totals;
    history.pop_back();
}

void threat_cache_t::refresh(int index) noexcept {
    // Only direction d of the cells on line d changed.
    for (int d = 0; d < 4; ++d) {
        const int s = steps[static_cast<std::size_t>(d)];
        for (int k = -line_code::radius; k <= line_code::radius; ++k) {
            if (k != 0 && open(index + k * s)) refresh_direction(index + k * s, d);
        }
    }
    cell_t& cell = cells[static_cast<std::size_t>(index)];
    if (open(index)) {
        for (int d = 0; d < 4; ++d) refresh_direction(index, d);
    } else if (cell.in_area) {
        // An occupied cell makes nothing.
        set_lines(index, 0);
    }
}

void threat_cache_t::refresh_direction(int index, int direction) noexcept {
    cell_t& cell = cells[static_cast<std::size_t>(index)];
    const std::uint16_t code = on->codes(index)[direction];
    std::uint32_t now = patterns->both[code];
    if (cell.walled) {
        // Blocked cells read as the other side's stones: nolik's view of
        // the code differs near them.
        const std::uint16_t nolik_code = static_cast<std::uint16_t>(
            code - nolik_offsets[static_cast<std::size_t>(index)][static_cast<std::size_t>(direction)]);
        now = static_cast<std::uint32_t>(patterns->at(code, krestik)) |
              static_cast<std::uint32_t>(patterns->at(nolik_code, nolik)) << 4;
    }
    const int shift = 8 * direction;
    const std::uint32_t was = (cell.lines >> shift) & 0xFF;
    if (was == now) return;
    log_change(index);
    const std::uint32_t lines = (cell.lines & ~(0xFFu << shift)) | now << shift;
    for (int s = 0; s < 2; ++s) {
        const std::uint32_t old_pattern = (was >> (4 * s)) & 0xF;
        const std::uint32_t new_pattern = (now >> (4 * s)) & 0xF;
        if (old_pattern == new_pattern) continue;
        const std::size_t side = static_cast<std::size_t>(s);
        const threat_t before = cell.threat[side];
        const threat_t after = threats->at(key_of(lines, s));
        totals[side] += line_scores[new_pattern] - line_scores[old_pattern] + threat_bonus(after) - threat_bonus(before);
        if (before != after) {
            --counts[side][static_cast<std::size_t>(before)];
            ++counts[side][static_cast<std::size_t>(after)];
            cell.threat[side] = after;
        }
    }
    cell.lines = lines;
}

void threat_cache_t::set_lines(int index, std::uint32_t lines) noexcept {
    cell_t& cell = cells[static_cast<std::size_t>(index)];
    if (cell.lines == lines) return;
    log_change(index);
    for (int s = 0; s < 2; ++s) {
        const pattern_key_t before = key_of(cell.lines, s);
        const pattern_key_t after = key_of(lines, s);
        if (before == after) continue;
        const threat_t was = cell.threat[static_cast<std::size_t>(s)];
        const threat_t is = threats->at(after);
        totals[static_cast<std::size_t>(s)] += cell_score(after, is) - cell_score(before, was);
        if (was != is) {
            --counts[static_cast<std::size_t>(s)][static_cast<std::size_t>(was)];
            ++counts[static_cast<std::size_t>(s)][static_cast<std::size_t>(is)];
            cell.threat[static_cast<std::size_t>(s)] = is;
        }
    }
    cell.lines = lines;
}

}  // namespace Vornak::strong

#include "player/strong/threat_cache.h"

#include <algorithm>

#include "model/directions.h"
#include "player/strong/zobrist.h"

namespace Vornak::strong {

namespace {

// How far from a stone a cell counts as near: every five, four and flex
// three a stone takes part in has a cell within two of it.
constexpr int near_reach = 2;
constexpr int near_span = 2 * near_reach + 1;

}  // namespace

void threat_cache_t::attach(search_board_t& board, const rectT<int>& area, std::size_t max_plies) {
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

    std::size_t stones = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t content = board.at(static_cast<int>(i));
        if (content == krestik || content == nolik) {
            ++stones;
            hash ^= stone_key(static_cast<int>(i), content);
        }
    }
    std::size_t area_cells = 0;
    for (std::int64_t y = area.y1; y <= area.y2; ++y) {
        for (std::int64_t x = area.x1; x <= area.x2; ++x) {
            const int i = board.index(x, y);
            if (board.at(i) == search_board_t::blocked) continue;
            cell_t& cell = cells[static_cast<std::size_t>(i)];
            cell.in_area = true;
            ++area_cells;
            if (board.has_blocked()) {
                const std::uint16_t* k = board.codes(i);
                const search_board_t::codes_t n = board.codes_for(i, nolik);
                cell.walled = k[0] != n[0] || k[1] != n[1] || k[2] != n[2] || k[3] != n[3];
            }
        }
    }
    // Each stone brings at most near_span^2 - 1 cells near.
    near.clear();
    near.reserve(std::min(area_cells, (stones + max_plies) * (near_span * near_span - 1)));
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
    history.push_back(ply_t{index, on->bounds, near.size()});
    on->set_step(on->point_of(index), side);
    hash ^= stone_key(index, side);
    count_near(index, 1);
    refresh(index);
}

void threat_cache_t::take_back() noexcept {
    const ply_t last = history.back();
    history.pop_back();
    const int side = on->at(last.index);
    on->undo_step(last.bounds);
    hash ^= stone_key(last.index, side);
    count_near(last.index, -1);
    near.resize(last.near_size);
    refresh(last.index);
}

void threat_cache_t::refresh(int index) noexcept {
    for (int d = 0; d < 4; ++d) {
        const int s = steps[static_cast<std::size_t>(d)];
        for (int k = 1; k <= search_board_t::radius; ++k) {
            if (open(index - k * s)) refresh_direction(index - k * s, d);
            if (open(index + k * s)) refresh_direction(index + k * s, d);
        }
    }
    cell_t& cell = cells[static_cast<std::size_t>(index)];
    if (open(index)) {
        for (int d = 0; d < 4; ++d) refresh_direction(index, d);
    } else if (cell.in_area) {
        // An occupied cell makes nothing.
        clear_cell(cell, 0);
        clear_cell(cell, 1);
    }
}

void threat_cache_t::refresh_direction(int index, int direction) noexcept {
    cell_t& cell = cells[static_cast<std::size_t>(index)];
    const std::uint16_t code = on->codes(index)[direction];
    set_pattern(cell, 0, direction, patterns->at(code, krestik));
    // Blocked cells read as the other side's stones: nolik's view of the
    // code differs only near them.
    const std::uint16_t nolik_code =
        cell.walled ? on->codes_for(index, nolik)[static_cast<std::size_t>(direction)] : code;
    set_pattern(cell, 1, direction, patterns->at(nolik_code, nolik));
}

void threat_cache_t::set_pattern(cell_t& cell, int side, int direction, line_pattern_t p) noexcept {
    const std::size_t s = static_cast<std::size_t>(side);
    const line_pattern_t old = pattern_in(cell.key[s], direction);
    if (old == p) return;
    const pattern_key_t key = with_pattern(cell.key[s], direction, p);
    const threat_t before = cell.threat[s];
    const threat_t after = threats->at(key);
    totals[s] += line_score(p) - line_score(old) + threat_bonus(after) - threat_bonus(before);
    if (before != after) {
        --counts[s][static_cast<std::size_t>(before)];
        ++counts[s][static_cast<std::size_t>(after)];
        cell.threat[s] = after;
    }
    cell.key[s] = key;
}

void threat_cache_t::clear_cell(cell_t& cell, int side) noexcept {
    const std::size_t s = static_cast<std::size_t>(side);
    totals[s] -= cell_score(cell.key[s], cell.threat[s]);
    --counts[s][static_cast<std::size_t>(cell.threat[s])];
    ++counts[s][static_cast<std::size_t>(threat_t::none)];
    cell.key[s] = 0;
    cell.threat[s] = threat_t::none;
}

}  // namespace Vornak::strong

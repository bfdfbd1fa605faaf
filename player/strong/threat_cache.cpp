/*
 * Keeps, for the open cells of a search area, each side's line patterns and threat class, along
 * with counts, score sums, a position hash and a list of cells near stones. attach() builds all
 * this from a board, after which place() and take_back() move board and cache together as a stack.
 * place() snapshots the small state in history and logs the cells that refresh() changes, so
 * take_back() restores rather than recomputes. In debug builds check() samples these changes and
 * has consistent() rebuild the state from the board to compare.
 */
#include "player/strong/threat_cache.h"

#include <algorithm>
#include <cassert>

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

// Rebuilds everything for a new position. The cache keeps a pointer to the board, so the board
// must outlive its use here and, while attached, change only through place() and take_back(); a
// stone set directly would leave patterns, hash and near counts stale. An empty `allowed` admits
// the whole rectangle.
void threat_cache_t::attach(coded_board_t& board, const rectT<int>& search_area, std::size_t max_plies,
                            const std::function<bool(point_t)>& allowed) {
    on = &board;
    area = search_area;
    area_allows = allowed;
    changes_seen = 0;
    const int width = board.row_step();
    for (int d = 0; d < 4; ++d) {
        // A direction becomes an index difference: with a row step of 40, direction (1, 1) gives 1
        // + 1 * 40 = 41, so index + 2 * 41 is the cell two along both axes.
        steps[static_cast<std::size_t>(d)] = line_directions[d].x + line_directions[d].y * width;
    }
    const std::size_t size = board.size();
    cells.assign(size, cell_t{});
    counts = {};
    totals = {};
    hash = 0;
    history.clear();
    // place() is noexcept, so a failed allocation inside it would end the program. Room for
    // max_plies stones is therefore taken here, where an exception can still reach the caller.
    history.reserve(max_plies);
    changes.clear();
    // A stone changes its own cell and at most one line of each cell on
    // its lines.
    changes.reserve(max_plies * (4 * 2 * line_code::radius + 1));
    // The first fill below is never taken back, so it must not use up the log's room, which is
    // sized for placed stones only.
    logging = false;
#ifndef NDEBUG
    // consistent()'s marks, so that checking allocates nothing.
    marks.assign(size, 0);
#endif

    std::size_t stones = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t content = board.at(static_cast<int>(i));
        if (content == krestik || content == nolik) {
            ++stones;
            // XOR makes the hash independent of the order in which stones were played, and lets
            // take_back() remove a stone by applying the same key again.
            hash ^= stone_key(static_cast<int>(i), content);
        }
    }
    std::size_t area_cells = 0;
    if (board.has_blocked()) {
        nolik_offsets.assign(size, {});
    } else {
        nolik_offsets.clear();
    }
    // Marks the area first: count_near() lists only cells already marked in_area, and
    // refresh_direction() needs the walled flags and offsets set here.
    for (std::int64_t y = area.y1; y <= area.y2; ++y) {
        for (std::int64_t x = area.x1; x <= area.x2; ++x) {
            const int i = board.index(x, y);
            if (board.at(i) == coded_board_t::blocked) continue;
            if (allowed && !allowed(point_t{static_cast<int>(x), static_cast<int>(y)})) continue;
            cell_t& cell = cells[static_cast<std::size_t>(i)];
            cell.in_area = true;
            ++area_cells;
            if (board.has_blocked()) {
                const std::uint16_t* k = board.codes(i);
                const coded_board_t::codes_t n = board.codes_for(i, nolik);
                std::array<std::uint16_t, 4>& offset = nolik_offsets[static_cast<std::size_t>(i)];
                for (std::size_t d = 0; d < 4; ++d) {
                    // The difference is kept modulo 65536, so a nolik code above the stored one
                    // works too: 5 - 9 is held as 65532, and 5 - 65532 wraps back to 9. It is
                    // taken once, which relies on a stone shifting both codes alike while the
                    // blocked cells stay put.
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

// Sums the classes from `from` upwards, so it depends on the numeric order of threat_t: a new
// class has to be placed by strength, not appended.
int threat_cache_t::count_from(Step side, threat_t from) const noexcept {
    int n = 0;
    for (int t = static_cast<int>(from); t < threat_count; ++t) n += count(side, static_cast<threat_t>(t));
    return n;
}

// Adds `amount` to the near count of the 5 x 5 block around a stone, its own cell included. There
// is no bounds check, so the stone must lie at least near_reach cells inside the board's array.
void threat_cache_t::count_near(int index, int amount) noexcept {
    const int width = on->row_step();
    for (int dy = -near_reach; dy <= near_reach; ++dy) {
        for (int dx = -near_reach; dx <= near_reach; ++dx) {
            const int c = index + dy * width + dx;
            cell_t& cell = cells[static_cast<std::size_t>(c)];
            cell.near = static_cast<std::uint8_t>(cell.near + amount);
            // A cell is listed when its count goes from 0 to 1, hence once however many stones
            // surround it. Removal is left to take_back(), which cuts the list to its former
            // length.
            if (amount > 0 && cell.near == 1 && cell.in_area) near.push_back(c);
        }
    }
}

void threat_cache_t::place(int index, Step side) noexcept {
    assert(index >= 0 && static_cast<std::size_t>(index) < cells.size() && open(index));
    assert(side == krestik || side == nolik);
    // The snapshot has to come before any change. Counts and totals are copied whole, while near
    // and the change log need only their lengths, since both just grow during a placement.
    history.push_back(ply_t{index, on->bounds, near.size(), changes.size(), counts, totals});
    // The board goes first: refresh() reads the codes this updates, and must find the cell no
    // longer open so that its patterns are cleared.
    on->set_step(on->point_of(index), side);
    hash ^= stone_key(index, side);
    count_near(index, 1);
    logging = true;
    refresh(index);
    logging = false;
    check();
}

void threat_cache_t::take_back() noexcept {
    assert(!history.empty());
    const ply_t& last = history.back();
    // The side is read before undo_step() empties the cell, as the hash key needs it.
    const int side = on->at(last.index);
    on->undo_step(last.bounds);
    hash ^= stone_key(last.index, side);
    count_near(last.index, -1);
    near.resize(last.near_size);
    // Undone newest first. One stone may log the same cell more than once, and the oldest entry,
    // written last, holds the state from before the stone.
    while (changes.size() > last.changes_size) {
        const change_t& c = changes.back();
        cell_t& cell = cells[static_cast<std::size_t>(c.index)];
        cell.lines = c.lines;
        cell.threat = c.threat;
        changes.pop_back();
    }
    counts = last.counts;
    totals = last.totals;
    // `last` refers into history, so the entry may go only after its last use.
    history.pop_back();
    check();
}

// Brings the cache up to date after the content of `index` changed. The cell itself is skipped in
// the loop, since a change there concerns all four of its directions and is handled at the end.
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

// Recomputes one direction of one open cell and moves counts and totals by the difference. `lines`
// holds a byte per direction, krestik's pattern in the low four bits and nolik's in the high four:
// for direction 2 the shift is 16, and a byte of 0x31 means pattern 1 for krestik and 3 for nolik.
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
    // A stone often leaves a cell's patterns as they were; leaving here keeps such cells out of
    // the log.
    if (was == now) return;
    // Logged before the cell is written, because take_back() needs the old lines and threats.
    log_change(index);
    const std::uint32_t lines = (cell.lines & ~(0xFFu << shift)) | now << shift;
    for (int s = 0; s < 2; ++s) {
        const std::uint32_t old_pattern = (was >> (4 * s)) & 0xF;
        const std::uint32_t new_pattern = (now >> (4 * s)) & 0xF;
        if (old_pattern == new_pattern) continue;
        const std::size_t side = static_cast<std::size_t>(s);
        const threat_t before = cell.threat[side];
        // The threat depends on all four directions together, so it is looked up from the merged
        // lines, not from the new pattern alone.
        const threat_t after = threats->at(key_of(lines, s));
        // Only one direction's score and the threat bonus can differ, so the rest of the cell's
        // score is left alone. The sum must stay equal to what cell_score() gives, as set_lines()
        // and consistent() use that.
        totals[side] += line_scores[new_pattern] - line_scores[old_pattern] + threat_bonus(after) - threat_bonus(before);
        if (before != after) {
            // Counts start at zero rather than at the number of cells, so the entry for `none`
            // runs negative: after three cells gain a threat it is -3. Only the other classes'
            // counts are meaningful.
            --counts[side][static_cast<std::size_t>(before)];
            ++counts[side][static_cast<std::size_t>(after)];
            cell.threat[side] = after;
        }
    }
    cell.lines = lines;
}

// Replaces all four directions at once, as when a cell becomes occupied and its lines drop to 0.
// Whole cell scores are compared here, since several directions may change together.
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


// Both place() and take_back() call this once their state is complete. With the counter reset by
// attach(), changes 1, 1025, 2049 and so on are tested.
void threat_cache_t::check() noexcept {
#ifndef NDEBUG
    // A full check costs a pass over the board: the first change, then
    // one in 1024, keep debug searches fast.
    if (changes_seen++ % 1024 == 0) assert(consistent());
#endif
}

// Derives every cached value again from the board's contents and codes and compares. The codes
// themselves are taken as given, so an error in the board's own code updates would not show here.
bool threat_cache_t::consistent() const {
    if (on == nullptr) return true;
    const coded_board_t& board = *on;
    if (cells.size() != board.size()) return false;
    std::array<std::array<int, threat_count>, 2> fresh_counts{};
    std::array<std::int64_t, 2> fresh_totals{};
    std::uint64_t fresh_hash = 0;
    std::size_t near_count = 0;
    const int width = board.row_step();
    const int height = static_cast<int>(board.size()) / width;
    for (int i = 0; i < static_cast<int>(board.size()); ++i) {
        const cell_t& cell = cells[static_cast<std::size_t>(i)];
        const std::uint8_t content = board.at(i);
        if (content == krestik || content == nolik) fresh_hash ^= stone_key(i, content);
        const point_t p = board.point_of(i);
        const bool in_area = p.x >= area.x1 && p.x <= area.x2 && p.y >= area.y1 && p.y <= area.y2 &&
                             content != coded_board_t::blocked && (!area_allows || area_allows(p));
        if (cell.in_area != in_area) return false;
        // Stones within near_reach both ways, on the covered cells.
        int stones_near = 0;
        const int row = i / width;
        const int column = i % width;
        for (int dy = -near_reach; dy <= near_reach; ++dy) {
            for (int dx = -near_reach; dx <= near_reach; ++dx) {
                // Tested by row and column because an index alone would wrap: with a width of 40,
                // the cell right of index 39 would be index 40, the start of the next row.
                if (row + dy < 0 || row + dy >= height || column + dx < 0 || column + dx >= width) continue;
                const std::uint8_t c = board.at(i + dy * width + dx);
                stones_near += c == krestik || c == nolik;
            }
        }
        if (cell.near != stones_near) return false;
        near_count += in_area && stones_near > 0;
        // The patterns: dead lines for a cell that is no open one.
        std::uint32_t lines = 0;
        bool walled = false;
        if (in_area) {
            const std::uint16_t* codes = board.codes(i);
            const coded_board_t::codes_t nolik_codes = board.codes_for(i, nolik);
            for (int d = 0; d < 4; ++d) walled = walled || codes[d] != nolik_codes[static_cast<std::size_t>(d)];
            if (content == empty) {
                for (int d = 0; d < 4; ++d) {
                    const std::uint32_t both = static_cast<std::uint32_t>(patterns->at(codes[d], krestik)) |
                                               static_cast<std::uint32_t>(
                                                   patterns->at(nolik_codes[static_cast<std::size_t>(d)], nolik))
                                                   << 4;
                    lines |= both << (8 * d);
                }
            }
        }
        if (cell.lines != lines || cell.walled != walled) return false;
        for (int s = 0; s < 2; ++s) {
            const pattern_key_t key = key_of(lines, s);
            const threat_t t = threats->at(key);
            if (cell.threat[static_cast<std::size_t>(s)] != t) return false;
            if (t != threat_t::none) {
                // Mirrors the incremental count, in which each cell that has a threat has left
                // class 0, so that the two arrays can be compared whole.
                --fresh_counts[static_cast<std::size_t>(s)][0];
                ++fresh_counts[static_cast<std::size_t>(s)][static_cast<std::size_t>(t)];
            }
            fresh_totals[static_cast<std::size_t>(s)] += cell_score(key, t);
        }
    }
    if (fresh_hash != hash || fresh_counts != counts || fresh_totals != totals) return false;
    // The near cells: each cell of the area with a stone near, once.
    if (near.size() != near_count) return false;
    std::vector<std::uint8_t> own_marks;
    // Uses the buffer attach() made in debug builds; otherwise the sizes differ and a local one
    // serves.
    std::vector<std::uint8_t>& seen = marks.size() == cells.size() ? marks : own_marks;
    seen.assign(cells.size(), 0);
    for (const int c : near) {
        const cell_t& cell = cells[static_cast<std::size_t>(c)];
        // With the length already matched, it is enough that each entry qualifies and none
        // repeats: the list then holds exactly the expected cells, in whatever order.
        if (!cell.in_area || cell.near == 0 || seen[static_cast<std::size_t>(c)] != 0) return false;
        seen[static_cast<std::size_t>(c)] = 1;
    }
    return true;
}

}  // namespace Vornak::strong

// threat_cache_t: what a stone on each cell would make for each side, kept
// up to date while the strong player's search places and takes back stones
// on its coded board (coded_board.h).
//
// For every empty cell of the search's area and each side it keeps the
// four line patterns (line_pattern.h) as a pattern key, the cell's threat
// class and score (cell_threat.h); per side, how many cells are in each
// class and the sum of the cells' scores; the position's key (zobrist.h);
// and the cells within two of a stone in both directions ("near" cells),
// where every four, five and flex three of the position lies and where the
// search looks for moves.
//
// place() and take_back() are the only ways the search changes the board:
// place() calls set_step and then re-reads the 32 line codes a stone
// changes, keeping what it changed; take_back() calls undo_step and puts
// that back. The cache always equals what attach() would compute from
// scratch: consistent() checks it, and builds with asserts check it after
// the first place() and take_back() and every 1024th after that. Stones
// may be placed only on open cells (empty, inside the area). Nothing
// allocates after attach() while at most `max_plies` stones are on top of
// the loaded position. Not thread-safe: one search at a time, like its
// board.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "model/point.h"
#include "model/rect.h"
#include "model/step.h"
#include "player/board/coded_board.h"
#include "player/strong/cell_threat.h"
#include "player/strong/line_pattern.h"

namespace Vornak::strong {

class threat_cache_t {
public:
    // Binds to `board` as loaded and works out every cell. `area` is where
    // stones may be placed, less the cells `allowed` refuses when it is
    // given; it must lie at least coded_board_t::radius cells inside the
    // board's covered cells, and cells outside the playable area in it are
    // never open.
    void attach(coded_board_t& board, const rectT<int>& area, std::size_t max_plies,
                const std::function<bool(point_t)>& allowed = {});

    void place(int index, Step side) noexcept;
    void take_back() noexcept;

    const coded_board_t& board() const noexcept { return *on; }
    bool open(int index) const noexcept {
        return cells[static_cast<std::size_t>(index)].in_area && on->at(index) == empty;
    }
    threat_t threat(int index, Step side) const noexcept {
        return cells[static_cast<std::size_t>(index)].threat[side - 1];
    }
    int score(int index, Step side) const noexcept {
        const cell_t& cell = cells[static_cast<std::size_t>(index)];
        return cell_score(key_of(cell.lines, side - 1), cell.threat[side - 1]);
    }
    line_pattern_t pattern(int index, Step side, int direction) const noexcept {
        const std::uint32_t lines = cells[static_cast<std::size_t>(index)].lines;
        return static_cast<line_pattern_t>((lines >> (8 * direction + 4 * (side - 1))) & 0xF);
    }
    // Open cells of `side` in class t.
    int count(Step side, threat_t t) const noexcept {
        return counts[static_cast<std::size_t>(side - 1)][static_cast<std::size_t>(t)];
    }
    // Open cells of `side` in class `from` or above.
    int count_from(Step side, threat_t from) const noexcept;
    // Sum of the scores of `side` over the open cells.
    std::int64_t total(Step side) const noexcept { return totals[static_cast<std::size_t>(side - 1)]; }
    std::uint64_t key() const noexcept { return hash; }
    // Near cells, in the order they first came near a stone; occupied ones
    // among them too (test open()).
    std::span<const int> near_cells() const noexcept { return std::span<const int>(near.data(), near.size()); }
    // Stones placed on top of the loaded position, and the last of them.
    std::size_t plies() const noexcept { return history.size(); }
    int last_move() const noexcept { return history.empty() ? -1 : history.back().index; }
    // Index distance between neighbours along direction d.
    int step(int direction) const noexcept { return steps[static_cast<std::size_t>(direction)]; }
    // An open near cell of `side` in class t, or -1 when count(side, t)
    // is 0.
    int cell_of(Step side, threat_t t) const noexcept {
        for (const int c : near) {
            if (open(c) && threat(c, side) == t) return c;
        }
        return -1;
    }

    // True when every cell, count, sum, the key and the near cells equal
    // what attach() works out afresh from the board as it stands. For
    // tests and asserts: it costs a pass over the board.
    bool consistent() const;

private:
    struct cell_t {
        // Per direction d, byte d: side 1's pattern in the low four bits,
        // side 2's in the high four.
        std::uint32_t lines = 0;
        std::array<threat_t, 2> threat{};
        std::uint8_t near = 0;
        bool in_area : 1 = false;
        // A blocked cell lies on its lines: nolik's view of its codes
        // differs from krestik's (by nolik_offsets).
        bool walled : 1 = false;
    };
    static_assert(sizeof(cell_t) == 8, "a cell's record stays within eight bytes");
    // What a placed stone changed, so that taking it back restores the
    // cells and sums as they were without working them out again.
    struct ply_t {
        int index;
        rectT<int> bounds;
        std::size_t near_size;
        std::size_t changes_size;
        std::array<std::array<int, threat_count>, 2> counts;
        std::array<std::int64_t, 2> totals;
    };
    struct change_t {
        int index;
        std::uint32_t lines;
        std::array<threat_t, 2> threat;
    };

    void refresh(int index) noexcept;
    void refresh_direction(int index, int direction) noexcept;
    // The pattern key of side 0 or 1 from a cell's lines.
    static pattern_key_t key_of(std::uint32_t lines, int side) noexcept {
        const std::uint32_t x = lines >> (4 * side);
        return static_cast<pattern_key_t>((x & 0xF) | ((x >> 4) & 0xF0) | ((x >> 8) & 0xF00) | ((x >> 12) & 0xF000));
    }
    void set_lines(int index, std::uint32_t lines) noexcept;
    // Keeps a cell as it is before a placed stone changes it.
    void log_change(int index) noexcept {
        if (logging) {
            const cell_t& cell = cells[static_cast<std::size_t>(index)];
            changes.push_back(change_t{index, cell.lines, cell.threat});
        }
    }
    void count_near(int index, int amount) noexcept;
    // In builds with asserts: consistent(), now and then.
    void check() noexcept;

    coded_board_t* on = nullptr;
    rectT<int> area;
    std::function<bool(point_t)> area_allows;
    std::uint64_t changes_seen = 0;
    // consistent()'s scratch marks, one a cell, in builds with asserts.
    mutable std::vector<std::uint8_t> marks;
    const line_pattern_table_t* patterns = &line_patterns();
    const cell_threat_table_t* threats = &cell_threats();
    std::vector<cell_t> cells;
    // Where cells are blocked: per cell and direction, how much lower
    // nolik's view of the code is. Blocked cells never change, so this is
    // read once from codes_for() and kept.
    std::vector<std::array<std::uint16_t, 4>> nolik_offsets;
    std::vector<int> near;
    std::vector<ply_t> history;
    std::vector<change_t> changes;
    bool logging = false;
    std::array<std::array<int, threat_count>, 2> counts{};
    std::array<std::int64_t, 2> totals{};
    std::array<int, 4> steps{};
    std::uint64_t hash = 0;
};

}  // namespace Vornak::strong

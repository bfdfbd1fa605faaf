// search_board_t: the computer player's own copy of the board for a search.
//
// The cells cover the stones' box with a margin on every side, laid out by
// rows, so that a cell is read with one index and no bounds test as long as
// the search stays within the margin (it widens the box by one cell per
// level). Every cell also keeps four line codes, one per direction of
// line_directions, laid out as line_code.h says: the contents of the four
// cells on each side of it along that line as a base-3 number. Placing or
// taking back a stone updates the 32 codes it appears in.
//
// Cells outside the playable area (the whole 32-bit grid unless the player
// is limited to a board of fixed size) read `blocked`: no stone is placed
// there and no template fits through them. In the line codes a blocked cell
// counts as a stone of the side not tested (codes_for() gives each side's
// view), which is exact for templates that never ask for such a stone.
//
// Two helpers ride on the board and are optional: track() starts threat
// tracking (threat_tracker.h: the cells where a template may fit, kept as
// stones come and go), and the read records (read_records.h) note what a
// search reads while one is open. A board without track() is a plain board
// with line codes; the reads are then never recorded.
//
// Reads and writes by index are unchecked in the optimised build and
// asserted otherwise; consistent() recomputes the codes, and the tracking
// when it is on, from the cells alone. Nothing here allocates once load()
// and track() have sized it. Not thread-safe: one search at a time; a
// board may be handed to another thread between searches.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "model/field.h"
#include "model/point.h"
#include "model/rect.h"
#include "model/step.h"
#include "player/line_code.h"
#include "player/read_records.h"
#include "player/threat_tables.h"
#include "player/threat_tracker.h"

namespace Vornak {

class search_board_t {
public:
    // Cells on each side of a cell that its line codes cover.
    static constexpr int radius = line_code::radius;
    static constexpr int code_count = line_code::count;
    // Content of a cell outside the playable area.
    static constexpr std::uint8_t blocked = 255;
    // The playable area of an unlimited game.
    static constexpr rectT<int> whole_grid{std::numeric_limits<int>::min(), std::numeric_limits<int>::min(),
                                           std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};

    using codes_t = std::array<std::uint16_t, line_code::lines>;

    // Bounding box of the stones, kept as field_t keeps it.
    rectT<int> bounds;

    // Copies the stones of `board`, which all lie in `playable`. The cells
    // cover its box widened by `margin`; at most `depth` stones may be
    // placed on top of them. Stops tracking threats.
    void load(const field_t& board, int margin, std::size_t depth,
              const rectT<int>& playable = whole_grid);
    // Starts keeping the cells where templates may fit, by `threats`, and
    // the read records.
    void track(const threat_tables_t& threats);
    bool tracking() const noexcept { return tracker.on(); }

    bool has_blocked() const noexcept { return any_blocked; }
    // The cell (x, y) lies in the playable area.
    bool playable(std::int64_t x, std::int64_t y) const noexcept {
        return x >= area.x1 && x <= area.x2 && y >= area.y1 && y <= area.y2;
    }
    // The cell (x, y) lies within the covered cells.
    bool covers(std::int64_t x, std::int64_t y) const noexcept {
        return x >= left && x < left + width && y >= top && y < top + height;
    }
    // Index of a covered cell, and back.
    int index(std::int64_t x, std::int64_t y) const noexcept {
        assert(covers(x, y));
        return static_cast<int>((y - top) * width + (x - left));
    }
    point_t point_of(int index) const noexcept {
        assert(index >= 0 && static_cast<std::size_t>(index) < cells.size());
        return point_t{static_cast<int>(left + index % width), static_cast<int>(top + index / width)};
    }
    int row_step() const noexcept { return width; }
    std::uint8_t at(int index) const noexcept {
        assert(index >= 0 && static_cast<std::size_t>(index) < cells.size());
        return cells[static_cast<std::size_t>(index)];
    }
    Step get_step(point_t p) const noexcept { return static_cast<Step>(at(index(p.x, p.y))); }
    // The four line codes of a cell, in the order of line_directions, with
    // blocked cells read as krestik's opponent.
    const std::uint16_t* codes(int index) const noexcept {
        assert(index >= 0 && static_cast<std::size_t>(index) < cells.size());
        return &line_codes[static_cast<std::size_t>(index) * line_code::lines];
    }
    // The same codes as seen when testing `side`.
    codes_t codes_for(int index, Step side) const noexcept {
        const std::uint16_t* c = codes(index);
        codes_t out{c[0], c[1], c[2], c[3]};
        if (side == nolik && any_blocked) {
            const std::uint16_t* a = &nolik_adjust[static_cast<std::size_t>(index) * line_code::lines];
            for (int d = 0; d < line_code::lines; ++d) out[d] = static_cast<std::uint16_t>(out[d] - a[d]);
        }
        return out;
    }
    // Number of covered cells.
    std::size_t size() const noexcept { return cells.size(); }
    // Number of stones on the board, loaded and placed.
    std::size_t stones() const noexcept { return placed.size(); }

    // Places a stone of side 1 or 2 on an empty playable cell whose codes'
    // cells are all covered.
    void set_step(point_t p, Step side) noexcept;
    // Takes back the last stone placed and sets `bounds` to `saved`.
    void undo_step(const rectT<int>& saved) noexcept;

    // True when the cells, the stones placed, every line code (and nolik's
    // view of it) and, while tracking, every threat word, answer and cell
    // set are what they would be if computed afresh from the cells. For
    // tests and asserts: it costs a pass over the whole board.
    bool consistent() const;

    // While tracking (threat_tracker.h), by index and in no particular
    // order: the cells where a template of some level may fit for `side`,
    // and the cells where one may fit once `side` has one more stone.
    std::span<const int> fit_cells(Step side) const noexcept { return tracker.fit_cells(side); }
    std::span<const int> near_cells(Step side) const noexcept { return tracker.near_cells(side); }
    // How many times a cell's answers have changed: placing a stone that
    // leaves it unchanged changed no cell's answers.
    std::uint64_t answer_change_count() const noexcept { return tracker.answer_change_count(); }
    // While tracking: true when a stone of `side` on the empty cell `index`
    // would change no cell's answers (false when unsure). Notes what it reads.
    bool changes_no_answer(int index, Step side) const noexcept {
        note_read_around(index, 2 * radius);
        return tracker.changes_no_answer(view(), index, side);
    }
    // While tracking: calls found(index) for every empty cell where a stone
    // of `side` would make a template fit for `side`, possibly more than
    // once. Notes what it reads.
    template <class Found>
    void for_each_fit_maker(Step side, const Found& found) const noexcept {
        if (records.recording()) {
            for (const int c : near_cells(side)) records.note_around(c, radius);
        }
        tracker.for_each_fit_maker(view(), side, found);
    }

    // The read records (read_records.h), while tracking. Placing a stone
    // notes its update; the other reads are noted by whoever reads.
    std::uint32_t open_record() noexcept { return records.open(); }
    void close_record() noexcept { records.close(); }
    bool read_since(int index, std::uint32_t start) const noexcept { return records.read_since(index, start); }
    void note_read(int index) const noexcept { records.note(index); }
    // Everything a test or a stone's update at a cell depends on: `reach`
    // cells every way.
    void note_read_around(int index, int reach) const noexcept { records.note_around(index, reach); }
    void note_read_area(const rectT<int>& r) const noexcept {
        if (r.is_empty()) return;
        records.note_area(static_cast<int>(r.y1 - top), static_cast<int>(r.x1 - left), static_cast<int>(r.y2 - top),
                          static_cast<int>(r.x2 - left));
    }

private:
    void add_codes(int index, int amount) noexcept;
    void add_wall(std::int64_t x, std::int64_t y);
    tracked_cells_t view() const noexcept {
        return {cells.data(), line_codes.data(), any_blocked ? nolik_adjust.data() : nullptr, &steps, cells.size()};
    }

    std::int64_t left = 0;
    std::int64_t top = 0;
    int width = 0;
    int height = 0;
    rectT<int> area;
    bool any_blocked = false;
    std::vector<std::uint8_t> cells;
    std::vector<std::uint16_t> line_codes;
    // Per cell and direction: what nolik's view of the code is lower by
    // (a blocked cell is digit 2 in the code and 1 in nolik's view).
    std::vector<std::uint16_t> nolik_adjust;
    // For each direction and digit: index distance to the cell whose code
    // holds this cell at that digit.
    line_code::steps_t steps;
    // The stones on the board, the loaded ones first.
    std::vector<int> placed;

    threat_tracker_t tracker;
    read_records_t records;
};

// A stone of a search, taken back when the scope ends.
class placed_stone_t {
public:
    placed_stone_t(search_board_t& board, point_t p, Step side) noexcept : on(board), saved(board.bounds) {
        board.set_step(p, side);
    }
    ~placed_stone_t() { on.undo_step(saved); }
    placed_stone_t(const placed_stone_t&) = delete;
    placed_stone_t& operator=(const placed_stone_t&) = delete;

private:
    search_board_t& on;
    rectT<int> saved;
};

}  // namespace Vornak

// search_board_t: the classic player's board for a search: the plain coded
// board (board/coded_board.h) with the classic search's two helpers
// riding on it.
//
// The cells and their line codes are the coded board's, read through the
// same calls; the search widens the stones' box by one cell per level, so
// its margin covers every cell it reads. track() starts threat tracking
// (threat_tracker.h: the cells where a template may fit, kept as stones
// come and go), and the read records (read_records.h) note what a search
// reads while one is open. A board without track() is a plain board with
// line codes; the reads are then never recorded. In the line codes a
// blocked cell counts as a stone of the side not tested, which is exact for
// templates that never ask for such a stone.
//
// Placing and taking back stones goes through this board, never the coded
// board beneath it, so that the tracking follows every stone. consistent()
// recomputes the codes, and the tracking when it is on, from the cells
// alone. Nothing here allocates once load() and track() have sized it. Not
// thread-safe: one search at a time; a board may be handed to another
// thread between searches.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "model/field.h"
#include "model/point.h"
#include "model/rect.h"
#include "model/step.h"
#include "player/board/coded_board.h"
#include "player/board/line_code.h"
#include "player/classic/read_records.h"
#include "player/classic/threat_tables.h"
#include "player/classic/threat_tracker.h"

namespace Vornak {

class search_board_t : private coded_board_t {
public:
    using coded_board_t::blocked;
    using coded_board_t::code_count;
    using coded_board_t::codes_t;
    using coded_board_t::radius;
    using coded_board_t::whole_grid;

    // Bounding box of the stones, kept as field_t keeps it.
    using coded_board_t::bounds;

    // Copies the stones of `board`, which all lie in `playable`. The cells
    // cover its box widened by `margin`; at most `depth` stones may be
    // placed on top of them. Stops tracking threats.
    void load(const field_t& board, int margin, std::size_t depth, const rectT<int>& playable = whole_grid);
    // Starts keeping the cells where templates may fit, by `threats`, and
    // the read records.
    void track(const threat_tables_t& threats);
    bool tracking() const noexcept { return tracker.on(); }

    // The coded board's reads (coded_board.h).
    using coded_board_t::at;
    using coded_board_t::codes;
    using coded_board_t::codes_for;
    using coded_board_t::covers;
    using coded_board_t::get_step;
    using coded_board_t::has_blocked;
    using coded_board_t::index;
    using coded_board_t::playable;
    using coded_board_t::point_of;
    using coded_board_t::row_step;
    using coded_board_t::size;
    using coded_board_t::stones;

    // Places a stone of side 1 or 2 on an empty playable cell whose codes'
    // cells are all covered.
    void set_step(point_t p, Step side) noexcept;
    // Takes back the last stone placed and sets `bounds` to `saved`.
    void undo_step(const rectT<int>& saved) noexcept;

    // True when the coded board is consistent and, while tracking, every
    // answer and cell set are what they would be if computed
    // afresh from the cells. For tests and asserts: it costs a pass over
    // the whole board.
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
    // Also keeps the tracking, while it is on.
    void add_codes(int index, int amount) noexcept;
    tracked_cells_t view() const noexcept {
        return {cells.data(), line_codes.data(), any_blocked ? nolik_adjust.data() : nullptr, &steps, cells.size()};
    }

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

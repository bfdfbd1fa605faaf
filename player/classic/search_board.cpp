/*
 * Keeps the cells, their line codes and the threat tracking in step while a search places stones
 * and takes them back. load() fills the board with tracking off, and track() may then start it on
 * the loaded cells. set_step() pushes each stone's index on a stack that undo_step() pops, so
 * stones come off in reverse order, each with the box saved before it was placed.
 */
#include "player/classic/search_board.h"

#include <cassert>

namespace Vornak {

void search_board_t::load(const field_t& board, int margin, std::size_t depth, const rectT<int>& playable_area) {
    tracker.stop();
    coded_board_t::load(board, margin, depth, playable_area);
}

void search_board_t::track(const threat_tables_t& threats) {
    records.reset(width, height);
    tracker.start(threats, view(), placed.capacity());
}

// Each cell whose code holds `index` as one of its digits gets amount times that digit's weight
// added. A stone of side 2 adds 2 * weight, and taking it back with amount -2 returns the code to
// its former value.
void search_board_t::add_codes(int index, int amount) noexcept {
    if (!tracker.on() || any_blocked) {
        for (int d = 0; d < line_code::lines; ++d) {
            for (int digit = 0; digit < line_code::digits; ++digit) {
                const int cell = index + steps.to_holder[d][digit];
                assert(cell >= 0 && static_cast<std::size_t>(cell) < cells.size());
                const std::size_t at = static_cast<std::size_t>(cell) * line_code::lines + static_cast<std::size_t>(d);
                const std::uint16_t before = line_codes[at];
                line_codes[at] = static_cast<std::uint16_t>(before + amount * line_code::weights[digit]);
                // The new code is already stored, so the tracker is handed the old one to compare
                // with.
                if (tracker.on()) tracker.code_changed(view(), cell, d, before);
            }
        }
        return;
    }
    // The common case, written for speed: tracking, no blocked cell, so a
    // code's word is its table entry.
    const tracked_cells_t board = view();
    std::uint16_t* const codes_at = line_codes.data();
    const threat_tables_t& threats = tracker.threat_tables();
    for (int d = 0; d < line_code::lines; ++d) {
        const std::uint64_t* const table = threats.table(d);
        for (int digit = 0; digit < line_code::digits; ++digit) {
            const int cell = index + steps.to_holder[d][digit];
            assert(cell >= 0 && static_cast<std::size_t>(cell) < cells.size());
            const std::size_t at = static_cast<std::size_t>(cell) * line_code::lines + static_cast<std::size_t>(d);
            const std::uint16_t before = codes_at[at];
            const std::uint16_t code = static_cast<std::uint16_t>(before + amount * line_code::weights[digit]);
            codes_at[at] = code;
            // Codes with the same table word give the same answers, so the cell is refreshed only
            // when the word differs.
            if (table[code] != table[before]) tracker.refresh(board, cell);
        }
    }
}

void search_board_t::set_step(point_t p, Step side) noexcept {
    assert(side == krestik || side == nolik);
    assert(covers(std::int64_t{p.x} - radius, std::int64_t{p.y} - radius) &&
           covers(std::int64_t{p.x} + radius, std::int64_t{p.y} + radius));
    const int i = index(p.x, p.y);
    assert(cells[static_cast<std::size_t>(i)] == empty);
    cells[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(side);
    // The stone's update reads the codes of the cells on its lines, which
    // depend on the cells on their lines in turn.
    note_read_around(i, 2 * radius);
    if (tracker.on()) {
        // Must come before the first code changes, and placed() after the last, so that every
        // refresh made by add_codes() falls between the two.
        tracker.placing();
        add_codes(i, side);
        tracker.placed(view(), i);
    } else {
        add_codes(i, side);
    }
    placed.push_back(i);
    bounds.extend(p);
}

void search_board_t::undo_step(const rectT<int>& saved) noexcept {
    assert(!placed.empty());
    const int i = placed.back();
    placed.pop_back();
    // The stack holds only the index, so the side is read before the cell is emptied.
    const int side = cells[static_cast<std::size_t>(i)];
    assert(side == krestik || side == nolik);
    cells[static_cast<std::size_t>(i)] = empty;
    // A box that was extended cannot be shrunk from the removed stone alone, hence the caller's
    // saved copy.
    bounds = saved;
    if (!tracker.on()) {
        add_codes(i, -side);
        return;
    }
    // The answers the stone changed go back to what they were; only the
    // codes are computed again.
    for (int d = 0; d < line_code::lines; ++d) {
        for (int digit = 0; digit < line_code::digits; ++digit) {
            const std::size_t at = static_cast<std::size_t>(i + steps.to_holder[d][digit]) * line_code::lines +
                                   static_cast<std::size_t>(d);
            line_codes[at] = static_cast<std::uint16_t>(line_codes[at] - side * line_code::weights[digit]);
        }
    }
    tracker.take_back();
}

bool search_board_t::consistent() const {
    return coded_board_t::consistent() && (!tracker.on() || tracker.consistent(view()));
}

}  // namespace Vornak

/*
 * Keeps a byte of answers per cell, and the per-side cell sets drawn from it, in step with a board
 * that changes stone by stone. start() derives everything once; after that a stone goes through
 * placing(), code_changed() for its altered codes, and placed(), with the board already updated
 * when the last two run. Every change passes through change_answers(), so bytes, sets and log
 * cannot drift apart, and take_back() replays the log through it too.
 */
#include "player/classic/threat_tracker.h"

namespace Vornak {

void threat_tracker_t::start(const threat_tables_t& threat_tables, const tracked_cells_t& board, std::size_t stones) {
    tables = &threat_tables;
    // Off while the refreshes below fill in the starting answers, so these never enter the log
    // that take_back() undoes.
    logging = false;
    frames.clear();
    answer_log.clear();
    // Each stone changes at most the answers of the 32 cells on its lines
    // and its own.
    frames.reserve(stones);
    answer_log.reserve(stones * (line_code::cells + 1));
    // Zero answers match the empty sets below, so refresh() inserts just the cells that have some
    // answer.
    answers.assign(board.count, 0);
    for (int side = 0; side < 2; ++side) {
        fitting[side].reset(board.count);
        near[side].reset(board.count);
    }
    for (std::size_t i = 0; i < board.count; ++i) refresh(board, static_cast<int>(i));
}

void threat_tracker_t::refresh(const tracked_cells_t& board, int index) noexcept {
    const std::size_t i = static_cast<std::size_t>(index);
    const std::uint8_t now = board.cells[i] == empty ? threat_tables_t::decode(cell_word(board, i)) : 0;
    if (now != answers[i]) change_answers(index, now);
}

void threat_tracker_t::change_answers(int index, std::uint8_t now) noexcept {
    const std::size_t i = static_cast<std::size_t>(index);
    // Only flipped bits touch the sets: going from near (2) to fits and near (3) leaves 1, so the
    // cell joins fitting and near is left alone. Thus insert() meets only non-members and erase()
    // only members.
    const std::uint8_t changed = now ^ answers[i];
    // The old value is logged, before it is overwritten; during take_back() logging is off, so
    // restoring adds no entries.
    if (logging) answer_log.push_back({index, answers[i]});
    answers[i] = now;
    ++answer_changes;
    for (int side = 0; side < 2; ++side) {
        const std::uint8_t fits_bit = side == 0 ? threat_tables_t::krestik_fits : threat_tables_t::nolik_fits;
        const std::uint8_t near_bit = side == 0 ? threat_tables_t::krestik_near : threat_tables_t::nolik_near;
        if (changed & fits_bit) {
            if (now & fits_bit) {
                fitting[side].insert(index);
            } else {
                fitting[side].erase(index);
            }
        }
        if (changed & near_bit) {
            if (now & near_bit) {
                near[side].insert(index);
            } else {
                near[side].erase(index);
            }
        }
    }
}

bool threat_tracker_t::changes_no_answer(const tracked_cells_t& board, int index, Step side) const noexcept {
    // A cell with answers of its own would lose them once occupied. The cell must be empty, as the
    // sums below add the stone to a digit taken to be 0.
    if (board.nolik_adjust != nullptr || answers[static_cast<std::size_t>(index)] != 0) return false;
    for (int d = 0; d < line_code::lines; ++d) {
        const std::uint64_t* const table = tables->table(d);
        for (int digit = 0; digit < line_code::digits; ++digit) {
            // The neighbour that sees this cell as the given digit, and the slot of its code in
            // direction d. Equal words there are enough, though not necessary, for equal answers.
            const std::size_t at = static_cast<std::size_t>(index + board.steps->to_holder[d][digit]) * line_code::lines +
                                   static_cast<std::size_t>(d);
            // No cell is blocked here: a word is its code's table entry.
            if (table[board.codes[at] + side * line_code::weights[digit]] != table[board.codes[at]]) return false;
        }
    }
    return true;
}

bool threat_tracker_t::consistent(const tracked_cells_t& board) const {
    if (answers.size() != board.count) return false;
    std::size_t members[2][2] = {};
    for (std::size_t i = 0; i < board.count; ++i) {
        const std::uint8_t expected = board.cells[i] == empty ? threat_tables_t::decode(cell_word(board, i)) : 0;
        if (answers[i] != expected) return false;
        for (int side = 0; side < 2; ++side) {
            const bool fits = expected & (side == 0 ? threat_tables_t::krestik_fits : threat_tables_t::nolik_fits);
            const bool is_near = expected & (side == 0 ? threat_tables_t::krestik_near : threat_tables_t::nolik_near);
            if (fitting[side].contains(static_cast<int>(i)) != fits) return false;
            if (near[side].contains(static_cast<int>(i)) != is_near) return false;
            members[side][0] += fits;
            members[side][1] += is_near;
        }
    }
    // The loop above looked up each cell; comparing sizes also catches surplus entries in a set.
    for (int side = 0; side < 2; ++side) {
        if (fitting[side].size() != members[side][0] || near[side].size() != members[side][1]) return false;
    }
    return true;
}

}  // namespace Vornak

#include "player/classic/threat_tracker.h"

namespace Vornak {

void threat_tracker_t::start(const threat_tables_t& threat_tables, const tracked_cells_t& board, std::size_t stones) {
    tables = &threat_tables;
    logging = false;
    frames.clear();
    word_log.clear();
    answer_log.clear();
    // Each stone changes at most the 32 words of its lines and the answers
    // of those cells and its own.
    frames.reserve(stones);
    word_log.reserve(stones * line_code::cells);
    answer_log.reserve(stones * (line_code::cells + 1));
    word_of.assign(board.count * line_code::lines, 0);
    answers.assign(board.count, 0);
    for (int side = 0; side < 2; ++side) {
        fitting[side].reset(board.count);
        near[side].reset(board.count);
    }
    for (std::size_t i = 0; i < board.count; ++i) {
        for (int d = 0; d < line_code::lines; ++d) refresh_word(board, static_cast<int>(i), d);
        refresh(board, static_cast<int>(i));
    }
}

void threat_tracker_t::refresh_word(const tracked_cells_t& board, int cell, int d) noexcept {
    const std::size_t at = static_cast<std::size_t>(cell) * line_code::lines + static_cast<std::size_t>(d);
    set_word(board, cell, at, word_for(board, d, at, board.codes[at]));
}

void threat_tracker_t::change_word(const tracked_cells_t& board, int cell, std::size_t at, std::uint64_t w) noexcept {
    if (logging) word_log.push_back({at, word_of[at]});
    word_of[at] = w;
    refresh(board, cell);
}

void threat_tracker_t::change_answers(int index, std::uint8_t now) noexcept {
    const std::size_t i = static_cast<std::size_t>(index);
    const std::uint8_t changed = now ^ answers[i];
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
    if (board.nolik_adjust != nullptr || answers[static_cast<std::size_t>(index)] != 0) return false;
    for (int d = 0; d < line_code::lines; ++d) {
        const std::uint64_t* const table = tables->table(d);
        for (int digit = 0; digit < line_code::digits; ++digit) {
            const std::size_t at = static_cast<std::size_t>(index + board.steps->to_holder[d][digit]) * line_code::lines +
                                   static_cast<std::size_t>(d);
            if (table[board.codes[at] + side * line_code::weights[digit]] != word_of[at]) return false;
        }
    }
    return true;
}

bool threat_tracker_t::consistent(const tracked_cells_t& board) const {
    if (word_of.size() != board.count * line_code::lines || answers.size() != board.count) return false;
    std::size_t members[2][2] = {};
    for (std::size_t i = 0; i < board.count; ++i) {
        std::uint64_t all = 0;
        for (int d = 0; d < line_code::lines; ++d) {
            const std::size_t at = i * line_code::lines + static_cast<std::size_t>(d);
            const std::uint64_t w = word_for(board, d, at, board.codes[at]);
            if (word_of[at] != w) return false;
            all |= w;
        }
        const std::uint8_t expected = board.cells[i] == empty ? threat_tables_t::decode(all) : 0;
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
    for (int side = 0; side < 2; ++side) {
        if (fitting[side].size() != members[side][0] || near[side].size() != members[side][1]) return false;
    }
    return true;
}

}  // namespace Vornak

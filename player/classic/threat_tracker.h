// threat_tracker_t: the cells of a search board where a back-win template
// may fit, kept up to date as stones are placed and taken back.
//
// Given the threat tables of the back-win tree (threat_tables.h), it keeps
// for every cell of the board the answers that the OR of the words its
// four line codes map to decodes to, and for each side the set of cells
// where a template may fit (fit_cells) and where one may fit with one more
// stone of that side (near_cells, which include the first). A word is a
// table entry of its code, read when needed rather than kept per cell (a
// board of millions of cells would hold 32 bytes a cell for them). A stone
// changes only the 32 codes of its lines, so only the answers of those
// cells whose word changed, and its own, are looked at again. What a stone
// changed is logged, so that taking it back restores the answers without
// computing them. The answers never miss a fit (threat_tables.h says why).
//
// The tracker keeps no pointer to the board: every call is given a view of
// the cells and codes it tracks (tracked_cells_t), laid out as line_code.h
// says. consistent() recomputes everything from the view and compares.
// Nothing allocates once start() has sized it. One thread at a time.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "model/step.h"
#include "player/board/line_code.h"
#include "player/classic/cell_set.h"
#include "player/classic/threat_tables.h"

namespace Vornak {

// The board a tracker follows: per cell its content, and per cell and
// direction (index * 4 + d) its line code and, when some cell is blocked,
// how much lower nolik's view of that code is.
struct tracked_cells_t {
    const std::uint8_t* cells = nullptr;
    const std::uint16_t* codes = nullptr;
    const std::uint16_t* nolik_adjust = nullptr;  // null when no cell is blocked
    const line_code::steps_t* steps = nullptr;
    std::size_t count = 0;
};

class threat_tracker_t {
public:
    // Starts tracking `board` by `tables`, room made for `stones` stones
    // placed on top of it.
    void start(const threat_tables_t& tables, const tracked_cells_t& board, std::size_t stones);
    void stop() noexcept { tables = nullptr; }
    bool on() const noexcept { return tables != nullptr; }
    const threat_tables_t& threat_tables() const noexcept { return *tables; }

    // By index, in no particular order.
    std::span<const int> fit_cells(Step side) const noexcept { return fitting[side - 1].cells(); }
    std::span<const int> near_cells(Step side) const noexcept { return near[side - 1].cells(); }
    // How many times a cell's answers have changed.
    std::uint64_t answer_change_count() const noexcept { return answer_changes; }

    // A stone is being placed: what changes until placed() is logged.
    void placing() {
        frames.push_back(answer_log.size());
        logging = true;
    }
    // The code of `cell` in direction `d` was `before` and is now the
    // board's: its answers are read again when its word changed.
    void code_changed(const tracked_cells_t& board, int cell, int d, std::uint16_t before) noexcept {
        const std::size_t at = static_cast<std::size_t>(cell) * line_code::lines + static_cast<std::size_t>(d);
        if (word_for(board, d, at, before) != word_for(board, d, at, board.codes[at])) refresh(board, cell);
    }
    // Re-derives a cell's answers from its content and codes. Kept out of
    // line: the loop of the search board that calls it stays small.
    void refresh(const tracked_cells_t& board, int index) noexcept;
    // The stone on `index` is down.
    void placed(const tracked_cells_t& board, int index) noexcept {
        refresh(board, index);
        logging = false;
    }
    // Restores the answers of the last stone placed, newest first.
    void take_back() noexcept;

    // True when a stone of `side` on the empty cell `index` would change
    // no cell's answers (it looks at the words the stone would change;
    // false when unsure).
    bool changes_no_answer(const tracked_cells_t& board, int index, Step side) const noexcept;
    // Calls found(index) for every empty cell where a stone of `side` would
    // make a template fit for `side` (by the answers the cells would get),
    // possibly more than once. Only a cell near a fit can come to fit, and
    // only through a stone on its lines.
    template <class Found>
    void for_each_fit_maker(const tracked_cells_t& board, Step side, const Found& found) const noexcept;

    // True when the words, answers and both sides' sets are what they
    // would be if computed afresh from the board.
    bool consistent(const tracked_cells_t& board) const;

private:
    // A word of the code at `at`, as the side it concerns reads it.
    std::uint64_t word_for(const tracked_cells_t& board, int d, std::size_t at, std::uint16_t code) const noexcept;
    // The OR of a cell's four words.
    std::uint64_t cell_word(const tracked_cells_t& board, std::size_t index) const noexcept {
        std::uint64_t all = 0;
        for (int d = 0; d < line_code::lines; ++d) {
            const std::size_t at = index * line_code::lines + static_cast<std::size_t>(d);
            all |= word_for(board, d, at, board.codes[at]);
        }
        return all;
    }
    void change_answers(int index, std::uint8_t now) noexcept;

    const threat_tables_t* tables = nullptr;
    std::vector<std::uint8_t> answers;
    std::array<cell_set_t, 2> fitting;
    std::array<cell_set_t, 2> near;
    std::uint64_t answer_changes = 0;

    struct answer_entry_t {
        int index;
        std::uint8_t answers;
    };
    bool logging = false;
    // Per stone placed: where its entries in the answer log begin.
    std::vector<std::size_t> frames;
    std::vector<answer_entry_t> answer_log;
};

// Runs for every stone the search takes back.
inline void threat_tracker_t::take_back() noexcept {
    assert(!frames.empty() && !logging);
    const std::size_t frame = frames.back();
    frames.pop_back();
    while (answer_log.size() > frame) {
        const answer_entry_t e = answer_log.back();
        answer_log.pop_back();
        change_answers(e.index, e.answers);
    }
}

inline std::uint64_t threat_tracker_t::word_for(const tracked_cells_t& board, int d, std::size_t at,
                                                std::uint16_t code) const noexcept {
    const std::uint64_t* const table = tables->table(d);
    std::uint64_t w = table[code];
    // A blocked cell is krestik's opponent in the code; nolik reads it
    // as its own opponent, from its own view of the code.
    if (board.nolik_adjust != nullptr && board.nolik_adjust[at] != 0) {
        constexpr std::uint64_t krestik_half = 0xFFFFFFFFu;
        w = (w & krestik_half) | (table[code - board.nolik_adjust[at]] & ~krestik_half);
    }
    return w;
}

template <class Found>
void threat_tracker_t::for_each_fit_maker(const tracked_cells_t& board, Step side, const Found& found) const noexcept {
    const std::uint8_t fits_bit = side == krestik ? threat_tables_t::krestik_fits : threat_tables_t::nolik_fits;
    const std::uint8_t* const cells = board.cells;
    const std::uint16_t* const codes = board.codes;
    const std::uint16_t* const adjust = board.nolik_adjust;
    const auto& to_holder = board.steps->to_holder;
    constexpr std::uint64_t krestik_half = 0xFFFFFFFFu;
    for (const int c : near_cells(side)) {
        const std::size_t base = static_cast<std::size_t>(c) * 4;
        std::uint64_t words[line_code::lines];
        for (int e = 0; e < line_code::lines; ++e) {
            const std::size_t at = base + static_cast<std::size_t>(e);
            words[e] = word_for(board, e, at, codes[at]);
        }
        for (int d = 0; d < line_code::lines; ++d) {
            const std::uint64_t* const table = tables->table(d);
            const std::size_t at = base + static_cast<std::size_t>(d);
            std::uint64_t others = 0;
            for (int e = 0; e < line_code::lines; ++e) {
                if (e != d) others |= words[e];
            }
            for (int digit = 0; digit < line_code::digits; ++digit) {
                // The cell whose stone is this digit of c's code.
                const int q = c - to_holder[d][digit];
                if (cells[static_cast<std::size_t>(q)] != empty) continue;
                const std::uint16_t code = static_cast<std::uint16_t>(codes[at] + side * line_code::weights[digit]);
                std::uint64_t w = table[code];
                if (adjust != nullptr && adjust[at] != 0) {
                    // nolik's half from nolik's view of the code (word_for).
                    w = (w & krestik_half) | (table[code - adjust[at]] & ~krestik_half);
                }
                if (threat_tables_t::decode(others | w) & fits_bit) found(q);
            }
        }
    }
}

}  // namespace Vornak

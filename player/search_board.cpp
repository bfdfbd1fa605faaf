/*
 * Keeps a dense grid of the stones around a position, so that a search can place and take back
 * moves cheaply. load() sizes the grid and puts the stones in; track(), which must come after it,
 * derives the threat words, answers and cell sets from the line codes. From then on a stone flows
 * from set_step() through add_codes() to changed_word(), refresh() and change_answers(), while
 * logs keep the old values. undo_step() unwinds those logs, so stones come off in the reverse
 * order.
 */
#include "player/search_board.h"

#include <algorithm>

namespace Vornak {

void search_board_t::load(const field_t& board, int margin, std::size_t depth,
                          const rectT<int>& playable_area) {
    threats = nullptr;
    bounds = board.bounds;
    area = playable_area;
    const rectT<int> box = board.bounds.is_empty() ? rectT<int>(0, 0, 0, 0) : board.bounds;
    // 64-bit arithmetic keeps a box near the edge of the int grid from overflowing. For x1 = 3, x2
    // = 7 and margin 5, left is -2 and width is 5 + 10 = 15.
    left = std::int64_t{box.x1} - margin;
    top = std::int64_t{box.y1} - margin;
    width = static_cast<int>(std::int64_t{box.x2} - box.x1 + 1 + 2 * std::int64_t{margin});
    height = static_cast<int>(std::int64_t{box.y2} - box.y1 + 1 + 2 * std::int64_t{margin});
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    cells.assign(count, empty);
    line_codes.assign(count * 4, 0);
    steps = line_code::steps_t(width);
    any_blocked = left < area.x1 || top < area.y1 || left + width - 1 > area.x2 ||
                  top + height - 1 > area.y2;
    nolik_adjust.clear();
    if (any_blocked) {
        nolik_adjust.assign(count * 4, 0);
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                if (!playable(left + column, top + row)) add_wall(left + column, top + row);
            }
        }
    }
    placed.clear();
    placed.reserve(board.steps.size() + depth);
    for (const step_t& s : board.steps) {
        const int i = index(s.x, s.y);
        cells[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(s.side);
        // add_codes() writes up to radius cells away without a check, so margin must be at least
        // radius.
        add_codes(i, s.side);
        placed.push_back(i);
    }
}

void search_board_t::add_wall(std::int64_t x, std::int64_t y) {
    cells[static_cast<std::size_t>(index(x, y))] = blocked;
    // Margin cells may lie at the edge of the covered cells: only the
    // codes of covered cells are kept.
    for (int d = 0; d < 4; ++d) {
        for (int digit = 0; digit < line_code::digits; ++digit) {
            const int k = line_code::offset_of(digit);
            const std::int64_t cx = x - std::int64_t{k} * line_directions[d].x;
            const std::int64_t cy = y - std::int64_t{k} * line_directions[d].y;
            if (!covers(cx, cy)) continue;
            const std::size_t at = static_cast<std::size_t>(index(cx, cy)) * 4 + static_cast<std::size_t>(d);
            // A wall is digit 2 in the stored code, and the adjustment turns it into digit 1. At
            // weight 9 the code gains 18, and nolik's view sees 18 - 9 = 9.
            line_codes[at] = static_cast<std::uint16_t>(line_codes[at] + 2 * line_code::weights[digit]);
            nolik_adjust[at] = static_cast<std::uint16_t>(nolik_adjust[at] + line_code::weights[digit]);
        }
    }
}

// place gives each board index its slot in cells, or -1 when absent. With room for count entries,
// later inserts do not allocate, as a cell is in a set at most once.
void search_board_t::cell_set_t::reset(std::size_t count) {
    cells.clear();
    cells.reserve(count);
    place.assign(count, -1);
}

void search_board_t::cell_set_t::insert(int index) {
    place[static_cast<std::size_t>(index)] = static_cast<int>(cells.size());
    cells.push_back(index);
}

// The last member fills the gap, so the order changes: erasing 5 from {5, 8, 2} leaves {2, 8}. The
// index must be a member. Its place is cleared last, because when it is the last member itself,
// the move writes that same place.
void search_board_t::cell_set_t::erase(int index) {
    const int slot = place[static_cast<std::size_t>(index)];
    const int moved = cells.back();
    cells[static_cast<std::size_t>(slot)] = moved;
    place[static_cast<std::size_t>(moved)] = slot;
    cells.pop_back();
    place[static_cast<std::size_t>(index)] = -1;
}

// Blocks marked from here on carry a number no lower than the one returned, even when another
// record opens inside this one.
std::uint32_t search_board_t::open_record() noexcept {
    ++recording;
    return ++clock;
}

// Marks whole blocks, so a cell may count as read when only a neighbour was. The square is clipped
// to the covered cells.
void search_board_t::mark_blocks(int index, int reach) const noexcept {
    const int row = index / width;
    const int column = index - row * width;
    const int top_block = std::max(row - reach, 0) / block_size;
    const int bottom_block = std::min(row + reach, height - 1) / block_size;
    const int left_block = std::max(column - reach, 0) / block_size;
    const int right_block = std::min(column + reach, width - 1) / block_size;
    for (int b = top_block; b <= bottom_block; ++b) {
        for (int a = left_block; a <= right_block; ++a) {
            block_marks[static_cast<std::size_t>(b) * static_cast<std::size_t>(block_columns) +
                        static_cast<std::size_t>(a)] = clock;
        }
    }
}

// Unlike mark_blocks(), this does not clip: r must lie within the covered cells.
void search_board_t::note_read_area(const rectT<int>& r) const noexcept {
    if (!recording || r.is_empty()) return;
    const int top_block = static_cast<int>((r.y1 - top) / block_size);
    const int bottom_block = static_cast<int>((r.y2 - top) / block_size);
    const int left_block = static_cast<int>((r.x1 - left) / block_size);
    const int right_block = static_cast<int>((r.x2 - left) / block_size);
    for (int b = top_block; b <= bottom_block; ++b) {
        for (int a = left_block; a <= right_block; ++a) {
            block_marks[static_cast<std::size_t>(b) * static_cast<std::size_t>(block_columns) +
                        static_cast<std::size_t>(a)] = clock;
        }
    }
}

void search_board_t::track(const threat_tables_t& tables) {
    threats = &tables;
    // No record is open between searches; marks of an earlier board are
    // older than any record opened from now on.
    recording = 0;
    block_columns = (width + block_size - 1) / block_size;
    block_rows = (height + block_size - 1) / block_size;
    block_marks.assign(static_cast<std::size_t>(block_columns) * static_cast<std::size_t>(block_rows), 0);
    clock = 0;
    logging = false;
    frames.clear();
    word_log.clear();
    answer_log.clear();
    // Each stone of the search changes at most the 32 words of its lines
    // and the answers of those cells and its own.
    frames.reserve(placed.capacity());
    word_log.reserve(placed.capacity() * 32);
    answer_log.reserve(placed.capacity() * 33);
    const std::size_t count = cells.size();
    words.resize(count * 4);
    answers.assign(count, 0);
    for (int side = 0; side < 2; ++side) {
        fitting[side].reset(count);
        near[side].reset(count);
    }
    for (std::size_t i = 0; i < count; ++i) {
        for (int d = 0; d < 4; ++d) {
            words[i * 4 + static_cast<std::size_t>(d)] = 0;
            refresh_word(static_cast<int>(i), d);
        }
        // A word that came out 0 triggered no refresh, and a refresh for an earlier direction may
        // have read words left in the later ones by a previous board. This call settles the answer
        // from all four final words.
        refresh(static_cast<int>(i));
    }
}

void search_board_t::refresh_word(int index, int d) noexcept {
    const std::size_t at = static_cast<std::size_t>(index) * 4 + static_cast<std::size_t>(d);
    const std::uint16_t code = line_codes[at];
    std::uint64_t w = threats->word(d, code);
    if (any_blocked && nolik_adjust[at] != 0) {
        // The low 32 bits are krestik's half, the high ones nolik's. With a wall on the line the
        // two sides need different codes, so nolik's half comes from a second lookup.
        constexpr std::uint64_t krestik_half = 0xFFFFFFFFu;
        w = (w & krestik_half) |
            (threats->word(d, static_cast<std::uint16_t>(code - nolik_adjust[at])) & ~krestik_half);
    }
    if (w != words[at]) changed_word(index, at, w);
}

void search_board_t::refresh(int index) noexcept {
    const std::size_t i = static_cast<std::size_t>(index);
    std::uint8_t now = 0;
    // The union tells what may fit through the cell in at least one direction. An occupied cell
    // gets 0.
    if (cells[i] == empty) now = threat_tables_t::decode(words[i * 4] | words[i * 4 + 1] | words[i * 4 + 2] | words[i * 4 + 3]);
    if (now != answers[i]) change_answers(index, now);
}

void search_board_t::change_answers(int index, std::uint8_t now) noexcept {
    const std::size_t i = static_cast<std::size_t>(index);
    // Only flipped bits reach the sets, since insert() needs a cell that is absent and erase() one
    // that is present. If just the near bit flips, fitting stays as it is.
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

// amount is the side when a stone comes and minus the side when it goes: nolik, side 2, adds or
// subtracts 18 at weight 9.
void search_board_t::add_codes(int index, int amount) noexcept {
    // With walls, nolik's half needs the adjusted code, which refresh_word() applies and the
    // single lookup of the fast loop does not.
    if (threats == nullptr || any_blocked) {
        for (int d = 0; d < 4; ++d) {
            for (int digit = 0; digit < line_code::digits; ++digit) {
                const int cell = index + steps.to_holder[d][digit];
                const std::size_t at = static_cast<std::size_t>(cell) * 4 + static_cast<std::size_t>(d);
                line_codes[at] = static_cast<std::uint16_t>(line_codes[at] + amount * line_code::weights[digit]);
                if (threats) refresh_word(cell, d);
            }
        }
        return;
    }
    // The common case, written for speed: tracking, no blocked cell.
    std::uint16_t* const codes_at = line_codes.data();
    std::uint64_t* const words_at = words.data();
    for (int d = 0; d < 4; ++d) {
        const std::uint64_t* const table = threats->table(d);
        for (int digit = 0; digit < line_code::digits; ++digit) {
            const int cell = index + steps.to_holder[d][digit];
            const std::size_t at = static_cast<std::size_t>(cell) * 4 + static_cast<std::size_t>(d);
            const std::uint16_t code = static_cast<std::uint16_t>(codes_at[at] + amount * line_code::weights[digit]);
            codes_at[at] = code;
            const std::uint64_t w = table[code];
            if (w != words_at[at]) changed_word(cell, at, w);
        }
    }
}

void search_board_t::changed_word(int cell, std::size_t at, std::uint64_t w) noexcept {
    log_word(at);
    words[at] = w;
    refresh(cell);
}

bool search_board_t::changes_no_answer(int index, Step side) const noexcept {
    note_read_around(index, 2 * radius);
    // The stone would set its own cell's answers to 0, so nonzero answers there would change.
    if (any_blocked || answers[static_cast<std::size_t>(index)] != 0) return false;
    for (int d = 0; d < 4; ++d) {
        const std::uint64_t* const table = threats->table(d);
        for (int digit = 0; digit < line_code::digits; ++digit) {
            const std::size_t at =
                static_cast<std::size_t>(index + steps.to_holder[d][digit]) * 4 + static_cast<std::size_t>(d);
            // Comparing words is stricter than comparing answers: a word may differ while the
            // union of the four still decodes the same, so false does not prove a change.
            if (table[line_codes[at] + side * line_code::weights[digit]] != words[at]) return false;
        }
    }
    return true;
}

void search_board_t::set_step(point_t p, Step side) noexcept {
    const int i = index(p.x, p.y);
    cells[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(side);
    // The stone's update reads the codes of the cells on its lines, which
    // depend on the cells on their lines in turn.
    note_read_around(i, 2 * radius);
    if (threats) {
        frames.push_back({word_log.size(), answer_log.size()});
        logging = true;
        add_codes(i, side);
        // A stone is not part of its own cell's codes, so add_codes() does not refresh that cell.
        // Now that it is occupied, its answers drop to 0.
        refresh(i);
        logging = false;
    } else {
        add_codes(i, side);
    }
    placed.push_back(i);
    bounds.extend(p);
}

// While tracking, the stone must have been placed after track(), because stones already there have
// no frame. saved must be the bounds from just before the stone, as the extension cannot be
// computed backwards.
void search_board_t::undo_step(const rectT<int>& saved) noexcept {
    const int i = placed.back();
    placed.pop_back();
    const int side = cells[static_cast<std::size_t>(i)];
    cells[static_cast<std::size_t>(i)] = empty;
    bounds = saved;
    if (!threats) {
        add_codes(i, -side);
        return;
    }
    // The words and answers the stone changed go back to what they were,
    // newest first; only the codes are computed again.
    for (int d = 0; d < 4; ++d) {
        for (int digit = 0; digit < line_code::digits; ++digit) {
            const std::size_t at = static_cast<std::size_t>(i + steps.to_holder[d][digit]) * 4 + static_cast<std::size_t>(d);
            line_codes[at] = static_cast<std::uint16_t>(line_codes[at] - side * line_code::weights[digit]);
        }
    }
    const frame_t frame = frames.back();
    frames.pop_back();
    while (word_log.size() > frame.words) {
        words[word_log.back().at] = word_log.back().word;
        word_log.pop_back();
    }
    while (answer_log.size() > frame.answers) {
        const answer_entry_t e = answer_log.back();
        answer_log.pop_back();
        // Going through change_answers() keeps the cell sets in step. logging is off here, so
        // nothing is added to the log being emptied.
        change_answers(e.index, e.answers);
    }
}

}  // namespace Vornak

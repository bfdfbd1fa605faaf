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
// Once track() has been given the threat tables of the back-win tree, every
// placed and taken-back stone also keeps, for each side, the set of cells
// where a template may fit (fit_cells) and whether any cell is near a fit
// (has_near): only the cells on the stone's four lines change. Nothing here
// allocates once load() and track() have sized it. Not thread-safe: one
// search at a time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "model/directions.h"
#include "model/field.h"
#include "model/point.h"
#include "model/rect.h"
#include "model/step.h"
#include "player/line_code.h"
#include "player/threat_tables.h"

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

    using codes_t = std::array<std::uint16_t, 4>;

    // Bounding box of the stones, kept as field_t keeps it.
    rectT<int> bounds;

    // Copies the stones of `board`, which all lie in `playable`. The cells
    // cover its box widened by `margin`; at most `depth` stones may be
    // placed on top of them. Stops tracking threats.
    void load(const field_t& board, int margin, std::size_t depth,
              const rectT<int>& playable = whole_grid);
    // Starts keeping the cells where templates may fit, by `threats`.
    void track(const threat_tables_t& threats);
    bool tracking() const noexcept { return threats != nullptr; }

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
        return static_cast<int>((y - top) * width + (x - left));
    }
    point_t point_of(int index) const noexcept {
        return point_t{static_cast<int>(left + index % width), static_cast<int>(top + index / width)};
    }
    int row_step() const noexcept { return width; }
    std::uint8_t at(int index) const noexcept { return cells[static_cast<std::size_t>(index)]; }
    Step get_step(point_t p) const noexcept { return static_cast<Step>(at(index(p.x, p.y))); }
    // The four line codes of a cell, in the order of line_directions, with
    // blocked cells read as krestik's opponent.
    const std::uint16_t* codes(int index) const noexcept {
        return &line_codes[static_cast<std::size_t>(index) * 4];
    }
    // The same codes as seen when testing `side`.
    codes_t codes_for(int index, Step side) const noexcept {
        const std::uint16_t* c = codes(index);
        codes_t out{c[0], c[1], c[2], c[3]};
        if (side == nolik && any_blocked) {
            const std::uint16_t* a = &nolik_adjust[static_cast<std::size_t>(index) * 4];
            for (int d = 0; d < 4; ++d) out[d] = static_cast<std::uint16_t>(out[d] - a[d]);
        }
        return out;
    }
    // Number of covered cells.
    std::size_t size() const noexcept { return cells.size(); }

    // While tracking, by index and in no particular order: the cells where
    // a template of some level may fit for `side`, and the cells where one
    // may fit once `side` has one more stone (these include the first).
    std::span<const int> fit_cells(Step side) const noexcept { return fitting[side - 1].cells; }
    std::span<const int> near_cells(Step side) const noexcept { return near[side - 1].cells; }

    // Reading records. While one is open, every read the search makes of
    // the board marks the blocks of 4 x 4 cells it depends on: note_read
    // a cell's content, note_read_around everything a test or a stone's
    // update at a cell depends on (`reach` cells every way), note_read_area
    // a rectangle; placing a stone notes its update. Records nest; read_since
    // says whether a cell's block was read since a record opened (or later:
    // never less than the truth).
    std::uint32_t open_record() noexcept;
    void close_record() noexcept { --recording; }
    bool read_since(int index, std::uint32_t start) const noexcept {
        return block_marks[block_of(index)] >= start;
    }
    void note_read(int index) const noexcept {
        if (recording) block_marks[block_of(index)] = clock;
    }
    void note_read_around(int index, int reach) const noexcept {
        if (recording) mark_blocks(index, reach);
    }
    void note_read_area(const rectT<int>& r) const noexcept;
    // True when a stone of `side` on the empty cell `index` would change no
    // cell's answers (it looks at the words the stone would change; false
    // when unsure). Notes what it reads.
    bool changes_no_answer(int index, Step side) const noexcept;
    // Calls found(index) for every empty cell where a stone of `side` would
    // make a template fit for `side` (by the answers the cells would get),
    // possibly more than once. Only a cell near a fit can come to fit, and
    // only through a stone on its lines. Notes what it reads.
    template <class Found>
    void for_each_fit_maker(Step side, const Found& found) const noexcept;
    // How many times a cell's answers have changed: placing a stone that
    // leaves it unchanged changed no cell's answers.
    std::uint64_t answer_change_count() const noexcept { return answer_changes; }

    // Places a stone of side 1 or 2 on an empty covered cell.
    void set_step(point_t p, Step side) noexcept;
    // Takes back the last stone placed and sets `bounds` to `saved`.
    void undo_step(const rectT<int>& saved) noexcept;

private:
    void add_codes(int index, int amount) noexcept;
    void add_wall(std::int64_t x, std::int64_t y);
    // Re-reads the threat word of direction d of a cell whose code changed.
    void refresh_word(int index, int d) noexcept;
    // Re-derives a cell's answers from its content and words.
    void refresh(int index) noexcept;
    void change_answers(int index, std::uint8_t now) noexcept;
    void changed_word(int cell, std::size_t at, std::uint64_t w) noexcept;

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
    std::vector<int> placed;

    // A set of cells with constant-time insertion and removal: the cells,
    // and each cell's place among them (-1 when absent).
    struct cell_set_t {
        std::vector<int> cells;
        std::vector<int> place;
        void reset(std::size_t count);
        void insert(int index);
        void erase(int index);
    };

    // Threat tracking: per cell, its four lines' words and its answers;
    // per side, the cells that may fit and those near a fit.
    const threat_tables_t* threats = nullptr;
    std::vector<std::uint64_t> words;
    std::vector<std::uint8_t> answers;
    std::array<cell_set_t, 2> fitting;
    std::array<cell_set_t, 2> near;
    std::uint64_t answer_changes = 0;

    // Reading records: per block, the clock of the last read noted.
    static constexpr int block_size = 4;
    std::size_t block_of(int index) const noexcept {
        const int row = index / width;
        const int column = index - row * width;
        return static_cast<std::size_t>(row / block_size) * static_cast<std::size_t>(block_columns) +
               static_cast<std::size_t>(column / block_size);
    }
    void mark_blocks(int index, int reach) const noexcept;
    mutable std::vector<std::uint32_t> block_marks;
    int block_columns = 0;
    int block_rows = 0;
    std::uint32_t clock = 0;
    int recording = 0;

    // What each placed stone changed, so that taking it back restores the
    // words and answers without computing them again.
    struct frame_t {
        std::size_t words;
        std::size_t answers;
    };
    struct word_entry_t {
        std::size_t at;
        std::uint64_t word;
    };
    struct answer_entry_t {
        int index;
        std::uint8_t answers;
    };
    void log_word(std::size_t at) {
        if (logging) word_log.push_back({at, words[at]});
    }
    bool logging = false;
    std::vector<frame_t> frames;
    std::vector<word_entry_t> word_log;
    std::vector<answer_entry_t> answer_log;
};

template <class Found>
void search_board_t::for_each_fit_maker(Step side, const Found& found) const noexcept {
    const std::uint8_t fits_bit = side == krestik ? threat_tables_t::krestik_fits : threat_tables_t::nolik_fits;
    constexpr std::uint64_t krestik_half = 0xFFFFFFFFu;
    for (const int c : near_cells(side)) {
        note_read_around(c, radius);
        const std::size_t base = static_cast<std::size_t>(c) * 4;
        for (int d = 0; d < 4; ++d) {
            const std::uint64_t* const table = threats->table(d);
            const std::size_t at = base + static_cast<std::size_t>(d);
            std::uint64_t others = 0;
            for (int e = 0; e < 4; ++e) {
                if (e != d) others |= words[base + static_cast<std::size_t>(e)];
            }
            for (int digit = 0; digit < line_code::digits; ++digit) {
                // The cell whose stone is this digit of c's code.
                const int q = c - steps.to_holder[d][digit];
                if (cells[static_cast<std::size_t>(q)] != empty) continue;
                const std::uint16_t code = static_cast<std::uint16_t>(line_codes[at] + side * line_code::weights[digit]);
                std::uint64_t w = table[code];
                if (any_blocked && nolik_adjust[at] != 0) {
                    w = (w & krestik_half) | (table[code - nolik_adjust[at]] & ~krestik_half);
                }
                if (threat_tables_t::decode(others | w) & fits_bit) found(q);
            }
        }
    }
}

}  // namespace Vornak

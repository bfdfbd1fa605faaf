/*
 * Divides the board into square blocks and stamps each block touched by a read with the current
 * clock, so one number per block stands for all its cells. reset() must set the grid before
 * anything is marked.
 */
#include "player/classic/read_records.h"

namespace Vornak {

void read_records_t::reset(int board_width, int board_height) {
    width = board_width;
    height = board_height;
    // Rounds up: a width of one block plus one cell gives two columns.
    block_columns = (width + block_size - 1) / block_size;
    const int block_rows = (height + block_size - 1) / block_size;
    marks.assign(static_cast<std::size_t>(block_columns) * static_cast<std::size_t>(block_rows), 0);
    // Marks of an earlier board are older than any record opened from now on.
    clock = 0;
    open_records = 0;
}

void read_records_t::mark_around(int index, int reach) const noexcept {
    const int row = index / width;
    const int column = index - row * width;
    // Clipped to the board before dividing, so that no block falls outside marks near an edge.
    mark_blocks(std::max(row - reach, 0) / block_size, std::max(column - reach, 0) / block_size,
                std::min(row + reach, height - 1) / block_size, std::min(column + reach, width - 1) / block_size);
}

void read_records_t::mark_blocks(int top_block, int left_block, int bottom_block, int right_block) const noexcept {
    assert(top_block >= 0 && left_block >= 0 && right_block < block_columns &&
           static_cast<std::size_t>(bottom_block + 1) * static_cast<std::size_t>(block_columns) <= marks.size());
    for (int b = top_block; b <= bottom_block; ++b) {
        for (int a = left_block; a <= right_block; ++a) {
            // Replaces the older stamp; only the latest is kept.
            marks[static_cast<std::size_t>(b) * static_cast<std::size_t>(block_columns) + static_cast<std::size_t>(a)] =
                clock;
        }
    }
}

}  // namespace Vornak

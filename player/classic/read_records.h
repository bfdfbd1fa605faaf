// read_records_t: what a search has read of its board since a point in
// time, kept coarsely by blocks of 4 x 4 cells.
//
// The search's equal-child memo (equal_child.h) asks whether anything a
// child's search read lies near a cell. While a record is open, every read
// the search makes marks the blocks it depends on with the record's clock:
// note() a cell, note_around() every cell within `reach` of one (clipped to
// the board), note_area() a rectangle of cells. Records nest; read_since()
// says whether a cell's block was marked since a record opened, or later:
// never less than the truth. With no record open, noting costs one test.
//
// Cells are given by index on a board laid out by rows of `width` cells.
// Noting is a const operation of the board read (the marks are its
// bookkeeping). Sized by reset(); nothing allocates afterwards. One thread
// at a time.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Vornak {

class read_records_t {
public:
    // Forgets every record and mark, for a board of width x height cells.
    void reset(int width, int height);

    std::uint32_t open() noexcept {
        ++open_records;
        return ++clock;
    }
    void close() noexcept {
        assert(open_records > 0);
        --open_records;
    }
    bool read_since(int index, std::uint32_t start) const noexcept { return marks[block_of(index)] >= start; }
    // A record is open: reads are noted.
    bool recording() const noexcept { return open_records != 0; }

    void note(int index) const noexcept {
        if (open_records) marks[block_of(index)] = clock;
    }
    void note_around(int index, int reach) const noexcept {
        if (open_records) mark_around(index, reach);
    }
    // The cells of rows top..bottom and columns left..right (board
    // coordinates from the top-left cell, inclusive).
    void note_area(int top, int left, int bottom, int right) const noexcept {
        if (open_records) mark_blocks(top / block_size, left / block_size, bottom / block_size, right / block_size);
    }

private:
    static constexpr int block_size = 4;

    std::size_t block_of(int index) const noexcept {
        assert(index >= 0 && index < width * height);
        const int row = index / width;
        const int column = index - row * width;
        return static_cast<std::size_t>(row / block_size) * static_cast<std::size_t>(block_columns) +
               static_cast<std::size_t>(column / block_size);
    }
    void mark_around(int index, int reach) const noexcept;
    void mark_blocks(int top_block, int left_block, int bottom_block, int right_block) const noexcept;

    int width = 0;
    int height = 0;
    int block_columns = 0;
    // Per block, the clock of the last read noted.
    mutable std::vector<std::uint32_t> marks;
    std::uint32_t clock = 0;
    int open_records = 0;
};

}  // namespace Vornak

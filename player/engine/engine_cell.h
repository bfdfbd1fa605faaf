// cell_t: a cell as engines of the managers' protocol number it, and its
// place in the game.
//
// X is the column and Y the row, both from 0 at the top left corner of a
// board of N x N cells. The game's (0, 0), where every game opens, is the
// cell (N / 2, N / 2): the centre of an odd board, the cell right and below
// the middle of an even one (field_t::square_of). Pure functions; any
// thread.
#pragma once

#include <string>

#include "model/point.h"

namespace Vornak::engine {

struct cell_t {
    int x = 0;
    int y = 0;

    bool operator==(const cell_t&) const = default;
};

inline cell_t to_cell(point_t p, int size) noexcept { return cell_t{p.x + size / 2, p.y + size / 2}; }
inline point_t to_point(cell_t c, int size) noexcept { return point_t{c.x - size / 2, c.y - size / 2}; }
inline bool on_board(cell_t c, int width, int height) noexcept {
    return c.x >= 0 && c.x < width && c.y >= 0 && c.y < height;
}
// "X,Y", as the protocol writes a cell.
inline std::string cell_text(cell_t c) { return std::to_string(c.x) + "," + std::to_string(c.y); }

}  // namespace Vornak::engine

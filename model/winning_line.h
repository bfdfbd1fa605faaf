// The five (or more) in a row that ended a game, cell by cell.
//
// The game only answers whether the last stone won (game_t::check_win);
// a window that marks the winning line needs its cells. winning_line()
// gives the unbroken run of the last stone's side through the last stone
// along the first of the row, the rising diagonal, the column and the
// falling diagonal that holds five or more, from one end to the other; it
// is empty exactly when check_win() is false for that board.
//
// Reads the board only; safe on several threads for distinct boards.
#pragma once

#include <vector>

#include "model/field.h"
#include "model/point.h"

namespace Vornak {

std::vector<point_t> winning_line(const field_t& board);

}  // namespace Vornak

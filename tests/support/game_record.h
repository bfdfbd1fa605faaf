// Helpers for boards and whole games in the tests and benchmarks: a board
// from a list of stones, a five-in-a-row check on a bare board and a loop
// that lets a chooser play both sides to the end.
#pragma once

#include <functional>
#include <vector>

#include "model/field.h"
#include "model/point.h"
#include "model/step.h"
#include "model/step_record.h"

namespace Vornak {

// A board holding `stones`, placed in order.
field_t board_of(const std::vector<step_t>& stones);

// True when the last stone on `board` completed five or more in a row.
bool last_stone_wins(const field_t& board);

using chooser_t = std::function<point_t(const field_t&, Step)>;

// Plays from `opening` (stones in order) until a five or `max_moves` moves,
// asking `choose` for every move of the side to move (krestik when the
// number of stones is even). Returns the moves played, in order.
std::vector<point_t> play_out(const std::vector<step_t>& opening, const chooser_t& choose,
                              int max_moves);

}  // namespace Vornak

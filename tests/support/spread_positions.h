// Positions with a few stones spread over a wide box: the cases where the
// computer player's search has the most empty cells to consider and the
// fewest threats to find, as a person makes them by playing far apart.
//
// Test and bench support. Each shape is laid over a box of w x h cells with
// its corner on (0, 0); the side to move follows from the stone counts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/field.h"
#include "model/step.h"
#include "model/step_record.h"

namespace Vornak {

struct spread_position_t {
    std::string name;
    std::vector<step_t> stones;

    field_t board() const;
    Step side() const { return board().side_to_move(); }
};

// The shapes of one box, those of the work signature (spread_shapes in
// player/work_signature.h).
std::vector<spread_position_t> spread_positions(int w, int h);

// Three to six stones from `seed`: most near one to three random centres
// of the box, the others anywhere in it, the sides taking turns.
spread_position_t random_spread(unsigned seed, int w, int h);

}  // namespace Vornak

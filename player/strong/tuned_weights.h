// The strong player's evaluation weights in use (eval_weights.h), made by
// the tuning tool from the project's own self-play games; do not edit by
// hand, make them again:
//
//   vornak-tune fit --round 2 --iterations 3000 --board 15 --skip 4 games-round2-seed2.txt
//
// Data: games-round2-seed2.txt (2000 games)
// 24960 positions fitted, 6537 of every fifth game held out; scale 0.000379707.
// Mean log-loss, fitted positions: 0.330153 with the weights before, 0.314903 with these; held out: 0.429557, 0.397498.
//
// Per relation (the side to move, the side that waits): the weight of each
// line pattern (dead, one, flex one, two, flex two, three, flex three,
// four, flex four, five), then of each threat class (none, one, two,
// three, flex three, double three, four, four-three, flex four, five).
#pragma once

#include "player/strong/eval_weights.h"

namespace Vornak::strong {

inline constexpr eval_weights_t tuned_weights = {
    {{{0, -23, -26, 183, 180, 394, 924, 1608, 900, 6000}, {0, -16, -34, 175, 148, 273, 602, 1334, 1144, 6000}}},
    {{{0, -32, -194, -132, -165, 193, 95, 2350, 1500, 0}, {0, -23, -208, -79, 0, 115, 453, 2019, 1580, 0}}},
};

}  // namespace Vornak::strong

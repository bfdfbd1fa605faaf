// The strong player's evaluation weights in use (eval_weights.h), made by
// the tuning tool from the project's own self-play games; do not edit by
// hand, make them again:
//
//   vornak-tune fit --iterations 3000 --board 15 --skip 4 games-level2-seed1.txt
//
// Data: games-level2-seed1.txt (1000 games)
// 17081 positions fitted, 4386 of every fifth game held out; scale 0.000208551.
// Mean log-loss, fitted positions: 0.649977 with the weights before, 0.543072 with these; held out: 0.652042, 0.558525.
//
// Per relation (the side to move, the side that waits): the weight of each
// line pattern (dead, one, flex one, two, flex two, three, flex three,
// four, flex four, five), then of each threat class (none, one, two,
// three, flex three, double three, four, four-three, flex four, five).
#pragma once

#include "player/strong/eval_weights.h"

namespace Vornak::strong {

inline constexpr eval_weights_t tuned_weights = {
    {{{0, -48, -22, 123, 181, 347, 765, 1258, 900, 6000}, {0, -54, -16, 154, 208, 362, 655, 1182, 921, 6000}}},
    {{{0, 50, -164, -154, -14, 368, 435, 1656, 1500, 0}, {0, 26, -222, -257, -4, 437, 522, 1523, 1488, 0}}},
};

}  // namespace Vornak::strong

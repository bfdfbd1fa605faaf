// The weights of the first fit: the table the strong player used before
// the second fit, kept here because the second fit's games are played with
// it and the second fit starts from it (vornak-tune --round 2). Made by
//
//   vornak-tune games --count 1000 --seed 1 --board 15 --out games-level2-seed1.txt
//   vornak-tune fit --board 15 games-level2-seed1.txt
//
// from the hand-set start weights (start_weights.h). Constants only.
#pragma once

#include "player/strong/eval_weights.h"

namespace Vornak::tune {

inline constexpr strong::eval_weights_t first_fit_weights = {
    {{{0, -48, -22, 123, 181, 347, 765, 1258, 900, 6000}, {0, -54, -16, 154, 208, 362, 655, 1182, 921, 6000}}},
    {{{0, 50, -164, -154, -14, 368, 435, 1656, 1500, 0}, {0, 26, -222, -257, -4, 437, 522, 1523, 1488, 0}}},
};

}  // namespace Vornak::tune

// The weights every fit starts from: the strong player's first evaluation,
// set by hand (the same for both sides; the line patterns step with the
// moves a shape is away from a five, flex shapes well over blocked ones,
// and several threats at once earn a bonus that one stone cannot meet).
// Fits start here rather than from the weights in use, so that the same
// games give the same table however often it is made again.
#pragma once

#include "player/strong/eval_weights.h"

namespace Vornak::tune {

inline constexpr strong::eval_weights_t start_weights = {
    {{{0, 2, 6, 12, 40, 45, 160, 170, 900, 6000}, {0, 2, 6, 12, 40, 45, 160, 170, 900, 6000}}},
    {{{0, 0, 0, 0, 0, 400, 0, 900, 1500, 0}, {0, 0, 0, 0, 0, 400, 0, 900, 1500, 0}}},
};

}  // namespace Vornak::tune

// The strong player's evaluation weights in use (eval_weights.h).
//
// Set by hand, the same for both sides: the line patterns step with the
// moves a shape is away from a five, flex shapes well over blocked ones,
// and several threats at once earn a bonus that one stone cannot meet.
#pragma once

#include "player/strong/eval_weights.h"

namespace Vornak::strong {

inline constexpr eval_weights_t tuned_weights = {
    {{{0, 2, 6, 12, 40, 45, 160, 170, 900, 6000}, {0, 2, 6, 12, 40, 45, 160, 170, 900, 6000}}},
    {{{0, 0, 0, 0, 0, 400, 0, 900, 1500, 0}, {0, 0, 0, 0, 0, 400, 0, 900, 1500, 0}}},
};

}  // namespace Vornak::strong

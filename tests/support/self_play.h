// The determinism signature: a whole game of two computer players at
// depth 3 over the two-level tree, from the opening stone to the five.
#pragma once

#include <vector>

#include "model/point.h"

namespace Vornak {

inline const std::vector<point_t> self_play_moves = {
    {0, -1},  {-1, 0},  {1, 0},   {0, 1},   {-1, -2}, {2, 1},   {-2, -3}, {-3, -4},
    {0, -2},  {-2, -1}, {-3, -2}, {1, 2},   {2, 3},   {-2, -2}, {0, -5},  {-1, -4},
    {0, -3},  {0, -4},  {-2, -4}, {1, 1},   {-1, -1}, {-1, 1},  {1, -1},  {-2, 1},
};

}  // namespace Vornak

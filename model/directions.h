// The four directions of a line on the grid: row, column, and the two
// diagonals. A line of five runs along one of them; the search's line codes
// and the back-win tree's level 0 list them in this order.
#pragma once

#include "model/point.h"

namespace Vornak {

inline constexpr point_t line_directions[4] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};

}  // namespace Vornak

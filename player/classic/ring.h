// The rectangle the computer player draws its candidates from: the stones'
// bounding box widened by one cell on every side, kept inside the cells a
// board can hold (x and y from -2147483647 to 2147483647), so that stones
// near the limits of the grid never make it overflow. An empty box stays
// empty.
#pragma once

#include <cstdint>
#include <limits>

#include "model/rect.h"

namespace Vornak {

constexpr rectT<int> widened(const rectT<int>& r) noexcept {
    if (r.is_empty()) return r;
    constexpr std::int64_t low = -std::numeric_limits<int>::max();
    constexpr std::int64_t high = std::numeric_limits<int>::max();
    auto clip = [](std::int64_t v) {
        return static_cast<int>(v < low ? low : v > high ? high : v);
    };
    return rectT<int>(clip(std::int64_t{r.x1} - 1), clip(std::int64_t{r.y1} - 1),
                      clip(std::int64_t{r.x2} + 1), clip(std::int64_t{r.y2} + 1));
}

}  // namespace Vornak

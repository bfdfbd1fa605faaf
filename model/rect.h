// rectT: a rectangle of the grid with inclusive bounds.
//
// A default-constructed rectangle is empty (x1 = y1 = max, x2 = y2 = -max)
// and contains nothing; extend() grows it to cover a point, exactly, and
// never shrinks it. Used with int only: the board's boxes and the bounding
// box of a template tree.
#pragma once

#include <limits>

#include "model/point.h"

namespace Vornak {

template <class T>
struct rectT {
    T x1 = std::numeric_limits<T>::max();
    T y1 = std::numeric_limits<T>::max();
    T x2 = -std::numeric_limits<T>::max();
    T y2 = -std::numeric_limits<T>::max();

    constexpr rectT() = default;
    constexpr rectT(T ax1, T ay1, T ax2, T ay2) : x1(ax1), y1(ay1), x2(ax2), y2(ay2) {}

    // Four independent comparisons, in this order; the first point added to
    // the empty rectangle gives its 1x1 box.
    constexpr void extend(T x, T y) noexcept {
        if (x2 < x) x2 = x;
        if (x1 > x) x1 = x;
        if (y2 < y) y2 = y;
        if (y1 > y) y1 = y;
    }
    constexpr void extend(const point_t& p) noexcept { extend(p.x, p.y); }

    constexpr bool contains(T x, T y) const noexcept {
        return x >= x1 && x <= x2 && y >= y1 && y <= y2;
    }
    constexpr bool is_empty() const noexcept { return x1 > x2 || y1 > y2; }

    bool operator==(const rectT&) const = default;
};

}  // namespace Vornak

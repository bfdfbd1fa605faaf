// point_t: one position of the unbounded grid.
//
// x is the column, y the row, both signed 32-bit. Points are plain values,
// passed by value or const reference, equal when both coordinates are.
#pragma once

namespace Vornak {

static_assert(sizeof(int) == 4, "coordinates are signed 32-bit integers");

struct point_t {
    int x = 0;
    int y = 0;

    bool operator==(const point_t&) const = default;
};

// Cells by column, then row: the order in which sorted lists of points and
// of template conditions (anything with x and y) are searched.
inline constexpr auto column_order = [](const auto& a, const auto& b) noexcept {
    return a.x != b.x ? a.x < b.x : a.y < b.y;
};

}  // namespace Vornak

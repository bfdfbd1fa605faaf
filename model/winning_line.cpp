#include "model/winning_line.h"

#include <cstdint>

namespace Vornak {

std::vector<point_t> winning_line(const field_t& board) {
    if (board.steps.empty()) return {};
    const step_t last = board.steps.back();
    // In the order the game looks for five: rows, the diagonal of rising x
    // and y, columns, the diagonal of rising x and falling y.
    constexpr point_t directions[] = {{1, 0}, {1, 1}, {0, 1}, {1, -1}};
    for (const point_t d : directions) {
        // 64-bit steps: a run may touch the grid's edge without overflowing.
        const auto same = [&](long long k) {
            const long long x = last.x + k * d.x;
            const long long y = last.y + k * d.y;
            if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) return false;
            return board.get_step(static_cast<int>(x), static_cast<int>(y)) == last.side;
        };
        long long back = 0;
        while (same(back - 1)) --back;
        long long ahead = 0;
        while (same(ahead + 1)) ++ahead;
        if (ahead - back + 1 < 5) continue;
        std::vector<point_t> cells;
        for (long long k = back; k <= ahead; ++k)
            cells.push_back(point_t{static_cast<int>(last.x + k * d.x), static_cast<int>(last.y + k * d.y)});
        return cells;
    }
    return {};
}

}  // namespace Vornak

#include "player/search_board.h"

namespace Vornak {

void search_board_t::load(const field_t& board, int margin, std::size_t depth,
                          const rectT<int>& playable_area) {
    bounds = board.bounds;
    area = playable_area;
    const rectT<int> box = board.bounds.is_empty() ? rectT<int>(0, 0, 0, 0) : board.bounds;
    left = std::int64_t{box.x1} - margin;
    top = std::int64_t{box.y1} - margin;
    width = static_cast<int>(std::int64_t{box.x2} - box.x1 + 1 + 2 * std::int64_t{margin});
    height = static_cast<int>(std::int64_t{box.y2} - box.y1 + 1 + 2 * std::int64_t{margin});
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    cells.assign(count, empty);
    line_codes.assign(count * 4, 0);
    any_blocked = left < area.x1 || top < area.y1 || left + width - 1 > area.x2 ||
                  top + height - 1 > area.y2;
    if (any_blocked) {
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                if (!playable(left + column, top + row)) {
                    cells[static_cast<std::size_t>(row) * width + column] = blocked;
                }
            }
        }
    }
    int weight = 1;
    for (int digit = 0; digit < 2 * radius; ++digit) {
        const int k = digit < radius ? digit - radius : digit - radius + 1;
        code_weight[digit] = weight;
        weight *= 3;
        for (int d = 0; d < 4; ++d) {
            // The stone at p is digit `digit` of the code of p - k * direction.
            code_offset[d][digit] = -k * (directions[d].x + directions[d].y * width);
        }
    }
    placed.clear();
    placed.reserve(board.steps.size() + depth);
    for (const step_t& s : board.steps) {
        const int i = index(s.x, s.y);
        cells[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(s.side);
        add_codes(i, s.side);
        placed.push_back(i);
    }
}

void search_board_t::add_codes(int index, int amount) noexcept {
    for (int d = 0; d < 4; ++d) {
        for (int digit = 0; digit < 2 * radius; ++digit) {
            const std::size_t at = static_cast<std::size_t>(index + code_offset[d][digit]) * 4 + d;
            line_codes[at] = static_cast<std::uint16_t>(line_codes[at] + amount * code_weight[digit]);
        }
    }
}

void search_board_t::set_step(point_t p, Step side) noexcept {
    const int i = index(p.x, p.y);
    cells[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(side);
    add_codes(i, side);
    placed.push_back(i);
    bounds.extend(p);
}

void search_board_t::undo_step(const rectT<int>& saved) noexcept {
    const int i = placed.back();
    placed.pop_back();
    add_codes(i, -static_cast<int>(cells[static_cast<std::size_t>(i)]));
    cells[static_cast<std::size_t>(i)] = empty;
    bounds = saved;
}

}  // namespace Vornak

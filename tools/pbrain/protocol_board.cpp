/*
 * Keeps each stone in two places: a grid of owners, row after row, tells what lies on a cell, and
 * a list holds the stones in placing order. place(), remove() and clear() change both together,
 * because at() reads the grid while count() and full() rely on the list.
 */
#include "tools/pbrain/protocol_board.h"

#include <algorithm>
#include <cassert>

namespace Vornak::pbrain {

protocol_board_t::protocol_board_t(int width, int height)
    : width_(width), height_(height), cells_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    assert(accepts(width) && accepts(height));
    // A cell holds at most one stone, so place() never has to grow the list.
    stones_.reserve(cells_.size());
}

owner_t protocol_board_t::at(cell_t c) const noexcept { return on_board(c) ? cells_[index(c)] : owner_t::none; }

void protocol_board_t::place(cell_t c, owner_t owner) {
    assert(on_board(c) && at(c) == owner_t::none && owner != owner_t::none);
    cells_[index(c)] = owner;
    stones_.push_back(stone_t{c, owner});
}

bool protocol_board_t::remove(cell_t c) {
    // Off the board at() gives none too, so index() below only sees valid cells.
    if (at(c) == owner_t::none) return false;
    cells_[index(c)] = owner_t::none;
    // The grid showed a stone here, so the search finds it; erase keeps the others in order.
    stones_.erase(std::find_if(stones_.begin(), stones_.end(), [c](const stone_t& s) { return s.cell == c; }));
    return true;
}

void protocol_board_t::clear() {
    std::fill(cells_.begin(), cells_.end(), owner_t::none);
    stones_.clear();
}

std::size_t protocol_board_t::count(owner_t owner) const noexcept {
    return static_cast<std::size_t>(
        std::count_if(stones_.begin(), stones_.end(), [owner](const stone_t& s) { return s.owner == owner; }));
}

// Both corners are cells of the board: 15 columns run from -7 to 7, 20 from -10 to 9.
rectT<int> protocol_board_t::game_area() const noexcept {
    const point_t first = to_game(cell_t{0, 0});
    const point_t last = to_game(cell_t{width_ - 1, height_ - 1});
    return rectT<int>{first.x, first.y, last.x, last.y};
}

}  // namespace Vornak::pbrain

// protocol_board_t: the board the manager and the engine share, in the
// protocol's coordinates.
//
// A board has a size (`width` columns by `height` rows, each from min_side
// to max_side) and stones, each the engine's own or the opponent's, in the
// order they were placed. Cell (X, Y) is the game's point
// (X - width / 2, Y - height / 2), so the middle cell is the game's (0, 0),
// where the game opens. A default-constructed board has no size: nothing
// lies on it. Boards are values (a copy is independent), so a command can
// work on a copy and keep it only when it succeeds.
//
// Const members may be called from several threads at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/point.h"
#include "model/rect.h"

namespace Vornak::pbrain {

// A cell of the protocol: X the column, Y the row, from zero.
struct cell_t {
    int x = 0;
    int y = 0;

    bool operator==(const cell_t&) const = default;
};

enum class owner_t : std::uint8_t { none, own, opponent };

struct stone_t {
    cell_t cell;
    owner_t owner = owner_t::none;

    bool operator==(const stone_t&) const = default;
};

class protocol_board_t {
public:
    // The sizes accepted: a five fits in every direction from 5 on. The
    // time of a move grows with the area the stones are scattered over:
    // milliseconds on 20 x 20, about a second on 100 x 100, several on
    // 300 x 300. Protocol boards are 15 and 20; 100 leaves room for the
    // larger boards some managers allow, with every move within seconds.
    static constexpr int min_side = 5;
    static constexpr int max_side = 100;

    protocol_board_t() = default;
    // An empty board; the sizes must be accepted ones (see accepts()).
    protocol_board_t(int width, int height);

    static bool accepts(int side) noexcept { return side >= min_side && side <= max_side; }

    bool has_size() const noexcept { return width_ > 0; }
    int width() const noexcept { return width_; }
    int height() const noexcept { return height_; }

    bool on_board(cell_t c) const noexcept { return c.x >= 0 && c.x < width_ && c.y >= 0 && c.y < height_; }
    // none for an empty cell or one off the board.
    owner_t at(cell_t c) const noexcept;
    // Places a stone on an empty cell of the board.
    void place(cell_t c, owner_t owner);
    // Takes away the stone on c; false when there is none.
    bool remove(cell_t c);
    // Removes every stone; the size stays.
    void clear();

    const std::vector<stone_t>& stones() const noexcept { return stones_; }
    std::size_t count(owner_t owner) const noexcept;
    bool full() const noexcept { return stones_.size() == cells_.size(); }

    // The middle cell: the game's (0, 0).
    cell_t middle() const noexcept { return cell_t{width_ / 2, height_ / 2}; }
    point_t to_game(cell_t c) const noexcept { return point_t{c.x - width_ / 2, c.y - height_ / 2}; }
    cell_t to_cell(point_t p) const noexcept { return cell_t{p.x + width_ / 2, p.y + height_ / 2}; }
    // The board's cells as a rectangle of game points.
    rectT<int> game_area() const noexcept;

private:
    std::size_t index(cell_t c) const noexcept {
        return static_cast<std::size_t>(c.y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(c.x);
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<owner_t> cells_;
    std::vector<stone_t> stones_;
};

}  // namespace Vornak::pbrain

// backtree_t: the back-win tree, the computer player's winning patterns.
//
// Level k holds the templates whose origin, played by a side, threatens a
// win within k + 1 moves of that side (level 0: completing five). The one
// process-wide instance is the_backtree(), created without levels on first
// use and shared by every computer player; build() replaces its levels in
// place, so players see a rebuilt tree from their next move on. Nothing is
// locked: build and test on one thread.
#pragma once

#include <cstddef>
#include <vector>

#include "model/field.h"
#include "model/point.h"
#include "model/step.h"
#include "player/classic/backwins.h"

namespace Vornak {

// The number of levels the game's tree is built with: a threat within two
// moves. More levels cost minutes to build and change what the computer plays.
inline constexpr std::size_t game_tree_levels = 2;

class backtree_t {
public:
    // Index k is level k.
    std::vector<backwins_t> levels;

    // Discards every level and builds `count` of them, level 0 first.
    // Throws e_exception for a count of 0 and leaves the levels as they were.
    void build(std::size_t count);

    std::size_t level_count() const noexcept { return levels.size(); }

    // The number of the template of level `level` that fits for `side` with
    // its origin on `p`, or -1. Templates are written for krestik; a test
    // for nolik swaps the sides. `level` must be below level_count().
    int match(std::size_t level, Step side, const field_t& board, point_t p) const noexcept;
};

// The process-wide tree.
backtree_t& the_backtree();

// What a stored tree ("backtree.bin") may hold. The tree the program builds
// has 2 levels, 3565 nodes, 2460 templates, 6743 conditions, at most 9
// conditions on a path and 30 patterns on each line of a level (the
// player's backtree test counts them); every
// template asks for its origin empty and otherwise for cells on at most two
// of the four lines through the origin, at most 4 cells away (the cells of
// the fives a move there can make). The counts are bounded far above that;
// the shape is required because the computer player tests such templates
// in constant time and must walk any other tree node by node, which on a
// tree of a hundred conditions already takes over a second a move, and
// minutes on one of ten thousand. The search's compiled tests
// (backwin_tests.h) check at compile time that these bounds stay within
// what they hold.
namespace stored_tree_bounds {
inline constexpr std::size_t levels = 8;
inline constexpr std::size_t nodes = 65536;
inline constexpr std::size_t templates = 32768;
inline constexpr std::size_t conditions = 131072;
// Conditions on the path from a level's root to a template (repeats count).
inline constexpr std::size_t path = 33;
// How far from its origin a template may ask for a cell, along a line.
inline constexpr int reach = 4;
inline constexpr std::size_t lines_per_template = 2;
// Different patterns (what a template asks on one line) per line and level.
inline constexpr std::size_t patterns_per_line = 64;
}  // namespace stored_tree_bounds

}  // namespace Vornak

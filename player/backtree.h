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
#include "player/backwins.h"

namespace Vornak {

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

}  // namespace Vornak

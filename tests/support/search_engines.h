// The game's back-win tree as the tests and benchmarks search it, and the
// implementations of the computer player's choice that the tests run side
// by side over it: the search of the game ("player") and the plain
// reference search ("reference").
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/field.h"
#include "player/classic/backtree.h"
#include "tests/support/game_record.h"

namespace Vornak {

// The tree the game builds (game_tree_levels levels), built once per
// binary on first use and never changed afterwards; the process-wide tree
// is left alone.
const backtree_t& game_tree();

// A tree of one level whose one template fits almost anywhere (the origin
// empty, a cross to its right and a naught below it), and a board of twenty
// stones scattered over some eighty cells a side: a depth-3 search of that
// tree on that board, cross to move, takes a minute and a half without a
// work budget.
backtree_t almost_anywhere_tree();
field_t scattered_board();

struct engine_t {
    std::string name;
    // A chooser searching `deep` levels over `tree`, which must outlive it.
    std::function<chooser_t(const backtree_t& tree, unsigned deep)> make;
};

std::vector<engine_t> all_engines();

}  // namespace Vornak

/*
 * Builds the trees, the board and the search makers that tests compare. Each maker in
 * all_engines() takes a tree and a depth and returns a chooser. The chooser owns its search, but
 * the tree stays the caller's.
 */
#include "tests/support/search_engines.h"

#include <memory>

#include "player/classic/search.h"
#include "tests/support/reference_search.h"

namespace Vornak {

const backtree_t& game_tree() {
    // Built by the first call; C++ makes other threads calling meanwhile wait for it.
    static const backtree_t tree = [] {
        backtree_t t;
        t.build(game_tree_levels);
        return t;
    }();
    return tree;
}

backtree_t almost_anywhere_tree() {
    backtree_t odd;
    odd.levels.resize(1);
    odd.levels[0].tree.add_template({{0, 0, empty}, {0, 1, nolik}, {1, 0, krestik}}, 0);
    odd.levels[0].tree.optimize();
    return odd;
}

field_t scattered_board() {
    const std::vector<point_t> points = {
        {-39, -5}, {-37, 15}, {-31, 28}, {-25, 4},  {-24, 37}, {-22, -30}, {-22, -12}, {-17, -24}, {-17, -11}, {-13, -3},
        {-11, 22}, {-8, 5},   {-7, -3},  {-7, 17},  {14, 6},   {15, -23},  {15, 0},    {17, 30},   {30, 32},   {36, -7}};
    std::vector<step_t> stones;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Even indexes give crosses and odd ones naughts, ten of each, so cross is to move.
        stones.push_back(step_t{points[i].x, points[i].y, i % 2 == 0 ? krestik : nolik});
    }
    return board_of(stones);
}

std::vector<engine_t> all_engines() {
    return {
        {"player",
         [](const backtree_t& tree, unsigned deep) -> chooser_t {
             // Captured by value as a shared_ptr, so copies of the chooser share one search and
             // its state.
             auto search = std::make_shared<search_t>(tree);
             search->deep = deep;
             return [search](const field_t& board, Step side) { return search->choose_move(board, side); };
         }},
        {"reference",
         [](const backtree_t& tree, unsigned deep) -> chooser_t {
             auto search = std::make_shared<reference_search_t>(tree, deep);
             return [search](const field_t& board, Step side) { return search->choose_move(board, side); };
         }},
    };
}

}  // namespace Vornak

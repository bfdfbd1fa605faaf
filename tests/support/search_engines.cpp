#include "tests/support/search_engines.h"

#include <memory>

#include "player/search.h"
#include "tests/support/reference_search.h"

namespace Vornak {

const backtree_t& game_tree() {
    static const backtree_t tree = [] {
        backtree_t t;
        t.build(game_tree_levels);
        return t;
    }();
    return tree;
}

std::vector<engine_t> all_engines() {
    return {
        {"player",
         [](const backtree_t& tree, unsigned deep) -> chooser_t {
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

#include "tests/support/search_engines.h"

#include <memory>

#include "player/backtree.h"
#include "player/bwplayer.h"
#include "tests/support/reference_search.h"

namespace Vornak {

std::vector<engine_t> all_engines() {
    return {
        {"player",
         [](unsigned deep) -> chooser_t {
             auto player = std::make_shared<bwplayer_t>();
             player->deep = deep;
             return [player](const field_t& board, Step side) { return player->choose_move(board, side); };
         }},
        {"reference",
         [](unsigned deep) -> chooser_t {
             auto search = std::make_shared<reference_search_t>(the_backtree(), deep);
             return [search](const field_t& board, Step side) { return search->choose_move(board, side); };
         }},
    };
}

void use_two_level_tree() {
    if (the_backtree().level_count() != 2) the_backtree().build(2);
}

}  // namespace Vornak

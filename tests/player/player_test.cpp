// The computer player as a player of the game: whole games through game_t,
// its copies, and a search depth changed after it was made.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

#include "model/game.h"
#include "notification/notify_handle.h"
#include "player/backtree.h"
#include "player/bwplayer.h"
#include "tests/player/game_record.h"
#include "tests/player/reference_search.h"
#include "tests/player/search_engines.h"
#include "tests/player/self_play.h"

namespace Vornak {
namespace {

TEST(BwPlayer, ComputerAgainstComputerPlaysTheSignatureGame) {
    use_two_level_tree();
    game_t game;
    auto cross = std::make_shared<bwplayer_t>();
    auto naught = std::make_shared<bwplayer_t>();
    game.krestik_player = cross;
    game.nolik_player = naught;
    cross->attach(&game, krestik);
    naught->attach(&game, nolik);
    struct counter_t {
        int emitted = 0;
        void on_step(game_t&) { ++emitted; }
    } counter;
    Notification::notify_handle handle = game.step_notify.connect(&counter, &counter_t::on_step);
    game.new_game();
    // The whole game ran inside new_game.
    EXPECT_TRUE(game.check_win());
    EXPECT_FALSE(game.is_running());
    ASSERT_FALSE(game.board->steps.empty());
    std::vector<point_t> moves;
    for (std::size_t i = 1; i < game.board->steps.size(); ++i) {
        const step_t& s = game.board->steps[i];
        EXPECT_EQ(s.side, i % 2 ? nolik : krestik);
        moves.push_back(point_t{s.x, s.y});
    }
    EXPECT_EQ(moves, self_play_moves);
    EXPECT_EQ(counter.emitted, static_cast<int>(self_play_moves.size()));
}

TEST(BwPlayer, CopiesKeepSideGameAndDepth) {
    use_two_level_tree();
    game_t game;
    bwplayer_t player;
    EXPECT_EQ(player.deep, 3u);
    EXPECT_EQ(player.cand_levels.size(), 4u);
    EXPECT_EQ(player.tried_levels.size(), 4u);
    EXPECT_EQ(player.infinity, 2147483647);
    player.attach(&game, nolik);
    player.deep = 2;
    const bwplayer_t copy(player);
    EXPECT_EQ(copy.side, nolik);
    EXPECT_EQ(copy.game, &game);
    EXPECT_EQ(copy.deep, 2u);
    std::unique_ptr<Plinth::packable_t> cloned(player.clone());
    auto* as_player = dynamic_cast<bwplayer_t*>(cloned.get());
    ASSERT_NE(as_player, nullptr);
    EXPECT_EQ(as_player->deep, 2u);
    EXPECT_EQ(as_player->side, nolik);
    EXPECT_EQ(player.get_size(), sizeof(bwplayer_t));
    EXPECT_EQ(player.copy_to(nullptr), nullptr);
    alignas(bwplayer_t) unsigned char memory[sizeof(bwplayer_t)];
    Plinth::packable_t* placed = player.copy_to(memory);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(dynamic_cast<bwplayer_t*>(placed)->deep, 2u);
    placed->~packable_t();
}

TEST(BwPlayer, DepthChangedAfterConstructionSearchesThatDeep) {
    use_two_level_tree();
    bwplayer_t player;
    const field_t board = [] {
        field_t b;
        b.set_steps({{0, 0, krestik}, {0, -1, nolik}, {-1, 0, krestik}, {1, 0, nolik}, {0, 1, krestik},
                     {-1, -2, nolik}, {2, 1, krestik}, {-2, -3, nolik}});
        return b;
    }();
    for (unsigned deep : {0u, 1u, 2u, 4u, 3u}) {
        player.deep = deep;
        reference_search_t plain(the_backtree(), deep);
        EXPECT_EQ(player.choose_move(board, krestik), plain.choose_move(board, krestik)) << "deep " << deep;
        EXPECT_GE(player.cand_levels.size(), std::size_t{deep} + 1);
        EXPECT_GE(player.tried_levels.size(), std::size_t{deep} + 1);
    }
}

}  // namespace
}  // namespace Vornak

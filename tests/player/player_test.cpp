// The computer player as a player of the game: whole games through game_t,
// its copies, and a search depth changed after it was made.
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <stop_token>
#include <thread>
#include <vector>

#include "model/game.h"
#include "notification/notify_handle.h"
#include "player/classic/backtree.h"
#include "player/classic/bwplayer.h"
#include "player/classic/search.h"
#include "player/classic/stored_depth.h"
#include "tests/support/game_record.h"
#include "tests/support/reference_search.h"
#include "tests/support/search_engines.h"
#include "tests/support/self_play.h"

namespace Vornak {
namespace {

TEST(BwPlayer, ComputerAgainstComputerPlaysTheSignatureGame) {
    game_t game;
    auto cross = std::make_shared<bwplayer_t>(game_tree());
    auto naught = std::make_shared<bwplayer_t>(game_tree());
    game.seat(cross, naught);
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
    game_t game;
    bwplayer_t player(game_tree());
    EXPECT_EQ(player.deep, default_deep);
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
    bwplayer_t player(game_tree());
    const field_t board = [] {
        field_t b;
        b.set_steps({{0, 0, krestik}, {0, -1, nolik}, {-1, 0, krestik}, {1, 0, nolik}, {0, 1, krestik},
                     {-1, -2, nolik}, {2, 1, krestik}, {-2, -3, nolik}});
        return b;
    }();
    for (unsigned deep : {0u, 1u, 2u, 4u, 3u}) {
        player.deep = deep;
        reference_search_t plain(game_tree(), deep);
        EXPECT_EQ(player.choose_move(board, krestik), plain.choose_move(board, krestik)) << "deep " << deep;
    }
}

// A search limited to a board of fixed size never leaves it, and a line
// that can only be completed beyond the edge is no threat.
TEST(Search, PlayableAreaBlocksTheCellsBeyondIt) {
    struct case_t {
        const char* name;
        rectT<int> playable;
        std::vector<step_t> stones;
        Step side;
        std::optional<point_t> expected;
    };
    const std::vector<case_t> cases = {
        // The ring's first cells (0, -1) and (-1, 0) lie beyond the corner.
        {"corner stone", {0, 0, 14, 14}, {{0, 0, krestik}}, nolik, point_t{1, 0}},
        // The cross's four is closed by the naught on the left and by the
        // edge on the right: no five is possible, and (6, 0) is no cell.
        {"four against the edge", {-5, -5, 5, 5},
         {{0, 0, krestik}, {1, 0, nolik}, {2, 0, krestik}, {0, 4, nolik}, {3, 0, krestik}, {-4, 4, nolik},
          {4, 0, krestik}, {-3, -4, nolik}, {5, 0, krestik}},
         nolik, std::nullopt},
        // The same four on an unlimited grid must be blocked beyond it.
        {"four on the open grid", search_board_t::whole_grid,
         {{0, 0, krestik}, {1, 0, nolik}, {2, 0, krestik}, {0, 4, nolik}, {3, 0, krestik}, {-4, 4, nolik},
          {4, 0, krestik}, {-3, -4, nolik}, {5, 0, krestik}},
         nolik, point_t{6, 0}},
    };
    for (const case_t& c : cases) {
        const field_t board = board_of(c.stones);
        search_t search(game_tree());
        search.playable = c.playable;
        const point_t p = search.choose_move(board, c.side);
        if (c.expected) {
            EXPECT_EQ(p, *c.expected) << c.name;
        }
        EXPECT_TRUE(c.playable.contains(p.x, p.y)) << c.name;
        EXPECT_EQ(board.get_step(p), empty) << c.name;
        if (c.playable == search_board_t::whole_grid) {
            reference_search_t plain(game_tree());
            EXPECT_EQ(p, plain.choose_move(board, c.side)) << c.name;
        }
    }
}

// Both sides on a 7 x 7 board play until one wins or the board is full:
// every move is an empty cell of the board.
TEST(Search, GameOnASmallBoardStaysOnIt) {
    const rectT<int> playable{-3, -3, 3, 3};
    search_t player(game_tree());
    player.playable = playable;
    field_t board;
    board.set_step(point_t{0, 0}, krestik);
    while (board.steps.size() < 49) {
        const Step side = board.side_to_move();
        const point_t p = player.choose_move(board, side);
        ASSERT_TRUE(playable.contains(p.x, p.y)) << board.steps.size() << " stones";
        ASSERT_EQ(board.get_step(p), empty) << board.steps.size() << " stones";
        board.set_step(p, side);
        if (last_stone_wins(board)) break;
    }
    EXPECT_GT(board.steps.size(), 9u);
}

// A search asked to stop ends at its first position and answers (0, 0),
// the opening stone's cell: no move, which the caller drops.
TEST(BwPlayer, AStoppedSearchEndsWithoutAMove) {
    const field_t board = board_of({{0, 0, krestik}, {1, 0, nolik}, {1, 1, krestik}, {2, 1, nolik}});
    bwplayer_t player(game_tree());
    std::stop_source source;
    EXPECT_NE(player.choose_move(board, krestik, source.get_token()), (point_t{0, 0}));
    source.request_stop();
    EXPECT_EQ(player.choose_move(board, krestik, source.get_token()), (point_t{0, 0}));
    EXPECT_EQ(board.steps.size(), 4u);
}

// A search stopped from another thread while it runs ends at its next
// position with (0, 0). Unstopped, this one (a tree whose pattern fits
// almost anywhere, no work budget) would run for a minute and a half.
TEST(Search, StoppedFromAnotherThreadEndsWithoutAMove) {
    const backtree_t odd = almost_anywhere_tree();
    const field_t board = scattered_board();
    search_t search(odd);
    search.work_budget = UINT64_MAX;
    std::stop_source source;
    std::jthread stopper([&source] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        source.request_stop();
    });
    EXPECT_EQ(search.choose_move(board, krestik, source.get_token()), (point_t{0, 0}));
    EXPECT_TRUE(source.stop_requested());
    EXPECT_EQ(board.steps, scattered_board().steps);
}

}  // namespace
}  // namespace Vornak

// The strong player as a player: its stored level, copies, the same move
// for the same position, stop requests and deadlines, boards of fixed size,
// and whole games through the game's turn protocol.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stop_token>
#include <string>
#include <vector>

#include "model/exceptions.h"
#include "model/game.h"
#include "model/game_persistence.h"
#include "model/human_player.h"
#include "player/strong/strong_level.h"
#include "player/strong/strong_player.h"
#include "serialization/documents.h"
#include "serialization/pack_library.h"
#include "tests/support/game_record.h"

namespace Vornak {
namespace {

std::string context_path(const Plinth::exml_base& e) {
    std::string path;
    for (const auto& entry : e.context()) path += (path.empty() ? "" : ":") + entry.name;
    return path;
}

// A midgame position of the open grid, naught to move.
field_t midgame() {
    field_t board;
    board.set_steps({{0, 0, krestik}, {-1, 0, nolik}, {-1, -1, krestik}, {1, 1, nolik}, {0, -1, krestik},
                     {1, -1, nolik}, {-1, 1, krestik}, {2, 1, nolik}, {0, 1, krestik}});
    return board;
}

TEST(StrongPlayer, StoredLevelWithinTheRangeIsReadOthersRefused) {
    struct level_case {
        std::string text;
        bool accepted;
        unsigned level;
    };
    const std::vector<level_case> cases = {
        {"1", true, 1}, {"3", true, 3}, {"5", true, 5}, {"0", false, 0}, {"6", false, 0}, {"4294967295", false, 0},
    };
    for (const level_case& c : cases) {
        SCOPED_TRACE(c.text);
        strong_player_t player(2);
        const std::string xml = "<strong_player level=\"" + c.text + "\"/>";
        if (c.accepted) {
            Plinth::from_xml(xml, player);
            EXPECT_EQ(player.level, c.level);
            continue;
        }
        try {
            Plinth::from_xml(xml, player);
            ADD_FAILURE() << "level accepted";
        } catch (const Plinth::exml_bad_number& e) {
            EXPECT_EQ(e.message(), "level \"" + c.text + "\" is not a whole number from " +
                                       std::to_string(lowest_strong_level) + " to " +
                                       std::to_string(highest_strong_level));
            EXPECT_EQ(context_path(e), "level");
        }
        EXPECT_EQ(player.level, 2u);  // left as it was
    }
    // Absent: the level the player was made with.
    strong_player_t player(2);
    Plinth::from_xml(std::string("<strong_player/>"), player);
    EXPECT_EQ(player.level, 2u);
}

TEST(StrongPlayer, GameFilesKeepItsKindAndLevel) {
    Plinth::pack_library::instance().add_class(human_player_t());
    Plinth::pack_library::instance().add_class(strong_player_t());
    game_t saved;
    saved.seat(std::make_shared<strong_player_t>(4), std::make_shared<human_player_t>());
    saved.board->set_steps({{0, 0, krestik}, {0, 1, nolik}});
    const std::string xml = Plinth::to_xml(saved);
    EXPECT_NE(xml.find("<strong_player level=\"4\" name=\"krestik\""), std::string::npos) << xml;

    game_t loaded;
    Plinth::from_xml(xml, loaded);
    const auto* cross = dynamic_cast<const strong_player_t*>(loaded.krestik_player.get());
    ASSERT_NE(cross, nullptr);
    EXPECT_EQ(cross->level, 4u);
    EXPECT_EQ(cross->side, krestik);
    EXPECT_EQ(cross->game, &loaded);
    EXPECT_NE(dynamic_cast<const human_player_t*>(loaded.nolik_player.get()), nullptr);
    EXPECT_EQ(loaded.board->steps.size(), 2u);
}

TEST(StrongPlayer, CopiesKeepTheSettingsAndPlayTheSameMove) {
    strong_player_t original(3);
    original.playable = rectT<int>(-7, -7, 7, 7);
    const field_t board = midgame();
    const point_t move = original.choose_move(board, nolik);
    std::unique_ptr<Plinth::packable_t> cloned(original.clone());
    auto& copy = dynamic_cast<strong_player_t&>(*cloned);
    EXPECT_EQ(copy.level, 3u);
    EXPECT_EQ(copy.playable, original.playable);
    EXPECT_EQ(copy.choose_move(board, nolik), move);
    // And again, on the same object: nothing of the last search carries over.
    EXPECT_EQ(original.choose_move(board, nolik), move);
}

TEST(StrongPlayer, LeavesTheBoardAsItWas) {
    strong_player_t player(3);
    const field_t board = midgame();
    const field_t before = board;
    player.choose_move(board, nolik);
    EXPECT_EQ(board.steps, before.steps);
    EXPECT_EQ(board.bounds, before.bounds);
}

TEST(StrongPlayer, LevelOutOfRangeIsRefused) {
    strong_player_t player(highest_strong_level + 1);
    EXPECT_THROW(player.choose_move(midgame(), nolik), e_exception);
}

TEST(StrongPlayer, StopRequestEndsTheSearchAndDeadlineKeepsAMove) {
    strong_player_t player;
    std::stop_source stop;
    stop.request_stop();
    player.choose_move(midgame(), nolik, stop.get_token());
    EXPECT_TRUE(player.last_result().stopped);
    EXPECT_LT(player.last_result().work, strong::work_counter_t::poll_interval);

    // A deadline already past: a legal move, found with next to no work,
    // whether the player searches by its level or by the clock.
    for (const bool by_clock : {false, true}) {
        player.by_clock = by_clock;
        player.clock.hard = std::chrono::steady_clock::now();
        const field_t board = midgame();
        const point_t p = player.choose_move(board, nolik);
        EXPECT_FALSE(player.last_result().stopped);
        EXPECT_EQ(board.get_step(p), empty);
        EXPECT_LT(player.last_result().work, 2 * strong::work_counter_t::poll_interval);
    }
}

// By the clock: a soft deadline already past ends the deepening after the
// first pass, the hard one far off; with no hard deadline the player
// refuses to search without end.
TEST(StrongPlayer, ByTheClockDeepensUntilTheClockSaysStop) {
    strong_player_t player(1);
    player.by_clock = true;
    const auto now = std::chrono::steady_clock::now();
    player.clock.hard = now + std::chrono::minutes(10);
    player.clock.soft = now;
    const field_t board = midgame();
    const point_t p = player.choose_move(board, nolik);
    EXPECT_EQ(board.get_step(p), empty);
    EXPECT_EQ(player.last_result().depth, 1);

    player.by_clock = true;
    player.clock = {};
    EXPECT_THROW(player.choose_move(board, nolik), e_exception);
}

// A manager's memory limit bounds the tables; without one the top level
// stays within the 64 MiB the game allows itself.
TEST(StrongPlayer, KeepsWithinItsMemory) {
    strong_player_t player;
    player.playable = rectT<int>(-7, -7, 7, 7);
    player.choose_move(midgame(), nolik);
    EXPECT_LE(player.memory_bytes(), std::size_t{64} << 20);
    player.set_table_limit(std::size_t{1} << 20);
    player.choose_move(midgame(), nolik);
    EXPECT_LE(player.memory_bytes(), std::size_t{2} << 20);
}

// Stones far apart on the open grid: the search board leaves out the empty
// stretches between them, and the moves come back as points of the grid,
// in either cluster, the memory that of the stones, not of their box.
TEST(StrongPlayer, StonesFarApart) {
    struct case_t {
        const char* name;
        std::vector<step_t> stones;
        point_t expected;
    };
    const std::vector<case_t> cases = {
        {"block a four far from the other stones",
         {{0, 0, krestik}, {2000, 1500, nolik}, {1, 0, krestik}, {2001, 1500, nolik}, {2, 0, krestik}, {-1, 0, nolik},
          {3, 0, krestik}},
         {4, 0}},
        {"complete a five in the far cluster",
         {{0, 0, krestik}, {2000, 1500, nolik}, {5, 5, krestik}, {2001, 1500, nolik}, {10, 10, krestik},
          {2002, 1500, nolik}, {2004, 1500, krestik}, {2003, 1500, nolik}, {15, 0, krestik}},
         {1999, 1500}},
    };
    for (const case_t& c : cases) {
        field_t board;
        board.set_steps(c.stones);
        strong_player_t player(highest_strong_level);
        EXPECT_EQ(player.choose_move(board, board.side_to_move()), c.expected) << c.name;
        EXPECT_LT(player.memory_bytes(), std::size_t{16} << 20) << c.name;
    }
}

// On a small board of fixed size a whole game stays on it; the opening
// move of an empty board is its middle.
TEST(StrongPlayer, KeepsToABoardOfFixedSize) {
    const rectT<int> area(10, 20, 16, 26);
    strong_player_t player(2);
    player.playable = area;
    field_t board;
    EXPECT_EQ(player.choose_move(board, krestik), (point_t{13, 23}));
    board.set_step(point_t{13, 23}, krestik);
    while (!last_stone_wins(board) && board.steps.size() < 49) {
        const Step side = board.side_to_move();
        const point_t p = player.choose_move(board, side);
        ASSERT_TRUE(area.contains(p.x, p.y)) << p.x << ", " << p.y;
        ASSERT_EQ(board.get_step(p), empty) << p.x << ", " << p.y;
        board.set_step(p, side);
    }
}

// Two strong players play a game to its end inside new_game(), each move
// nested in the one before, as the game's protocol runs computer players.
TEST(StrongPlayer, PlaysAWholeGameAgainstItself) {
    game_t game;
    game.seat(std::make_shared<strong_player_t>(2), std::make_shared<strong_player_t>(3));
    game.new_game();
    EXPECT_TRUE(game.check_win());
    EXPECT_GT(game.board->steps.size(), 8u);
}

}  // namespace
}  // namespace Vornak

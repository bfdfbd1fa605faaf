// Whole games through the protocol with pbrain-vornak from the build:
// against the game's own strong player on 15 x 15, engine against engine
// on 20 x 20 through two clients, a game taken over midway and after an
// undo (BOARD, RESTART), and the client's own BEGIN on a board that is not
// square (RECTSTART).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "model/game.h"
#include "model/game_history.h"
#include "player/engine/engine_client.h"
#include "player/engine/engine_player.h"
#include "player/engine/engine_probe.h"
#include "player/classic/bwplayer.h"
#include "player/strong/strong_player.h"
#include "tests/support/search_engines.h"
#include "tests/engine/engine_checks.h"

namespace Vornak::engine {
namespace {

using namespace std::chrono_literals;

engine_settings_t pbrain(std::vector<std::string> arguments) {
    engine_settings_t s;
    s.launch = {PBRAIN_VORNAK_PATH, std::move(arguments)};
    // Only a bound matters here: generous for a busy machine.
    s.turn_time = 5000ms;
    s.tolerance = 3000ms;
    s.start_timeout = 10000ms;
    return s;
}

// The game ended by the rules, every stone on the board and in turn.
void expect_finished_game(const game_t& game) {
    EXPECT_FALSE(game.is_running());
    EXPECT_TRUE(game.check_win() || game.is_drawn());
    EXPECT_EQ(history_fault(*game.board), std::nullopt);
    for (const step_t& s : game.board->steps) EXPECT_TRUE(game.board->on_board(point_t{s.x, s.y}));
    EXPECT_GE(game.board->steps.size(), 9u);
}

TEST(EngineGameTest, AnEnginePlaysTheGamesStrongPlayerOn15x15) {
    game_t game;
    game.board->set_size(15);
    auto engine = std::make_shared<engine_player_t>(pbrain({"--level", "1"}));
    // The game's player keeps to the board by itself.
    auto strong = std::make_shared<strong_player_t>(1);
    game.seat(engine, strong);
    game.new_game();
    expect_finished_game(game);
    EXPECT_EQ(engine->name(), "vornak strong, level 1");
    const pid_t pid = engine->session()->last_pid();
    game.seat(krestik, std::make_shared<strong_player_t>(1));
    engine.reset();
    EXPECT_EQ(testing::leftovers(pid), "");
}

TEST(EngineGameTest, TheClassicPlayerKeepsToTheBoardAgainstAnEngine) {
    game_t game;
    game.board->set_size(15);
    auto classic = std::make_shared<bwplayer_t>(Vornak::game_tree());
    classic->deep = 2;
    auto engine = std::make_shared<engine_player_t>(pbrain({"--level", "1"}));
    game.seat(classic, engine);
    game.new_game();
    expect_finished_game(game);
}

TEST(EngineGameTest, TwoEnginesPlayOn20x20ThroughTwoClients) {
    game_t game;
    game.board->set_size(20);
    auto cross = std::make_shared<engine_player_t>(pbrain({"--classic", "--deep", "2"}));
    auto naught = std::make_shared<engine_player_t>(pbrain({"--level", "2"}));
    game.seat(cross, naught);
    game.new_game();
    expect_finished_game(game);
    EXPECT_EQ(cross->name(), "vornak");
    EXPECT_EQ(naught->name(), "vornak strong, level 2");
    const pid_t pids[] = {cross->session()->last_pid(), naught->session()->last_pid()};
    EXPECT_NE(pids[0], pids[1]);
    game.krestik_player.reset();
    game.nolik_player.reset();
    cross.reset();
    naught.reset();
    for (const pid_t pid : pids) EXPECT_EQ(testing::leftovers(pid), "");
}

TEST(EngineGameTest, AGameTakenOverAndTakenBackGoesByBoardAndRestart) {
    std::mutex lock;
    std::vector<std::string> sent;
    engine_session_t session(pbrain({"--level", "1"}));
    session.set_event_sink([&](const engine_event_t& e) {
        const std::lock_guard guard(lock);
        if (e.kind == engine_event_t::kind_t::sent && e.text.rfind("INFO", 0) != 0) sent.push_back(e.text);
    });
    field_t board;
    board.set_size(15);
    board.set_steps({{0, 0, krestik}, {1, 0, nolik}, {0, 1, krestik}, {1, 1, nolik}, {0, 2, krestik}});
    const std::optional<point_t> first = session.move(board, nolik);
    ASSERT_TRUE(first);
    EXPECT_TRUE(board.on_board(*first));
    EXPECT_EQ(board.get_step(*first), empty);

    // Two stones taken back: the engine is told the whole position again.
    board.set_steps({{0, 0, krestik}, {1, 0, nolik}, {0, 1, krestik}});
    const std::optional<point_t> second = session.move(board, nolik);
    ASSERT_TRUE(second);
    EXPECT_TRUE(board.on_board(*second));
    EXPECT_EQ(board.get_step(*second), empty);

    const std::vector<std::string> expected = {"START 15", "ABOUT", "BOARD", "7,7,2",   "8,7,1", "7,8,2",
                                               "8,8,1",    "7,9,2", "DONE",  "RESTART", "BOARD", "7,7,2",
                                               "8,7,1",    "7,8,2", "DONE"};
    const std::lock_guard guard(lock);
    EXPECT_EQ(sent, expected);
}

TEST(EngineGameTest, TheClientOpensOnABoardThatIsNotSquare) {
    client_options_t options;
    options.launch = {PBRAIN_VORNAK_PATH, {"--level", "1"}};
    engine_client_t client(options);
    ASSERT_TRUE(client.start(20, 15));
    const answer_time_t time{5000ms, 3000ms, false};
    const std::optional<move_t> opening = client.begin(time);
    ASSERT_TRUE(opening);
    EXPECT_EQ(opening->cell, (cell_t{10, 7}));
    const std::optional<move_t> reply = client.turn(cell_t{11, 7}, time);
    ASSERT_TRUE(reply);
    EXPECT_TRUE(on_board(reply->cell, 20, 15));
    EXPECT_EQ(client.stones().size(), 3u);
    const pid_t pid = *client.pid();
    client.end();
    EXPECT_FALSE(client.running());
    EXPECT_EQ(testing::leftovers(pid), "");
}

TEST(EngineGameTest, AProbeAsksTheEngineWhatItIs) {
    client_options_t options;
    options.launch = {PBRAIN_VORNAK_PATH, {"--level", "4"}};
    const std::optional<about_t> about = probe_engine(options, 20);
    ASSERT_TRUE(about);
    EXPECT_EQ(about->name, "vornak strong, level 4");
    EXPECT_EQ(about->author, "The Vornak developers");
}

}  // namespace
}  // namespace Vornak::engine

// The game: turns by stone count, refusals, the step signal, the end on
// five, and nested play between scripted players.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/computer_player.h"
#include "model/exceptions.h"
#include "model/game.h"
#include "tests/support/scripted_player.h"

namespace Vornak {
namespace {

using testing::scripted_player;
using log_t = std::vector<std::string>;

// Counts emissions and records what the board held at each of them.
struct observer_t {
    int count = 0;
    std::vector<std::size_t> stones;
    std::vector<bool> won;
    // Runs inside make_step, so the stone count it stores shows at what moment of the move the
    // signal is sent.
    void on_step(game_t& g) {
        ++count;
        stones.push_back(g.board->steps.size());
        won.push_back(g.check_win());
    }
};

// Both players write to one log, so the order of calls across the two sides can be compared as a
// single list. A test calls seat() before it starts a game; the observer is connected before each
// test body.
class GameTest : public ::testing::Test {
protected:
    game_t game;
    log_t log;
    observer_t seen;
    // Declared after `seen`: members are destroyed in reverse order, so the handle goes before the
    // observer it was made for.
    Notification::notify_handle handle;
    std::shared_ptr<scripted_player> cross, naught;

    void SetUp() override { handle = game.step_notify.connect(&seen, &observer_t::on_step); }

    // A player seated with "at once" moves inside the call that asks it, as a computer without a
    // runner does. Otherwise it waits until the test calls play() or makes the step for it.
    void seat(std::vector<point_t> cross_moves, bool cross_at_once, std::vector<point_t> naught_moves,
              bool naught_at_once) {
        cross = std::make_shared<scripted_player>(std::move(cross_moves), cross_at_once, &log);
        naught = std::make_shared<scripted_player>(std::move(naught_moves), naught_at_once, &log);
        game.seat(cross, naught);
    }

    // Compares the history, the number of signals and the length of the log before and after the
    // attempt. Busy points arrive here too, since their exception is an e_exception.
    void expect_refused(scripted_player& who, point_t p, const std::string& message) {
        const std::vector<step_t> before = game.board->steps;
        const int emitted = seen.count;
        const std::size_t calls = log.size();
        try {
            game.make_step(who, p);
            ADD_FAILURE() << "move accepted";
        } catch (const e_exception& e) {
            EXPECT_EQ(e.message, message);
        }
        EXPECT_EQ(game.board->steps, before);
        EXPECT_EQ(seen.count, emitted);
        EXPECT_EQ(log.size(), calls) << "somebody was asked";
    }
};

TEST_F(GameTest, NewGameIsIdleWithAnEmptyBoard) {
    // The board exists before anybody is seated, so a test can set a position or a size first.
    ASSERT_TRUE(game.board);
    EXPECT_TRUE(game.board->steps.empty());
    EXPECT_FALSE(game.krestik_player);
    EXPECT_FALSE(game.nolik_player);
    EXPECT_FALSE(game.is_running());
    EXPECT_FALSE(game.check_win());
}

TEST_F(GameTest, NewGamePlacesTheOpeningStoneAndAsksTheNaught) {
    seat({}, false, {}, false);
    game.board->set_step({3, 3}, nolik);  // a previous game's stone
    game.new_game();
    EXPECT_EQ(game.board->steps, (std::vector<step_t>{{0, 0, krestik}}));
    // Both sides are started before anyone is asked. The cross gets no request for its first move,
    // because new_game places that stone itself.
    EXPECT_EQ(log, (log_t{"start 1", "start 2", "move 2"}));
    // The opening stone is not announced; the signal belongs to moves made through make_step.
    EXPECT_EQ(seen.count, 0);
    EXPECT_TRUE(game.is_running());
}

TEST_F(GameTest, MovesAlternateAndEachIsAnnouncedWithTheNewStone) {
    seat({{1, 1}}, false, {{1, 0}}, false);
    game.new_game();
    naught->play();
    EXPECT_EQ(log, (log_t{"start 1", "start 2", "move 2", "move 1"}));
    cross->play();
    EXPECT_EQ(log.back(), "move 2");
    EXPECT_EQ(game.board->steps, (std::vector<step_t>{{0, 0, krestik}, {1, 0, nolik}, {1, 1, krestik}}));
    // Two signals for three stones: the first one already sees the naught's stone as the second on
    // the board.
    EXPECT_EQ(seen.stones, (std::vector<std::size_t>{2, 3}));
}

TEST_F(GameTest, RefusedMovesChangeNothingAndAskNobody) {
    seat({}, false, {}, false);
    game.new_game();
    auto stranger = std::make_shared<scripted_player>(std::vector<point_t>{}, false, &log);
    // The stranger claims the naught's side but is not seated. It is refused even on the naught's
    // turn, so make_step must look at who moves and not only at the side.
    stranger->attach(&game, nolik);

    expect_refused(*cross, {5, 5}, "Invalid step 1");    // the naught's turn
    expect_refused(*stranger, {5, 5}, "Invalid step 2");  // not one of the two
    // The turn is right this time, so the refusal comes from the board and names the point.
    expect_refused(*naught, {0, 0}, "Point (0;0)");
    game.make_step(*naught, {1, 0});
    expect_refused(*naught, {2, 0}, "Invalid step 2");    // twice in a row
    game.make_step(*cross, {2, 0});
    expect_refused(*cross, {3, 0}, "Invalid step 1");
    EXPECT_EQ(game.board->steps.size(), 3u);
    EXPECT_EQ(seen.count, 2);
}

TEST_F(GameTest, StopClearsTheBoardAndTheCountDecidesTheNextMover) {
    // Whose turn it is follows from the number of stones: even means the cross, odd the naught.
    // After stop() the count is zero, so the cross moves although the naught made the last step.
    seat({}, false, {}, false);
    game.new_game();
    game.make_step(*naught, {1, 0});
    game.stop();
    EXPECT_FALSE(game.is_running());
    EXPECT_TRUE(game.board->steps.empty());
    EXPECT_EQ(game.krestik_player, cross);
    // An empty board: the naught is out of turn, the cross starts anew.
    expect_refused(*naught, {4, 4}, "Invalid step 2");
    // A first stone made this way goes where the player puts it; the fixed opening at (0, 0)
    // belongs to new_game.
    game.make_step(*cross, {4, 4});
    EXPECT_EQ(game.board->steps, (std::vector<step_t>{{4, 4, krestik}}));
    EXPECT_EQ(log.back(), "move 2");
}

TEST_F(GameTest, ResumeAsksTheSideGivenByTheStoneCount) {
    const struct {
        std::vector<step_t> position;
        const char* asked;
    } cases[] = {
        {{{0, 0, krestik}}, "move 2"},
        {{{0, 0, krestik}, {1, 0, nolik}}, "move 1"},
        {{{0, 0, krestik}, {1, 0, nolik}, {5, 5, krestik}}, "move 2"},
    };
    seat({}, false, {}, false);
    for (const auto& c : cases) {
        // The log is shared by all passes, and each one is compared with a complete list of calls.
        log.clear();
        game.board->set_steps(c.position);
        // resume starts both players again and asks one of them, but leaves the position as it was
        // loaded: with two stones, an even count, it asks the cross.
        game.resume();
        EXPECT_EQ(log, (log_t{"start 1", "start 2", c.asked}));
        EXPECT_EQ(game.board->steps, c.position);
    }
}

TEST_F(GameTest, ComputerLikePlayersPlayAWholeGameInsideNewGame) {
    // The cross completes (0,0)..(4,0) with its fifth stone.
    seat({{1, 0}, {2, 0}, {3, 0}, {4, 0}, {9, 9}}, true, {{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}}, true);
    // The whole game runs nested in this call: one opening stone, four naughts and four crosses
    // make nine. The last entry of each script is never used.
    game.new_game();
    EXPECT_EQ(game.board->steps.size(), 9u);
    EXPECT_EQ(game.board->steps.back(), (step_t{4, 0, krestik}));
    EXPECT_EQ(seen.count, 8);
    // The signal comes before the next side is asked. If it came after, the nested moves would
    // already be on the board and each observer call would see all nine stones.
    EXPECT_EQ(seen.stones, (std::vector<std::size_t>{2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(seen.won, (std::vector<bool>{false, false, false, false, false, false, false, true}));
    EXPECT_EQ(naught->asked, 4);
    EXPECT_EQ(cross->asked, 4);
    EXPECT_EQ(log.back(), "move 1");  // nobody asked after the win
    EXPECT_TRUE(game.check_win());
    EXPECT_FALSE(game.is_running());
}

TEST_F(GameTest, TheNaughtCanWinToo) {
    // The naught builds the column x = 2 from y = 1 to 5. With the opening stone and four
    // scattered crosses that makes ten stones, and nine signals.
    seat({{9, 0}, {-9, 0}, {0, 9}, {0, -9}}, true, {{2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}}, true);
    game.new_game();
    EXPECT_EQ(game.board->steps.size(), 10u);
    EXPECT_EQ(game.board->steps.back(), (step_t{2, 5, nolik}));
    EXPECT_EQ(seen.count, 9);
    EXPECT_TRUE(game.check_win());
    EXPECT_EQ(log.back(), "move 2");
}

TEST_F(GameTest, AHumanLikeMoveRunsTheComputerAnswerNested) {
    seat({{1, 1}, {2, 2}}, true, {{1, 0}, {2, 0}}, false);
    game.new_game();
    // new_game returns with just the opening stone, because the naught it asked does not move by
    // itself.
    EXPECT_EQ(game.board->steps.size(), 1u);
    naught->play();  // the cross answers inside this call
    EXPECT_EQ(game.board->steps.size(), 3u);
    EXPECT_EQ(game.board->steps.back(), (step_t{1, 1, krestik}));
    EXPECT_EQ(log, (log_t{"start 1", "start 2", "move 2", "move 1", "move 2"}));
    EXPECT_TRUE(game.is_running());
}

// The naught plays (5, 5), the cross (1, 0), and the naught then tries (1, 0) again. The exception
// passes through the unfinished make_step calls up to new_game, and the three stones placed before
// it stay on the board.
TEST_F(GameTest, ARefusalInsideTheNestingReachesTheCaller) {
    seat({{1, 0}}, true, {{5, 5}, {1, 0}}, true);
    try {
        game.new_game();
        FAIL() << "busy point accepted";
    } catch (const e_point_busy& e) {
        EXPECT_EQ(e.message, "Point (1;0)");
    }
    EXPECT_EQ(game.board->steps.size(), 3u);
    EXPECT_EQ(seen.count, 2);
}

TEST_F(GameTest, ACopySharesPlayersBoardAndConnections) {
    seat({}, false, {}, false);
    game.new_game();
    // The copy points to the same board and players, and its signal still reaches the observer, so
    // a move through either object shows in both.
    game_t copy = game;
    EXPECT_EQ(copy.board, game.board);
    EXPECT_EQ(copy.nolik_player, naught);
    copy.make_step(*naught, {1, 0});  // the player still belongs to `game`
    EXPECT_EQ(game.board->steps.size(), 2u);
    EXPECT_EQ(seen.count, 1);
    // The last stone, (2, 0), completes the cross's row from -2 to 2 on the shared board.
    copy.board->set_steps({{-2, 0, krestik}, {0, 9, nolik}, {-1, 0, krestik}, {1, 9, nolik},
                           {0, 0, krestik}, {2, 9, nolik}, {1, 0, krestik}, {3, 9, nolik}, {2, 0, krestik}});
    EXPECT_TRUE(copy.check_win());
}

// --- The end-of-game check ---------------------------------------------------

struct win_case {
    const char* what;
    std::vector<step_t> stones;  // the last one is the last move
    bool wins;
};

// The offsets in `at` are in the order of play, so the same line can be finished at its end or in
// its middle: {-2, -1, 1, 2, 0} puts the stone at the origin last.
std::vector<step_t> line(int x, int y, int dx, int dy, std::vector<int> at, Step side) {
    std::vector<step_t> out;
    for (int k : at) out.push_back({x + k * dx, y + k * dy, side});
    return out;
}

// Appends b after a. The order matters, because the last stone of the joined list is the one the
// win check starts from.
std::vector<step_t> operator+(std::vector<step_t> a, const std::vector<step_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class WinCheckTest : public ::testing::TestWithParam<win_case> {};

// Only lines through the last stone count, and only for its side, so an older five does not win
// again. The check must leave the history and the bounds as they were.
TEST_P(WinCheckTest, FindsFiveThroughTheLastStone) {
    game_t game;
    game.board->set_steps(GetParam().stones);
    const std::vector<step_t> history = game.board->steps;
    const rectT<int> bounds = game.board->bounds;
    EXPECT_EQ(game.check_win(), GetParam().wins);
    EXPECT_EQ(game.board->steps, history);
    EXPECT_EQ(game.board->bounds, bounds);
}

constexpr int top = 2147483647;

// Six and seven in a row win as well as five. The bent line has five connected stones but no more
// than three in one direction. The rows at the edges of the int range end where a step to the next
// cell would overflow, so the check has to stop there. The stones need not alternate, since
// set_steps does not ask for it.
INSTANTIATE_TEST_SUITE_P(
    Lines, WinCheckTest,
    ::testing::Values(
        win_case{"no stone", {}, false},
        win_case{"one stone", {{0, 0, krestik}}, false},
        win_case{"row, last in the middle", line(0, 0, 1, 0, {-2, -1, 1, 2, 0}, krestik), true},
        win_case{"row, last at the end", line(0, 0, 1, 0, {0, 1, 2, 3, 4}, krestik), true},
        win_case{"four and a gap", line(0, 0, 1, 0, {0, 1, 2, 3, 5}, krestik), false},
        win_case{"six completed next to its end", line(0, 0, 1, 0, {0, 1, 2, 3, 5, 4}, krestik), true},
        win_case{"six, last at its end", line(0, 0, 1, 0, {1, 2, 3, 4, 5, 0}, krestik), true},
        win_case{"seven completed in the middle", line(3, 3, 1, 0, {0, 1, 2, 4, 5, 6, 3}, krestik), true},
        win_case{"column", line(0, 0, 0, 1, {0, 1, 3, 4, 2}, krestik), true},
        win_case{"four in a column", line(0, 0, 0, 1, {0, 1, 3, 2}, krestik), false},
        win_case{"diagonal (k, k)", line(0, 0, 1, 1, {0, 1, 2, 3, 4}, krestik), true},
        win_case{"diagonal (k, -k)", line(0, 0, 1, -1, {4, 3, 0, 1, 2}, krestik), true},
        win_case{"four on (k, -k)", line(0, 0, 1, -1, {1, 2, 3, 4}, krestik), false},
        win_case{"bent line", line(0, 0, 1, 0, {0, 1, 2}, krestik) + line(2, 1, 0, 1, {0, 1}, krestik), false},
        win_case{"a naught stone breaks it",
                 line(0, 0, 1, 0, {0, 1, 3, 4}, krestik) + line(2, 0, 1, 0, {0}, nolik) +
                     line(0, 0, 1, 0, {5}, krestik),
                 false},
        win_case{"naught five", line(0, 5, 1, 0, {0, 1, 2, 3, 4}, nolik), true},
        win_case{"naught five on a column", line(-3, 0, 0, -1, {0, 1, 2, 3, 4}, nolik), true},
        win_case{"naught five, then a cross move elsewhere",
                 line(0, 5, 1, 0, {0, 1, 2, 3, 4}, nolik) + line(9, 9, 1, 0, {0}, krestik), false},
        win_case{"cross five, last stone a naught",
                 line(0, 0, 1, 0, {0, 1, 2, 3, 4}, krestik) + line(0, 1, 1, 0, {0}, nolik), false},
        win_case{"row ending at INT_MAX", line(top - 4, 0, 1, 0, {0, 1, 2, 3, 4}, krestik), true},
        win_case{"four ending at INT_MAX", line(top - 3, 0, 1, 0, {0, 1, 2, 3}, krestik), false},
        win_case{"column from -INT_MAX", line(7, -top, 0, 1, {0, 1, 2, 3, 4}, nolik), true},
        win_case{"corner diagonal", line(top - 4, top - 4, 1, 1, {0, 1, 2, 3, 4}, krestik), true},
        win_case{"corner anti-diagonal", line(-top + 4, top - 4, -1, 1, {0, 1, 2, 3, 4}, krestik), true},
        win_case{"four at the corner", line(top, top, -1, -1, {0, 1, 2, 3}, krestik), false}));

// A computer player of fixed moves, and a runner that keeps the players
// handed to it until the test lets them move.
struct fixed_computer_t : computer_player_t {
    std::vector<point_t> moves;
    std::size_t next = 0;
    explicit fixed_computer_t(std::vector<point_t> m) : moves(std::move(m)) {}
    // Ignores the board and the stop token. The index is not checked, so a script needs an entry
    // for each time its player is asked.
    point_t choose_move(const field_t&, Step, std::stop_token) override { return moves[next++]; }
    void pack(Plinth::ipacker_t&, bool) const override {}
    void unpack(const Plinth::ipacker_t&, bool) override {}
    Plinth::packable_t* copy_to(void*) const override { return nullptr; }
    Plinth::packable_t* clone() const override { return nullptr; }
    unsigned get_size() const override { return sizeof(*this); }
    void on_start() override {}
};

struct held_runner_t : move_runner_t {
    // Plain pointers that own nothing; the game's shared pointers keep the players alive while
    // they wait.
    std::vector<computer_player_t*> waiting;
    void run(computer_player_t& player) override { waiting.push_back(&player); }
    // Needs at least one waiting player, since front() of an empty vector is undefined. It plays
    // the part of a real runner: choose the move, then hand it to the game.
    void release() {
        computer_player_t* p = waiting.front();
        // The entry has to go before make_step, because that call asks the other side and so
        // reaches run(), which adds to this same vector.
        waiting.erase(waiting.begin());
        p->game->make_step(*p, p->choose_move(*p->game->board, p->side));
    }
};

TEST(ComputerPlayer, MovesAtOnceWithoutARunnerAndLaterWithOne) {
    // The naught completes five on its fifth move.
    const std::vector<point_t> cross_moves{{10, 10}, {11, 11}, {12, 12}, {13, 13}};
    const std::vector<point_t> naught_moves{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}};
    for (const bool with_runner : {false, true}) {
        game_t game;
        held_runner_t runner;
        // Set before new_game, which asks the naught at once.
        if (with_runner) game.runner = &runner;
        game.seat(std::make_shared<fixed_computer_t>(cross_moves), std::make_shared<fixed_computer_t>(naught_moves));
        game.new_game();
        if (with_runner) {
            // Each move waits for the runner; asking the next side is the game's job.
            for (std::size_t stones = 1; stones < 10; ++stones) {
                ASSERT_EQ(game.board->steps.size(), stones);
                ASSERT_EQ(runner.waiting.size(), 1u);
                EXPECT_EQ(runner.waiting.front(), game.player_to_move().get());
                runner.release();
            }
            // The tenth stone wins, so nobody is handed to the runner after it.
            EXPECT_TRUE(runner.waiting.empty());
        }
        // Without a runner the whole game nested inside new_game.
        EXPECT_EQ(game.board->steps.size(), 10u) << with_runner;
        EXPECT_TRUE(game.check_win()) << with_runner;
    }
}

}  // namespace
}  // namespace Vornak

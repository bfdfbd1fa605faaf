// The cells of the winning line, which the window marks.
#include "model/winning_line.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/game.h"

namespace Vornak {
namespace {

// Stones in the order given, sides alternating from the cross unless a
// case places them itself; the last one is the move that is looked at.
field_t board_of(const std::vector<step_t>& stones) {
    field_t board;
    board.set_steps(stones);
    return board;
}

TEST(WinningLine, GivesTheRunThroughTheLastStoneExactlyWhenTheGameIsWon) {
    struct line_case {
        const char* what;
        std::vector<step_t> stones;
        std::vector<point_t> expected;
    };
    const line_case cases[] = {
        {"empty board", {}, {}},
        {"one stone", {{0, 0, krestik}}, {}},
        {"row completed in its middle",
         {{-2, 0, krestik}, {-1, 0, krestik}, {1, 0, krestik}, {2, 0, krestik}, {0, 0, krestik}},
         {{-2, 0}, {-1, 0}, {0, 0}, {1, 0}, {2, 0}}},
        {"six in a row completed at its end",
         {{0, 5, nolik}, {1, 5, nolik}, {2, 5, nolik}, {3, 5, nolik}, {4, 5, nolik}, {5, 5, nolik}},
         {{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}}},
        {"column", {{3, 1, krestik}, {3, 2, krestik}, {3, 3, krestik}, {3, 4, krestik}, {3, 0, krestik}},
         {{3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}}},
        {"falling diagonal", {{0, 0, nolik}, {1, -1, nolik}, {2, -2, nolik}, {4, -4, nolik}, {3, -3, nolik}},
         {{0, 0}, {1, -1}, {2, -2}, {3, -3}, {4, -4}}},
        {"four and a gap", {{0, 0, krestik}, {1, 0, krestik}, {2, 0, krestik}, {3, 0, krestik}, {5, 0, krestik}}, {}},
        {"a five of the other side is not this move's",
         {{0, 0, nolik}, {1, 0, nolik}, {2, 0, nolik}, {3, 0, nolik}, {4, 0, nolik}, {9, 9, krestik}},
         {}},
    };
    for (const line_case& c : cases) {
        SCOPED_TRACE(c.what);
        const field_t board = board_of(c.stones);
        EXPECT_EQ(winning_line(board), c.expected);
        // The same answer as the game's own check.
        game_t game;
        game.board = std::make_shared<field_t>(board);
        EXPECT_EQ(game.check_win(), !c.expected.empty());
    }
}

}  // namespace
}  // namespace Vornak

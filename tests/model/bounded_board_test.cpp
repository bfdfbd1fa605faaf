// Boards of fixed size: the square around (0, 0), refusals beyond it and
// of sizes out of range, the size kept by clear(), and a full board as the
// end of a game with no winner.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "model/exceptions.h"
#include "model/field.h"
#include "model/game.h"
#include "tests/support/scripted_player.h"

namespace Vornak {
namespace {

using rect = rectT<int>;

TEST(BoundedBoardTest, TheSquareIsCentredOnTheOpeningCell) {
    struct case_t {
        int size;
        rect square;
    };
    // Even sizes put (0, 0) on cell N / 2, as the engines count cells.
    const case_t cases[] = {
        {5, {-2, -2, 2, 2}}, {15, {-7, -7, 7, 7}}, {20, {-10, -10, 9, 9}}, {100, {-50, -50, 49, 49}}};
    for (const case_t& c : cases) {
        field_t board;
        board.set_size(c.size);
        EXPECT_EQ(board.size(), c.size);
        EXPECT_TRUE(board.is_bounded());
        EXPECT_EQ(board.playing_area(), c.square) << c.size;
        EXPECT_EQ(board.cell_count(), static_cast<std::size_t>(c.size) * c.size);
        // The corners take stones; one step beyond each edge does not.
        board.set_step(point_t{c.square.x1, c.square.y1}, krestik);
        board.set_step(point_t{c.square.x2, c.square.y2}, nolik);
        for (const point_t p : {point_t{c.square.x1 - 1, 0}, point_t{c.square.x2 + 1, 0}, point_t{0, c.square.y1 - 1},
                                point_t{0, c.square.y2 + 1}}) {
            EXPECT_FALSE(board.on_board(p));
            try {
                board.set_step(p, krestik);
                ADD_FAILURE() << "a stone beyond the " << c.size << " board was placed";
            } catch (const e_exception& e) {
                EXPECT_NE(e.message.find("lies outside the " + std::to_string(c.size) + " x " +
                                         std::to_string(c.size) + " board"),
                          std::string::npos)
                    << e.message;
            }
        }
        EXPECT_EQ(board.steps.size(), 2u);
        EXPECT_EQ(board.cell_count(), static_cast<std::size_t>(c.size) * c.size);
    }
}

TEST(BoundedBoardTest, SizesOutOfRangeAreRefusedAndChangeNothing) {
    for (const int n : {-1, 1, 4, 101, INT_MAX}) {
        field_t board;
        board.set_step(point_t{30, 0}, krestik);
        try {
            board.set_size(n);
            ADD_FAILURE() << "size " << n << " accepted";
        } catch (const e_exception& e) {
            EXPECT_EQ(e.message, "A board of fixed size has 5 to 100 cells a side, not " + std::to_string(n));
        }
        EXPECT_EQ(board.size(), 0);
        EXPECT_EQ(board.get_step(30, 0), krestik);
    }
}

TEST(BoundedBoardTest, AStoneOutsideTheSquareKeepsTheBoardUnbounded) {
    field_t board;
    board.set_step(point_t{0, 0}, krestik);
    board.set_step(point_t{8, 0}, nolik);
    EXPECT_THROW(board.set_size(15), e_exception);
    EXPECT_EQ(board.size(), 0);
    // The stones are where they were and the board still grows.
    EXPECT_EQ(board.get_step(8, 0), nolik);
    board.set_step(point_t{300, 0}, krestik);
    EXPECT_EQ(board.get_step(300, 0), krestik);

    // With its stones inside, the same board takes the size, and back.
    field_t inside;
    inside.set_step(point_t{0, 0}, krestik);
    inside.set_step(point_t{7, -7}, nolik);
    inside.set_size(15);
    EXPECT_EQ(inside.get_step(7, -7), nolik);
    EXPECT_EQ(inside.steps.size(), 2u);
    inside.set_size(0);
    EXPECT_FALSE(inside.is_bounded());
    inside.set_step(point_t{40, 40}, krestik);
    EXPECT_EQ(inside.get_step(40, 40), krestik);
    EXPECT_EQ(inside.get_step(7, -7), nolik);
}

TEST(BoundedBoardTest, ClearAndSetStepsKeepTheSize) {
    field_t board;
    board.set_size(15);
    board.set_step(point_t{0, 0}, krestik);
    board.clear();
    EXPECT_EQ(board.size(), 15);
    EXPECT_TRUE(board.steps.empty());
    // A list with a stone beyond the edge leaves the ones before it.
    const std::vector<step_t> list{{0, 0, krestik}, {1, 0, nolik}, {9, 0, krestik}, {2, 0, nolik}};
    EXPECT_THROW(board.set_steps(list), e_exception);
    EXPECT_EQ(board.steps.size(), 2u);
    EXPECT_EQ(board.size(), 15);

    // A copy is a board of the same size.
    const field_t copy = board;
    EXPECT_EQ(copy.size(), 15);
    EXPECT_FALSE(copy.on_board(point_t{8, 8}));
}

TEST(BoundedBoardTest, TheUnboundedBoardsPlayingAreaIsTheWholeGrid) {
    const field_t board;
    EXPECT_EQ(board.playing_area(), (rect{INT_MIN, INT_MIN, INT_MAX, INT_MAX}));
    EXPECT_TRUE(board.on_board(point_t{-2000000, 2000000}));
    EXPECT_FALSE(board.full());
}

// A 5 x 5 board filled without a five: rows from y = -2 down to 2, the
// cross on (0, 0) in the middle.
const char* const full_rows[] = {"XXOOX", "XXOOX", "OOXXO", "XXOOX", "OOXXO"};

TEST(BoundedBoardTest, AFullBoardWithoutFiveEndsTheGameAsADraw) {
    std::vector<point_t> crosses, naughts;
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            const point_t p{x - 2, y - 2};
            if (p == point_t{0, 0}) continue;
            (full_rows[y][x] == 'X' ? crosses : naughts).push_back(p);
        }
    }
    ASSERT_EQ(crosses.size(), 12u);  // and the opening stone
    ASSERT_EQ(naughts.size(), 12u);

    game_t game;
    game.board->set_size(5);
    auto cross = std::make_shared<testing::scripted_player>(crosses, true, nullptr);
    auto naught = std::make_shared<testing::scripted_player>(naughts, true, nullptr);
    game.seat(cross, naught);
    game.new_game();

    EXPECT_TRUE(game.board->full());
    EXPECT_FALSE(game.check_win());
    EXPECT_TRUE(game.is_drawn());
    EXPECT_FALSE(game.is_running());
    // The last stone was the cross's; the naught was not asked again.
    EXPECT_EQ(naught->asked, 12);
    EXPECT_EQ(cross->asked, 12);
}

}  // namespace
}  // namespace Vornak

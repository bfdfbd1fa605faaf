// The pieces the computer player's search is built from, each checked
// against the plain thing it replaces: the board copy against field_t, the
// compiled back-win tests against compare_tree, the candidate ring against
// a sorted list.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <span>
#include <vector>

#include "model/field.h"
#include "player/board/line_code.h"
#include "player/classic/backtree.h"
#include "player/classic/backwin_tests.h"
#include "player/classic/candidate_ring.h"
#include "player/classic/read_records.h"
#include "player/classic/ring.h"
#include "player/classic/search_board.h"
#include "tests/support/game_record.h"
#include "tests/support/reference_search.h"
#include "tests/support/search_engines.h"

namespace Vornak {
namespace {

// `count` stones of random sides on random cells of a square of `size`
// cells whose corner is (x0, y0).
field_t random_board(std::mt19937& random, int count, int size, int x0 = 0, int y0 = 0) {
    field_t board;
    std::uniform_int_distribution<int> cell(0, size - 1);
    std::uniform_int_distribution<int> side(1, 2);
    while (static_cast<int>(board.steps.size()) < count) {
        const point_t p{x0 + cell(random), y0 + cell(random)};
        if (board.get_step(p) == empty) board.set_step(p, static_cast<Step>(side(random)));
    }
    return board;
}

// Every cell of the board's box widened by `around`, both sides, every
// level: the compiled tests answer as the tree does. Returns the number of
// fits, so that callers can see the positive answers were tried too.
int expect_same_answers(const backtree_t& tree, const field_t& board, int around) {
    int fitting = 0;
    backwin_tests_t tests;
    tests.sync(tree);
    EXPECT_EQ(tests.level_count(), tree.level_count());
    search_board_t copy;
    copy.load(board, around + search_board_t::radius + 1, 4);
    const rectT<int>& b = board.bounds;
    for (std::size_t level = 0; level < tree.level_count(); ++level) {
        for (Step side : {krestik, nolik}) {
            for (std::int64_t y = std::int64_t{b.y1} - around; y <= std::int64_t{b.y2} + around; ++y) {
                for (std::int64_t x = std::int64_t{b.x1} - around; x <= std::int64_t{b.x2} + around; ++x) {
                    if (x < std::numeric_limits<int>::min() || x > std::numeric_limits<int>::max()) continue;
                    const point_t p{static_cast<int>(x), static_cast<int>(y)};
                    const bool expected = tree.match(level, side, board, p) != -1;
                    fitting += expected;
                    EXPECT_EQ(tests.fits(level, side, copy, copy.index(x, y), p), expected)
                        << "level " << level << " side " << side << " at " << x << "," << y;
                }
            }
        }
    }
    return fitting;
}

TEST(BackwinTests, TwoLevelTreeOnRandomBoards) {
    std::mt19937 random(7);
    int fitting = 0;
    for (int round = 0; round < 40; ++round) {
        fitting += expect_same_answers(game_tree(), random_board(random, 10 + round, 12), 3);
    }
    EXPECT_GT(fitting, 50);
}

// A level of hand-made templates, bulk-built as the back-win tree is.
backtree_t tree_of(const std::vector<std::vector<step_t>>& templates) {
    backtree_t tree;
    tree.levels.resize(1);
    for (std::size_t i = 0; i < templates.size(); ++i) {
        std::vector<step_t> t = templates[i];
        std::sort(t.begin(), t.end());
        tree.levels[0].tree.add_template(t, static_cast<int>(i));
    }
    tree.levels[0].tree.optimize();
    return tree;
}

TEST(BackwinTests, OtherShapesOfTemplates) {
    const std::vector<std::vector<std::vector<step_t>>> levels = {
        // Pairs that do not join every condition with every other one.
        {{{0, 0, empty}, {1, 0, krestik}, {0, 1, krestik}},
         {{0, 0, empty}, {2, 0, krestik}, {0, 2, nolik}},
         {{0, 0, empty}, {-1, -1, krestik}}},
        // Three directions at once, and a template that is the origin only.
        {{{0, 0, empty}, {1, 0, krestik}, {0, 1, krestik}, {1, 1, krestik}}},
        {{{0, 0, empty}}},
        // A cell off the four lines, a cell beyond the line codes, no
        // origin at all: the tree itself is walked.
        {{{0, 0, empty}, {1, 2, krestik}}},
        {{{0, 0, empty}, {5, 0, krestik}, {1, 0, krestik}}},
        {{{1, 0, krestik}, {2, 0, nolik}}},
        // Contents no board holds, and a cell asked for twice.
        {{{0, 0, empty}, {1, 0, undefined}}, {{0, 0, empty}, {1, 0, krestik}, {1, 0, nolik}}, {{0, 0, empty}, {0, 1, nolik}}},
    };
    std::mt19937 random(11);
    for (const auto& templates : levels) {
        const backtree_t tree = tree_of(templates);
        int fitting = 0;
        for (int round = 0; round < 10; ++round) {
            fitting += expect_same_answers(tree, random_board(random, 6 + 2 * round, 7), 6);
        }
        EXPECT_GT(fitting, 0);
    }
}

TEST(BackwinTests, OffsetsAtTheLimitsOfTheGrid) {
    // A tree built in code may hold offsets no stored file is allowed to:
    // compiling them must not overflow while it sorts cells into lines.
    constexpr int lowest = std::numeric_limits<int>::min();
    constexpr int highest = std::numeric_limits<int>::max();
    const backtree_t tree = tree_of({{{0, 0, empty}, {1, lowest, krestik}},
                                     {{0, 0, empty}, {lowest, 1, krestik}},
                                     {{0, 0, empty}, {highest, lowest, krestik}},
                                     {{0, 0, empty}, {lowest, lowest, nolik}},
                                     {{0, 0, empty}, {1, 0, krestik}}});
    std::mt19937 random(5);
    // The lowest offsets can never be on the board; a plain template beside
    // them still answers, so the test sees the level at work.
    EXPECT_GT(expect_same_answers(tree, random_board(random, 8, 6), 3), 0);
}

TEST(BackwinTests, LevelWithoutRootNeverFits) {
    // Level 0 has no root; level 1 is the game's level 0, which does fit.
    backtree_t tree;
    tree.levels.resize(2);
    tree.levels[1] = game_tree().levels[0];
    backtree_t rootless_only;
    rootless_only.levels.resize(1);
    // A cross four with both ends open, among naughts.
    const field_t board = board_of({{0, 0, krestik}, {0, 1, nolik}, {1, 0, krestik}, {2, 2, nolik}, {2, 0, krestik},
                                    {4, 3, nolik}, {3, 0, krestik}, {1, 4, nolik}});
    EXPECT_EQ(expect_same_answers(rootless_only, board, 2), 0);
    EXPECT_GT(expect_same_answers(tree, board, 2), 0);
}

TEST(BackwinTests, StonesAtTheEdgesOfTheGrid) {
    constexpr int high = std::numeric_limits<int>::max();
    constexpr int low = -std::numeric_limits<int>::max();
    // Fours and threes whose gaps lie on the last cells of the grid.
    for (const int edge : {high, low}) {
        const int in = edge == high ? -1 : 1;
        field_t board;
        for (int k = 1; k <= 4; ++k) board.set_step(point_t{edge + in * k, edge}, krestik);
        for (int k = 1; k <= 3; ++k) board.set_step(point_t{edge, edge + in * (k + 1)}, nolik);
        board.set_step(point_t{edge + 2 * in, edge + 2 * in}, nolik);
        EXPECT_GT(expect_same_answers(game_tree(), board, 3), 2);
    }
}

TEST(BackwinTests, RebuiltTreeIsNoticed) {
    backtree_t tree;
    tree.build(1);
    backwin_tests_t tests;
    tests.sync(tree);
    EXPECT_EQ(tests.level_count(), 1u);
    tree.levels.clear();
    tests.sync(tree);
    EXPECT_EQ(tests.level_count(), 0u);
    tree.build(1);
    tests.sync(tree);
    EXPECT_EQ(tests.level_count(), 1u);
    field_t board;
    for (int x = 1; x <= 4; ++x) board.set_step(point_t{x, 0}, krestik);
    search_board_t copy;
    copy.load(board, 6, 2);
    EXPECT_TRUE(tests.fits(0, krestik, copy, copy.index(0, 0), point_t{0, 0}));
}

// Line codes from scratch: the four cells on each side, base 3.
int code_of(const search_board_t& board, int d, point_t p) {
    int code = 0;
    int weight = 1;
    for (int k = -search_board_t::radius; k <= search_board_t::radius; ++k) {
        if (k == 0) continue;
        const point_t dir = line_directions[d];
        code += board.get_step(point_t{p.x + k * dir.x, p.y + k * dir.y}) * weight;
        weight *= 3;
    }
    return code;
}

TEST(SearchBoard, PlaceAndTakeBackKeepCellsCodesAndBounds) {
    std::mt19937 random(9);
    const field_t board = random_board(random, 20, 9);
    search_board_t copy;
    copy.load(board, 12, 8);
    auto check = [&](const field_t& expected) {
        ASSERT_EQ(copy.bounds, expected.bounds);
        for (int y = -6; y <= 14; ++y) {
            for (int x = -6; x <= 14; ++x) {
                const point_t p{x, y};
                ASSERT_EQ(copy.get_step(p), expected.get_step(p));
                for (int d = 0; d < 4; ++d) {
                    ASSERT_EQ(copy.codes(copy.index(x, y))[d], code_of(copy, d, p));
                }
            }
        }
    };
    check(board);
    field_t mirror = board;
    std::vector<rectT<int>> saved;
    const std::vector<point_t> moves = {{-1, -1}, {9, 4}, {4, 10}, {-2, 9}};
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (mirror.get_step(moves[i]) != empty) continue;
        const Step side = i % 2 ? nolik : krestik;
        saved.push_back(copy.bounds);
        copy.set_step(moves[i], side);
        mirror.set_step(moves[i], side);
        check(mirror);
    }
    while (!saved.empty()) {
        copy.undo_step(saved.back());
        mirror.undo_step(saved.back());
        saved.pop_back();
        check(mirror);
    }
    check(board);
}

TEST(CandidateRing, SameOrderAsTheSortedList) {
    reference_search_t plain(game_tree());
    std::mt19937 random(13);
    std::vector<point_t> expected;
    std::vector<point_t> list;
    std::vector<std::uint32_t> counts;
    for (int round = 0; round < 30; ++round) {
        const int size = 4 + round % 9;
        const field_t board = random_board(random, 1 + round * 3 % (size * size - 1), size, -round, round / 2);
        search_board_t copy;
        copy.load(board, 4, 2);
        for (const rectT<int>& r : {widened(board.bounds), board.bounds}) {
            plain.candidates(board, r, expected);
            const candidate_ring_t ring(r);
            ring.fill(copy, list, counts);
            ASSERT_EQ(list, expected);
            point_t first{99, 99};
            ASSERT_EQ(ring.first(copy, first), !expected.empty());
            if (!expected.empty()) {
                ASSERT_EQ(first, expected.front());
            }
            for (std::size_t i = 1; i < expected.size(); ++i) {
                ASSERT_TRUE(ring.before(expected[i - 1], expected[i]));
            }
        }
    }
}

// Random boards, open and walled in, and random runs of stones placed and
// taken back with threat tracking on: after every step the board equals
// its recomputation from the cells (codes, threat words, answers and both
// sides' fit and near sets), and the tracked sets never miss a cell where
// a template fits, nor one where a single stone makes one fit.
TEST(SearchBoard, TrackingMatchesItsRecomputationAfterEveryStep) {
    const backtree_t& tree = game_tree();
    backwin_tests_t tests;
    tests.sync(tree);
    std::mt19937 random(17);
    constexpr int depth = 8;
    int steps = 0;
    int fits_seen = 0;
    for (int round = 0; round < 12; ++round) {
        const int size = 5 + round % 4;
        const field_t board = random_board(random, 4 + round % 9, size);
        // Every third board is walled in a cell or two beyond its stones.
        const rectT<int> playable =
            round % 3 == 2 ? rectT<int>(-1 - round % 2, -1, size, size + round % 2) : search_board_t::whole_grid;
        search_board_t copy;
        copy.load(board, depth + 2 + search_board_t::radius + 1, depth + 2, playable);
        const threat_tables_t* threats = tests.threats(copy.has_blocked());
        ASSERT_NE(threats, nullptr);
        copy.track(*threats);
        ASSERT_TRUE(copy.consistent());
        std::vector<rectT<int>> saved;
        std::uniform_int_distribution<int> near(-2, size + 1);
        for (int step = 0; step < 30; ++step, ++steps) {
            if (!saved.empty() && (saved.size() == static_cast<std::size_t>(depth) || random() % 3 == 0)) {
                copy.undo_step(saved.back());
                saved.pop_back();
            } else {
                const point_t p{near(random), near(random)};
                if (!copy.playable(p.x, p.y) || copy.get_step(p) != empty) continue;
                saved.push_back(copy.bounds);
                copy.set_step(p, random() % 2 ? krestik : nolik);
            }
            ASSERT_TRUE(copy.consistent()) << "round " << round << " step " << step;
            for (const Step side : {krestik, nolik}) {
                const auto fit = copy.fit_cells(side);
                const auto close = copy.near_cells(side);
                const auto has = [](std::span<const int> set, int i) {
                    return std::find(set.begin(), set.end(), i) != set.end();
                };
                for (int y = -3; y <= size + 2; ++y) {
                    for (int x = -3; x <= size + 2; ++x) {
                        if (!copy.playable(x, y)) continue;
                        const int i = copy.index(x, y);
                        if (copy.at(i) != empty) continue;
                        for (std::size_t level = 0; level < tests.level_count(); ++level) {
                            if (!tests.fits(level, side, copy, i, point_t{x, y})) continue;
                            ++fits_seen;
                            ASSERT_TRUE(has(fit, i)) << "a fit at " << x << "," << y << " missed";
                        }
                        if (has(close, i)) continue;
                        // Not near: no single stone of the side makes a fit here.
                        for (int d = 0; d < line_code::lines; ++d) {
                            for (int k = -search_board_t::radius; k <= search_board_t::radius; ++k) {
                                const point_t q{x + k * line_directions[d].x, y + k * line_directions[d].y};
                                if (k == 0 || !copy.playable(q.x, q.y) || copy.get_step(q) != empty) continue;
                                const placed_stone_t stone(copy, q, side);
                                for (std::size_t level = 0; level < tests.level_count(); ++level) {
                                    ASSERT_FALSE(tests.fits(level, side, copy, i, point_t{x, y}))
                                        << "a stone on " << q.x << "," << q.y << " makes a fit at " << x << "," << y;
                                }
                            }
                        }
                    }
                }
            }
        }
        while (!saved.empty()) {
            copy.undo_step(saved.back());
            saved.pop_back();
        }
        ASSERT_TRUE(copy.consistent());
    }
    EXPECT_GT(steps, 200);
    EXPECT_GT(fits_seen, 0);
}

// The read records: a block read since a record opened is seen, others
// are not, and nested records each see what was read since they opened.
TEST(ReadRecords, BlocksReadSinceARecordOpened) {
    read_records_t records;
    constexpr int width = 20;
    records.reset(width, 12);
    const auto cell = [](int x, int y) { return y * width + x; };
    // Nothing is noted while no record is open.
    records.note(cell(1, 1));
    const std::uint32_t outer = records.open();
    EXPECT_FALSE(records.read_since(cell(1, 1), outer));
    records.note(cell(5, 1));
    const std::uint32_t inner = records.open();
    records.note_around(cell(10, 6), 1);
    records.close();
    struct case_t {
        int x, y;
        bool since_outer, since_inner;
    };
    const std::vector<case_t> cases = {
        {5, 1, true, false},    // its block, read before the inner record
        {6, 2, true, false},    // same block of 4 x 4
        {9, 5, true, true},     // around (10, 6), in the block of (8..11, 4..7)
        {12, 8, false, false},  // beyond the reach of 1
        {1, 1, false, false},   // noted before any record
    };
    for (const case_t& c : cases) {
        EXPECT_EQ(records.read_since(cell(c.x, c.y), outer), c.since_outer) << c.x << "," << c.y;
        EXPECT_EQ(records.read_since(cell(c.x, c.y), inner), c.since_inner) << c.x << "," << c.y;
    }
    // An area is noted by its blocks, while the outer record is still open.
    records.note_area(8, 16, 11, 19);
    EXPECT_TRUE(records.read_since(cell(19, 11), inner));
    records.close();
}

}  // namespace
}  // namespace Vornak

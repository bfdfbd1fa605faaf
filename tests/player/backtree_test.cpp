/*
 * Checks how the tree of back-win patterns is built, pruned and matched. A record is a sorted list
 * of cells relative to the move cell (0, 0), each with the content it asks for; level 0 holds
 * fives with one gap, and level 1 comes from combining pairs of those and pruning the result. Each
 * level also has a compare tree that finds a fitting record on a board. Tests that prune or
 * rebuild work on levels and trees of their own and take the one from game_tree() as the
 * reference.
 */
#include "player/classic/backtree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <utility>
#include <span>
#include <vector>

#include "model/exceptions.h"
#include "model/field.h"
#include "player/board/line_code.h"
#include "tests/support/search_engines.h"

namespace Vornak {
namespace {

// Counts the cells that ask for this content; empty is a content like the two stones.
int count_side(const std::vector<step_t>& steps, Step side) {
    return static_cast<int>(std::count_if(steps.begin(), steps.end(),
                                          [side](const step_t& s) { return s.side == side; }));
}

// Compares two trees by value, node by node, with children in order. Two null nodes are equal, a
// null and a real one are not. Separately built trees share no nodes, so comparing pointers would
// tell nothing.
bool same_shape(const compare_tree::node_ptr& a, const compare_tree::node_ptr& b) {
    if (!a || !b) return !a && !b;
    if (a->steps != b->steps || a->template_number != b->template_number) return false;
    if (a->child.size() != b->child.size()) return false;
    for (std::size_t i = 0; i < a->child.size(); ++i) {
        if (!same_shape(a->child[i], b->child[i])) return false;
    }
    return true;
}

TEST(BacktreeLevelZero, TwentyGapLinesInRecordOrder) {
    const backwins_t& level = game_tree().levels[0];
    // Four directions with five places for the gap each.
    ASSERT_EQ(level.records.size(), 20u);
    // Template 0: the rising diagonal with its gap on the cell of largest
    // coordinates.
    EXPECT_EQ(level.records[0].steps, (std::vector<step_t>{{-4, -4, krestik},
                                                            {-3, -3, krestik},
                                                            {-2, -2, krestik},
                                                            {-1, -1, krestik},
                                                            {0, 0, empty}}));
    // Direction number and the gap's place along the line (0..4) of every
    // template number, in order.
    struct gap_t {
        // Index into the directions table below.
        int direction;
        int gap;
    };
    // Records are ordered by their first cell, x before y: {2, 4} starts at (-4, -4), {0, 4} at
    // (-4, 0), {3, 4} at (-4, 4). The last four all start with the gap at (0, 0), so their second
    // cells decide: (0, 1), (1, -1), (1, 0), (1, 1).
    const std::vector<gap_t> expected = {
        {2, 4}, {0, 4}, {3, 4}, {2, 3}, {0, 3}, {3, 3}, {2, 2}, {0, 2}, {3, 2}, {2, 1},
        {0, 1}, {3, 1}, {1, 4}, {1, 3}, {1, 2}, {1, 1}, {1, 0}, {3, 0}, {0, 0}, {2, 0},
    };
    static constexpr point_t directions[] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const backwin_t& r = level.records[i];
        const point_t d = directions[expected[i].direction];
        std::vector<step_t> line;
        for (int k = 0; k < 5; ++k) {
            // Distance from the gap, which puts the gap on (0, 0). With gap 1 the five cells lie
            // at -1, 0, 1, 2, 3.
            const int along = k - expected[i].gap;
            line.push_back(step_t{along * d.x, along * d.y, along == 0 ? empty : krestik});
        }
        std::sort(line.begin(), line.end());
        EXPECT_EQ(r.steps, line) << "template " << i;
        // At level 0, index_a holds the direction; at level 1 it is the number of a parent record.
        EXPECT_EQ(r.index_a, expected[i].direction) << "template " << i;
        EXPECT_EQ(r.level_a, 0);
        EXPECT_EQ(r.level_b, 0);
        EXPECT_EQ(r.index_b, 0);
        // The tree answers the record's own number for its own pattern.
        field_t board;
        // Stones alone are set, as the gap has to stay empty. The shift by 10 is the one given to
        // the placement below.
        for (const step_t& s : r.steps) {
            if (s.side == krestik) board.set_step(point_t{s.x + 10, s.y + 10}, krestik);
        }
        EXPECT_EQ(level.tree.match(board, placement_t::identity(10, 10), false),
                  static_cast<int>(i));
    }
}

TEST(BacktreeLevelOne, RecordCountsByStones) {
    const backtree_t& tree = game_tree();
    ASSERT_EQ(tree.level_count(), 2u);
    const backwins_t& level = tree.levels[1];
    ASSERT_EQ(level.records.size(), 2440u);
    int six = 0, four = 0, three = 0;
    for (const backwin_t& r : level.records) {
        // The move cell and two more.
        EXPECT_EQ(count_side(r.steps, empty), 3);
        EXPECT_EQ(count_side(r.steps, nolik), 0);
        const int stones = count_side(r.steps, krestik);
        six += stones == 6;
        four += stones == 4;
        three += stones == 3;
        // The binary search in the next check relies on this order.
        EXPECT_TRUE(std::is_sorted(r.steps.begin(), r.steps.end()));
        // Patterns are written around the move, so the cell to be played belongs to the record and
        // is empty.
        EXPECT_TRUE(std::binary_search(r.steps.begin(), r.steps.end(), step_t{0, 0, empty}));
        // Nothing faster is hidden in a record.
        EXPECT_FALSE(tree_fits_record(tree.levels[0].tree, r.steps));
    }
    EXPECT_EQ(six, 2412);
    EXPECT_EQ(four, 12);
    EXPECT_EQ(three, 16);
    // Same order as at level 0; the number a match returns depends on it.
    EXPECT_TRUE(std::is_sorted(level.records.begin(), level.records.end(),
                               [](const backwin_t& a, const backwin_t& b) {
                                   return record_before(a.steps, b.steps);
                               }));
}

TEST(BacktreeLevelOne, OpenThreeSurvivesBothPrunings) {
    const backtree_t& tree = game_tree();
    // Playing (0, 0) makes four in a row from 0 to 3 with both -1 and 4 free, so one answer cannot
    // stop both fives. It combines the lines -1..3 and 0..4.
    const std::vector<step_t> open_three = {{-1, 0, empty}, {0, 0, empty},  {1, 0, krestik},
                                            {2, 0, krestik}, {3, 0, krestik}, {4, 0, empty}};
    const auto& records = tree.levels[1].records;
    auto it = std::find_if(records.begin(), records.end(),
                           [&](const backwin_t& r) { return r.steps == open_three; });
    ASSERT_NE(it, records.end());
    // Both parents are horizontal lines of level 0.
    EXPECT_EQ(it->level_a, 0);
    EXPECT_EQ(it->level_b, 0);
    // Two steps: the level 1 record names its parent by number, and the parent's index_a is its
    // direction, 0 for (1, 0).
    EXPECT_EQ(tree.levels[0].records[it->index_a].index_a, 0);
    EXPECT_EQ(tree.levels[0].records[it->index_b].index_a, 0);

    // On a board: the three plus the empty cells, tested at the move cell.
    field_t board;
    for (int x = 1; x <= 3; ++x) board.set_step(point_t{x, 0}, krestik);
    // match returns the record's number, or -1 when nothing fits.
    EXPECT_NE(tree.match(1, krestik, board, point_t{0, 0}), -1);
    // Blocked on the far end, it is no back-win any more.
    board.set_step(point_t{4, 0}, nolik);
    // The record asks for (4, 0) to be empty, and no other level 1 record may fit in its place.
    EXPECT_EQ(tree.match(1, krestik, board, point_t{0, 0}), -1);
}

TEST(BacktreePrune, CoveredRecordsGoAndOrderStays) {
    const backtree_t& tree = game_tree();
    backwins_t level;
    // A four with its fifth cell empty (a level-0 back-win away from the
    // move cell), between two records that hold none.
    level.records = {
        backwin_t{{{-1, 0, empty}, {0, 0, empty}, {1, 0, krestik}, {2, 0, krestik}, {3, 0, krestik},
                   {4, 0, empty}}},
        backwin_t{{{0, 0, empty}, {0, 1, krestik}, {0, 2, krestik}, {0, 3, krestik}, {0, 4, krestik},
                   {0, 5, empty}}},
        backwin_t{{{0, 0, empty}, {1, 1, krestik}, {2, 2, krestik}, {3, 3, krestik}, {5, 5, empty}}},
    };
    // Copied before pruning, which changes the list they are in.
    const auto first = level.records[0];
    const auto third = level.records[2];
    // The span holds level 0 alone, so records are tested against the finished fives and not
    // against each other.
    level.prune_covered(std::span<const backwins_t>(tree.levels.data(), 1));
    ASSERT_EQ(level.records.size(), 2u);
    EXPECT_EQ(level.records[0], first);
    EXPECT_EQ(level.records[1], third);
}

// Both ways of pruning subsumed records.
using prune_t = void (backwins_t::*)();
// Pointers to members let one test body run both ways on the same input.
const std::vector<std::pair<const char*, prune_t>> prunings = {
    {"direct", &backwins_t::prune_subsumed},
    {"by trees", &backwins_t::prune_subsumed_by_trees},
};

TEST(BacktreePrune, SubsumedRecordsGoEarlierCoverersWin) {
  for (const auto& [name, prune] : prunings) {
    SCOPED_TRACE(name);
    backwins_t level;
    const backwin_t small{{{0, 0, empty}, {1, 0, empty}, {2, 0, krestik}}};
    // The same shape moved by (-1, 0): the later one goes.
    const backwin_t moved{{{-1, 0, empty}, {0, 0, empty}, {1, 0, krestik}}};
    // Contains `small` moved by (0, 3), with more around it.
    const backwin_t bigger{{{0, 0, empty}, {0, 3, empty}, {1, 3, empty}, {2, 3, krestik},
                            {3, 3, empty}}};
    // Same cells as `small`, other content: stays.
    const backwin_t other{{{0, 0, empty}, {1, 0, empty}, {2, 0, nolik}}};
    // The order matters. `moved` comes first and covers `small`, which is itself shifted by (1,
    // 0). `bigger` goes even though `small` is dropped, because `moved` shifted by (1, 3) gives
    // its cells (0, 3), (1, 3) and (2, 3).
    level.records = {moved, small, bigger, other};
    (level.*prune)();
    ASSERT_EQ(level.records.size(), 2u);
    EXPECT_EQ(level.records[0], moved);
    EXPECT_EQ(level.records[1], other);
  }
}

TEST(BacktreePrune, BothWaysAgreeOnTheLevelOneCandidates) {
    // The records of level 1 as the build has them before this pruning.
    const backtree_t& tree = game_tree();
    const backwins_t& first = tree.levels[0];
    backwins_t direct;
    for (std::size_t ia = 0; ia < first.records.size(); ++ia) {
        for (std::size_t ib = 0; ib < first.records.size(); ++ib) {
            // Every ordered pair of different level 0 records: 20 * 19 = 380 calls.
            if (ib != ia) direct.combine(first.records[ia], first.records[ib], 0, static_cast<int>(ia), 0, static_cast<int>(ib));
        }
    }
    direct.prune_covered(std::span<const backwins_t>(tree.levels.data(), 1));
#if defined(__SANITIZE_ADDRESS__)
    // The trees are slow under the sanitizers: compare on the first part.
    direct.records.resize(direct.records.size() / 4);
#endif
    // Copied before either pruning runs, so both start from the same candidates.
    backwins_t by_trees = direct;
    const std::size_t candidates = direct.records.size();
    direct.prune_subsumed();
    by_trees.prune_subsumed_by_trees();
#if !defined(__SANITIZE_ADDRESS__)
    // Holds for the full list of candidates alone, hence not for the shortened one.
    EXPECT_EQ(direct.records.size(), 2440u);
#endif
    // Without this, two prunings that remove nothing would agree and pass.
    EXPECT_LT(direct.records.size(), candidates);
    // Compares the order too, as records are numbered by their place.
    EXPECT_EQ(direct.records, by_trees.records);
}

TEST(BacktreePrune, OddRecordsGoThroughTrees) {
    // A cell asked for twice, and a content no board has: the direct way
    // does not apply, the result is that of the trees.
    const std::vector<backwin_t> records = {
        backwin_t{{{0, 0, empty}, {1, 0, krestik}}},
        backwin_t{{{0, 0, empty}, {0, 0, krestik}, {1, 0, krestik}, {2, 0, krestik}}},
        backwin_t{{{0, 0, empty}, {2, 0, undefined}, {5, 0, empty}, {6, 0, krestik}}},
        backwin_t{{{0, 0, empty}, {1, 0, nolik}}},
    };
    // The second record holds the first one in place, and the third holds it shifted by (5, 0):
    // empty at (5, 0), a cross at (6, 0).
    backwins_t direct;
    direct.records = records;
    backwins_t by_trees = direct;
    direct.prune_subsumed();
    by_trees.prune_subsumed_by_trees();
    EXPECT_EQ(direct.records, by_trees.records);
    EXPECT_LT(direct.records.size(), records.size());
}

TEST(BacktreeMatch, SidesAreSwappedForNolik) {
    const backtree_t& tree = game_tree();
    field_t board;
    // Records are written for krestik, so for nolik the two sides have to change roles in the
    // match. Each side gets its own four here, and a match that ignored the side would find the
    // other's.
    for (int x = 1; x <= 4; ++x) board.set_step(point_t{x, 0}, nolik);
    for (int y = 1; y <= 4; ++y) board.set_step(point_t{0, y}, krestik);
    // A naught row and a cross column, each completed at its own end.
    EXPECT_NE(tree.match(0, nolik, board, point_t{5, 0}), -1);
    EXPECT_NE(tree.match(0, krestik, board, point_t{0, 5}), -1);
    EXPECT_EQ(tree.match(0, krestik, board, point_t{5, 0}), -1);
    EXPECT_EQ(tree.match(0, nolik, board, point_t{0, 5}), -1);
    // No four runs towards (5, 5).
    EXPECT_EQ(tree.match(0, nolik, board, point_t{5, 5}), -1);
}

TEST(BacktreeBuild, SecondBuildIsIdentical) {
    backtree_t again;
    // A separate tree with as many levels as game_tree() was built with, to be compared level by
    // level.
    again.build(game_tree_levels);
    const backtree_t& first = game_tree();
    ASSERT_EQ(again.level_count(), first.level_count());
    for (std::size_t k = 0; k < first.level_count(); ++k) {
        EXPECT_EQ(again.levels[k].records, first.levels[k].records) << "level " << k;
        EXPECT_TRUE(same_shape(again.levels[k].tree.root, first.levels[k].tree.root)) << "level " << k;
        EXPECT_EQ(again.levels[k].tree.bbox, first.levels[k].tree.bbox);
    }
    // Building again in place replaces the levels.
    again.build(1);
    EXPECT_EQ(again.level_count(), 1u);
    EXPECT_EQ(again.levels[0].records, first.levels[0].records);
}

TEST(BacktreeBuild, ZeroLevelsIsRefusedAndChangesNothing) {
    backtree_t tree;
    tree.build(1);
    // The refusal has to come before the old levels are dropped: the one level with its 20 records
    // is still there afterwards.
    EXPECT_THROW(tree.build(0), e_exception);
    EXPECT_EQ(tree.level_count(), 1u);
    EXPECT_EQ(tree.levels[0].records.size(), 20u);
}

TEST(BacktreeInstance, ProcessWideAndStartsEmpty) {
    EXPECT_EQ(&the_backtree(), &the_backtree());
    // Holds while nothing that ran earlier in this process has built this instance, so tests
    // should build trees of their own.
    EXPECT_EQ(the_backtree().level_count(), 0u);
}

// What the built tree holds, as backtree.h states it next to the bounds of
// a stored tree: nodes, templates, conditions, the longest path and the
// most patterns (what templates ask on one line) per line and level.
TEST(BacktreeBuild, BuiltTreeHasTheCountsItsHeaderStates) {
    // Nodes, templates and conditions add up over the levels; the other two are maxima.
    struct counts_t {
        std::size_t nodes = 0, templates = 0, conditions = 0, longest_path = 0, most_patterns = 0;
    } counts;
    // A std::function, because the lambda calls itself by name. `path` holds the conditions from
    // the root down to the current node, and `patterns` has one set per line.
    const std::function<void(const compare_tree::node_t&, std::vector<step_t>&, std::array<std::set<std::pair<std::uint32_t, std::uint32_t>>, 4>&)>
        walk = [&](const compare_tree::node_t& node, std::vector<step_t>& path, auto& patterns) {
            ++counts.nodes;
            counts.conditions += node.steps.size();
            path.insert(path.end(), node.steps.begin(), node.steps.end());
            // A pattern ends at a leaf that carries a template number; -1 means none.
            if (node.child.empty() && node.template_number != -1) {
                ++counts.templates;
                counts.longest_path = std::max(counts.longest_path, path.size());
                // Two bits per cell of a line: `care` marks the cells asked about, `want` holds
                // their contents. A cell with digit 2 uses bits 4 and 5, so its mask is 0x30.
                std::array<std::uint32_t, 4> care{}, want{};
                for (const step_t& s : path) {
                    int line = 0, digit = 0;
                    // Conditions on cells that have no place on one of the four lines do not enter
                    // a pattern.
                    if (!line_code::place_of(s.x, s.y, line, digit)) continue;
                    care[line] |= 3u << (2 * digit);
                    want[line] |= static_cast<std::uint32_t>(s.side) << (2 * digit);
                }
                for (int line = 0; line < 4; ++line) {
                    // A set, so a pattern that several templates share on this line counts once.
                    // Lines without any condition are left out.
                    if (care[line] != 0) patterns[line].emplace(care[line], want[line]);
                }
            }
            for (const compare_tree::node_ptr& c : node.child) walk(*c, path, patterns);
            // Takes this node's conditions off again, so that its siblings start from the parent's
            // path.
            path.resize(path.size() - node.steps.size());
        };
    for (const backwins_t& level : game_tree().levels) {
        std::vector<step_t> path;
        // New for each level, which makes the maximum one per line and level instead of a sum over
        // levels.
        std::array<std::set<std::pair<std::uint32_t, std::uint32_t>>, 4> patterns;
        ASSERT_TRUE(level.tree.root);
        walk(*level.tree.root, path, patterns);
        for (const auto& line : patterns) counts.most_patterns = std::max(counts.most_patterns, line.size());
    }
    EXPECT_EQ(counts.nodes, 3565u);
    // One template per record: 20 at level 0 and 2440 at level 1.
    EXPECT_EQ(counts.templates, 2460u);
    EXPECT_EQ(counts.conditions, 6743u);
    EXPECT_EQ(counts.longest_path, 9u);
    EXPECT_EQ(counts.most_patterns, 30u);
    // A file of the built tree always reads.
    EXPECT_LE(game_tree().level_count(), stored_tree_bounds::levels);
    EXPECT_LE(counts.nodes, stored_tree_bounds::nodes);
    EXPECT_LE(counts.templates, stored_tree_bounds::templates);
    EXPECT_LE(counts.conditions, stored_tree_bounds::conditions);
    EXPECT_LE(counts.longest_path, stored_tree_bounds::path);
    EXPECT_LE(counts.most_patterns, stored_tree_bounds::patterns_per_line);
}

}  // namespace
}  // namespace Vornak

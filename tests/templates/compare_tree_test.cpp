// Template trees: matching against boards and move lists, the exact shapes
// that optimize, insert and factoring build, and the 32-bit limits.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "model/exceptions.h"
#include "model/field.h"
#include "player/templates/compare_tree.h"
#include "tests/support/game_record.h"
#include "tests/support/template_nodes.h"

namespace Vornak {
namespace {

using node_t = compare_tree::node_t;
using node_ptr = compare_tree::node_ptr;
using steps_t = std::vector<step_t>;

using testing::make_node;

// "{x,y,v x,y,v}=n(child child)"; "=n" only when a number is set.
std::string shape(const node_ptr& n) {
    // Children are printed in stored order, so the same leaves in another order give another
    // string. Sides appear as numbers: 0 empty, 1 cross, 2 naught.
    if (!n) return "null";
    std::string s = "{";
    for (std::size_t i = 0; i < n->steps.size(); ++i) {
        const step_t& e = n->steps[i];
        if (i) s += " ";
        s += std::to_string(e.x) + "," + std::to_string(e.y) + "," + std::to_string(e.side);
    }
    s += "}";
    if (n->template_number != -1) s += "=" + std::to_string(n->template_number);
    if (!n->child.empty()) {
        s += "(";
        for (std::size_t i = 0; i < n->child.size(); ++i) {
            if (i) s += " ";
            s += shape(n->child[i]);
        }
        s += ")";
    }
    return s;
}

// Used as the stones of a board, as a step list and as a template.
const steps_t five_in_row = {{0, 0, krestik}, {1, 0, krestik}, {2, 0, krestik},
                             {3, 0, krestik}, {4, 0, krestik}};

// --- Matching ----------------------------------------------------------------

TEST(CompareTreeMatchTest, TreeWithoutRootAnswersMinusOne) {
    // Both forms of match, on a board and on a list, must cope with a null root, whatever the
    // placement and the swap flag.
    const compare_tree tree;
    const field_t board = board_of({{0, 0, krestik}});
    for (const placement_t& p : {placement_t::identity(0, 0), placement_t::quarter_turn(5, -5)}) {
        EXPECT_EQ(tree.match(board, p, false), -1);
        EXPECT_EQ(tree.match(steps_t{}, p, true), -1);
    }
}

TEST(CompareTreeMatchTest, LeafConditionsAgainstABoard) {
    // These three stones serve all the cases. Any other cell reads as empty, however far away, as
    // the placement at (-400, 900) shows.
    const field_t board = board_of({{0, 0, krestik}, {1, 0, nolik}, {5, 5, krestik}});
    const struct {
        const char* what;
        steps_t conditions;
        // A quarter turn at (x, y) sends the offset (dx, dy) to (x + dy, y - dx). So (5, 0) placed
        // at (0, 5) reads (0, 0), the cross, and (0, 1) placed at (0, 0) reads (1, 0), the naught.
        placement_t at;
        // With swap set, a condition for a cross asks for a naught and the reverse; a condition
        // for an empty cell stays as it is.
        bool swap;
        int expected;
    } cases[] = {
        {"no conditions fits anywhere", {}, placement_t::identity(1000, -1000), false, 7},
        {"cross then naught", {{0, 0, krestik}, {1, 0, nolik}}, placement_t::identity(0, 0), false, 7},
        {"same with swap refused", {{0, 0, krestik}, {1, 0, nolik}}, placement_t::identity(0, 0), true, -1},
        {"mirror in colour with swap", {{0, 0, nolik}, {1, 0, krestik}}, placement_t::identity(0, 0), true, 7},
        {"mirror without swap refused", {{0, 0, nolik}, {1, 0, krestik}}, placement_t::identity(0, 0), false, -1},
        {"empty cells unaffected by swap", {{1, 1, empty}, {0, 0, krestik}}, placement_t::identity(0, 0), false, 7},
        {"empty cell asked, swap", {{1, 1, empty}, {0, 0, nolik}}, placement_t::identity(0, 0), true, 7},
        {"empty fits outside bounds", {{0, 0, empty}, {1, 0, empty}}, placement_t::identity(-400, 900), false, 7},
        {"empty refused on a stone", {{0, 0, empty}}, placement_t::identity(5, 5), false, -1},
        {"offset from origin", {{-5, -5, krestik}, {-4, -5, nolik}}, placement_t::identity(5, 5), false, 7},
        {"quarter turn reads (x, y - k)", {{5, 0, krestik}}, placement_t::quarter_turn(0, 5), false, 7},
        {"quarter turn reads (x + k, y) for (0, k)", {{0, 1, nolik}}, placement_t::quarter_turn(0, 0), false, 7},
    };
    for (const auto& c : cases) {
        compare_tree tree;
        tree.add_template(c.conditions, 7);
        EXPECT_EQ(tree.match(board, c.at, c.swap), c.expected) << c.what;
    }
}

TEST(CompareTreeMatchTest, QuarterTurnLaysAHorizontalTemplateOnAColumn) {
    // Turned at (3, 3), the offsets 0, 1 and 2 along x read (3, 3), (3, 2) and (3, 1), so the
    // column runs from its anchor towards smaller y.
    const field_t column = board_of({{3, 3, krestik}, {3, 2, krestik}, {3, 1, krestik}});
    const field_t row = board_of({{3, 3, krestik}, {4, 3, krestik}, {5, 3, krestik}});
    compare_tree tree;
    tree.add_template({{0, 0, krestik}, {1, 0, krestik}, {2, 0, krestik}}, 0);
    EXPECT_EQ(tree.match(column, placement_t::quarter_turn(3, 3), false), 0);
    EXPECT_EQ(tree.match(column, placement_t::identity(3, 3), false), -1);
    EXPECT_EQ(tree.match(row, placement_t::identity(3, 3), false), 0);
    EXPECT_EQ(tree.match(row, placement_t::quarter_turn(3, 3), false), -1);
}

TEST(CompareTreeMatchTest, AgainstAStepListAnAbsentCellNeverFits) {
    // A list says nothing about the cells it lacks, so an empty cell has to be listed as empty.
    // (-1, 4) and (2, -3) therefore fit, while (1, 0) is refused though no stone is there.
    const steps_t list = {{-1, 4, empty}, {0, 0, krestik}, {0, 1, nolik}, {2, -3, empty}};
    const struct {
        steps_t conditions;
        bool swap;
        int expected;
    } cases[] = {
        {{{0, 0, krestik}, {0, 1, nolik}}, false, 3},
        {{{0, 0, nolik}, {0, 1, krestik}}, true, 3},
        {{{-1, 4, empty}, {2, -3, empty}}, true, 3},
        {{{0, 0, krestik}, {1, 0, empty}}, false, -1},  // (1, 0) not in the list
        {{{5, 5, empty}}, false, -1},
        {{{0, 1, krestik}}, false, -1},
    };
    for (const auto& c : cases) {
        compare_tree tree;
        tree.add_template(c.conditions, 3);
        EXPECT_EQ(tree.match(list, placement_t::identity(0, 0), c.swap), c.expected)
            << shape(tree.root);
    }
}

TEST(CompareTreeMatchTest, AnswersTheFirstFittingLeafDepthFirst) {
    compare_tree tree;
    // Leaves 4 and 1 have no conditions, so the answers reveal the visiting order. With the naught
    // at (1, 0) leaf 9 comes before 4 and 1; without it 4 comes before 1; and 1 is reached only
    // when the cross at (0, 0) is missing.
    tree.root = make_node({}, -1,
                     {make_node({{0, 0, krestik}}, -1, {make_node({{1, 0, nolik}}, 9), make_node({}, 4)}),
                      make_node({}, 1)});
    EXPECT_EQ(tree.match(board_of({{0, 0, krestik}, {1, 0, nolik}}), placement_t{}, false), 9);
    EXPECT_EQ(tree.match(board_of({{0, 0, krestik}}), placement_t{}, false), 4);
    EXPECT_EQ(tree.match(board_of({{0, 0, nolik}}), placement_t{}, false), 1);
}

// --- Building ----------------------------------------------------------------

TEST(CompareTreeBuildTest, CommonStepsFollowsTheMostFrequentConditionTiesInStepOrder) {
    // The condition with the most holders is picked, two at least, and the answer is all that its
    // holders share. In the last case (0, 0) empty and (2, 0) cross count two each and the earlier
    // is picked. Its holders are the first and third children, which share both conditions but not
    // (1, 0).
    const struct {
        const char* what;
        std::vector<steps_t> children;
        steps_t expected;
    } cases[] = {
        {"nothing shared", {{{0, 0, krestik}}, {{1, 0, krestik}}}, {}},
        {"single child", {{{0, 0, krestik}, {1, 0, krestik}}}, {}},
        {"same cell, other content", {{{0, 0, krestik}}, {{0, 0, nolik}}}, {}},
        {"tie goes to the first in step order",
         {{{0, 0, krestik}, {3, 0, krestik}}, {{0, 0, krestik}, {3, 0, krestik}}, {{1, 0, nolik}}, {{1, 0, nolik}}},
         {{0, 0, krestik}, {3, 0, krestik}}},
        {"higher count wins over step order",
         {{{0, 0, krestik}, {2, 0, krestik}}, {{0, 0, krestik}, {2, 0, krestik}}, {{2, 0, krestik}}},
         {{2, 0, krestik}}},
        {"intersection of the holders only",
         {{{0, 0, empty}, {1, 0, krestik}, {2, 0, krestik}}, {{5, 5, nolik}}, {{0, 0, empty}, {2, 0, krestik}}},
         {{0, 0, empty}, {2, 0, krestik}}},
    };
    for (const auto& c : cases) {
        node_t parent;
        // make_node keeps the order it is given, so the cases list their conditions in step order.
        for (const steps_t& s : c.children) parent.child.push_back(make_node(s, 0));
        EXPECT_EQ(parent.common_steps(), c.expected) << c.what;
    }
}

TEST(CompareTreeBuildTest, OptimizeGroupsSharedConditions) {
    // In the last case the cross at (0, 0) has three holders and makes the first group, and the
    // naught at (8, 8) has two and makes the second. Template 3 shares nothing and moves behind
    // them. Inside the first group, 0 and 1 then share (1, 0). Template 5 gives its one condition
    // to its group and stays as "{}=5", which fits wherever the group does.
    const struct {
        const char* what;
        std::vector<steps_t> templates;
        std::string expected;
    } cases[] = {
        {"the grouping example",
         {{{0, 0, empty}, {1, 0, krestik}}, {{0, 0, empty}, {2, 0, krestik}}, {{5, 5, krestik}}},
         "{}({0,0,0}({1,0,1}=0 {2,0,1}=1) {5,5,1}=2)"},
        {"nothing shared stays", {{{0, 0, krestik}}, {{1, 0, krestik}}, {{2, 0, nolik}}},
         "{}({0,0,1}=0 {1,0,1}=1 {2,0,2}=2)"},
        {"single child stays", {{{0, 0, krestik}, {1, 0, krestik}}}, "{}({0,0,1 1,0,1}=0)"},
        {"groups in creation order, then the rest, then deeper",
         {{{0, 0, krestik}, {1, 0, krestik}, {2, 0, krestik}},
          {{0, 0, krestik}, {1, 0, krestik}, {3, 0, krestik}},
          {{0, 0, krestik}, {4, 0, nolik}},
          {{7, 7, nolik}},
          {{8, 8, nolik}, {9, 9, nolik}},
          {{8, 8, nolik}}},
         "{}({0,0,1}({1,0,1}({2,0,1}=0 {3,0,1}=1) {4,0,2}=2) {8,8,2}({9,9,2}=4 {}=5) {7,7,2}=3)"},
    };
    for (const auto& c : cases) {
        compare_tree tree;
        for (std::size_t i = 0; i < c.templates.size(); ++i) {
            tree.add_template(c.templates[i], static_cast<int>(i));
        }
        tree.optimize();
        EXPECT_EQ(shape(tree.root), c.expected) << c.what;
    }
}

TEST(CompareTreeBuildTest, OptimizedTreeAnswersLikeTheFlatOne) {
    // All four ask for an empty origin and the last asks for nothing more, so a fit is due exactly
    // where (x, y) is empty, with swap or without.
    const std::vector<steps_t> templates = {
        {{0, 0, empty}, {1, 0, krestik}, {2, 0, krestik}},
        {{0, 0, empty}, {1, 0, krestik}, {-1, 0, krestik}},
        {{0, 0, empty}, {0, 1, nolik}},
        {{0, 0, empty}},
    };
    compare_tree flat, optimized;
    for (std::size_t i = 0; i < templates.size(); ++i) {
        flat.add_template(templates[i], static_cast<int>(i));
        optimized.add_template(templates[i], static_cast<int>(i));
    }
    optimized.optimize();
    const field_t board = board_of({{0, 0, krestik}, {1, 0, krestik}, {2, 0, krestik},
                                    {0, 2, nolik}, {3, 1, nolik}});
    // The range goes past the stones, which span x 0 to 3 and y 0 to 2, on every side.
    for (int y = -2; y <= 3; ++y) {
        for (int x = -2; x <= 4; ++x) {
            for (bool swap : {false, true}) {
                const placement_t p = placement_t::identity(x, y);
                // Only fit or no fit is compared, because grouping can reorder leaves and so
                // change which fitting number is met first. In the last grouping case above,
                // template 3 ends up behind 4 and 5.
                const bool any_flat = flat.match(board, p, swap) != -1;
                EXPECT_EQ(optimized.match(board, p, swap) != -1, any_flat) << x << "," << y;
            }
        }
    }
}

TEST(CompareTreeBuildTest, InsertSplitsOnSharedConditions) {
    compare_tree::node_ptr root;
    // A null root becomes the leaf itself, with no bare node above it.
    compare_tree::insert({{0, 0, krestik}, {1, 0, krestik}}, root, 0);
    EXPECT_EQ(shape(root), "{0,0,1 1,0,1}=0");
    // The shared condition stays in the node. What is left of the old leaf sinks into a child that
    // takes its number, and the rest of the new template follows it.
    compare_tree::insert({{0, 0, krestik}, {2, 0, krestik}}, root, 1);
    EXPECT_EQ(shape(root), "{0,0,1}({1,0,1}=0 {2,0,1}=1)");
    // Nothing is shared with the root, so the split leaves a node without conditions on top and
    // the old tree whole as its first child.
    compare_tree::insert({{3, 0, krestik}}, root, 2);
    EXPECT_EQ(shape(root), "{}({0,0,1}({1,0,1}=0 {2,0,1}=1) {3,0,1}=2)");
    // Below the root without conditions: into the first child that fits.
    compare_tree::insert({{0, 0, krestik}, {5, 0, nolik}}, root, 3);
    // The new leaf repeats (0, 0), which its parent has tested already: a split trims conditions,
    // but hanging a leaf under a node that fits does not. The repeated test cannot change an
    // answer.
    EXPECT_EQ(shape(root), "{}({0,0,1}({1,0,1}=0 {2,0,1}=1 {0,0,1 5,0,2}=3) {3,0,1}=2)");
}

TEST(CompareTreeBuildTest, ASixthChildTriggersOneFactoringAtThatNodeOnly) {
    // The first child holds two children that optimize would group; a
    // single factoring pass at the root must leave them alone.
    const auto build = [](int leaves) {
        // This child also asks for (0, 1), which the new template lacks, so it cannot take the
        // template in, and the new leaf goes directly under the root.
        std::vector<node_ptr> child = {
            make_node({{0, 0, krestik}, {0, 1, krestik}}, -1,
                 {make_node({{1, 1, krestik}, {2, 2, krestik}}, 0), make_node({{1, 1, krestik}, {3, 3, krestik}}, 1)})};
        for (int i = 0; i < leaves; ++i) child.push_back(make_node({{5 + i, 0, krestik}}, 2 + i));
        return make_node({}, -1, std::move(child));
    };
    // With three leaves the new one is the root's fifth child and nothing is factored. With four
    // it is the sixth: the old first child and the new leaf give up (0, 0) to a common group. That
    // group goes behind the remaining children, whereas optimize() puts its groups in front.
    const struct {
        int leaves;
        std::string expected;
    } cases[] = {
        {3, "{}({0,0,1 0,1,1}({1,1,1 2,2,1}=0 {1,1,1 3,3,1}=1) {5,0,1}=2 {6,0,1}=3 {7,0,1}=4 "
            "{0,0,1 9,9,2}=9)"},
        {4, "{}({5,0,1}=2 {6,0,1}=3 {7,0,1}=4 {8,0,1}=5 "
            "{0,0,1}({0,1,1}({1,1,1 2,2,1}=0 {1,1,1 3,3,1}=1) {9,9,2}=9))"},
    };
    for (const auto& c : cases) {
        node_ptr root = build(c.leaves);
        compare_tree::insert({{0, 0, krestik}, {9, 9, nolik}}, root, 9);
        EXPECT_EQ(shape(root), c.expected) << c.leaves << " leaves before";
    }
}

TEST(CompareTreeBuildTest, ALeafThatGetsChildrenKeepsItsOwnTemplate) {
    compare_tree tree;
    compare_tree::insert({{0, 0, krestik}}, tree.root, 0);
    // The new template contains all the leaf's conditions, so the leaf becomes its parent. Number
    // 0 moves to a child without conditions; otherwise a lone cross at (0, 0) would no longer fit.
    // That child comes first, so a board with both crosses answers 0 as well.
    compare_tree::insert({{0, 0, krestik}, {1, 0, krestik}}, tree.root, 1);
    EXPECT_EQ(shape(tree.root), "{0,0,1}({}=0 {0,0,1 1,0,1}=1)");
    EXPECT_EQ(tree.match(board_of({{0, 0, krestik}}), placement_t{}, false), 0);
    EXPECT_EQ(tree.match(board_of({{0, 0, nolik}}), placement_t{}, false), -1);
}

TEST(CompareTreeBuildTest, TranslationsOfAFiveBuildAChainAndWidenTheBox) {
    compare_tree tree;
    // Each condition in turn is moved to the origin and the others with it, which gives five
    // translations and offsets from -4 to 4. The conditions come unordered, yet the nodes hold
    // them sorted.
    tree.add_translations({{4, 0, krestik}, {2, 0, krestik}, {0, 0, krestik}, {3, 0, krestik},
                           {1, 0, krestik}},
                          0);
    EXPECT_EQ(tree.bbox, (rectT<int>{-4, 0, 4, 0}));
    // All leaves end in 0, being one template. The second translation, offsets -1 to 3, shares 0
    // to 3 with the first and leaves {4} and {-1}. The third, -2 to 2, shares only 0 to 2, and so
    // on down to the origin alone. With the middle stone as origin, the path is 0, 1, 2 and then
    // the leaf {-2, -1}.
    EXPECT_EQ(shape(tree.root),
              "{0,0,1}({1,0,1}({2,0,1}({3,0,1}({4,0,1}=0 {-1,0,1}=0) {-2,0,1 -1,0,1}=0) "
              "{-3,0,1 -2,0,1 -1,0,1}=0) {-4,0,1 -3,0,1 -2,0,1 -1,0,1}=0)");

    const field_t five = board_of(five_in_row);
    for (int x = -1; x <= 5; ++x) {
        // Any of the five stones can be the origin. At -1 and 5 there is no stone, and all the
        // translations ask for one there.
        const int expected = x >= 0 && x <= 4 ? 0 : -1;
        EXPECT_EQ(tree.match(five, placement_t::identity(x, 0), false), expected) << x;
        EXPECT_EQ(tree.match(five_in_row, placement_t::identity(x, 0), false), expected) << x;
        EXPECT_EQ(tree.match(five, placement_t::identity(x, 0), true), -1) << x;
    }
    // An empty condition becomes an origin too: with (1, 1) moved to (0, 0) the naught lies at
    // (-1, -1), hence the -1 in y. The new box is joined to the old one, so x keeps its -4 to 4.
    tree.add_translations({{0, 0, nolik}, {1, 1, empty}}, 1);
    EXPECT_EQ(tree.bbox, (rectT<int>{-4, -1, 4, 1}));
}

TEST(CompareTreeBuildTest, CopiesShareNodes) {
    compare_tree tree;
    tree.add_translations(five_in_row, 0);
    const compare_tree copy = tree;
    // The roots are compared as pointers, so a deep copy with equal contents would fail. A node
    // changed in place through one tree changes for the other as well.
    EXPECT_EQ(copy.root, tree.root);
    EXPECT_EQ(copy.bbox, tree.bbox);
}

// --- Limits ------------------------------------------------------------------

TEST(CompareTreeLimitsTest, CellsBeyondTheGridFitNoCondition) {
    // A wrapped cell would read empty and let these templates fit.
    compare_tree tree;
    tree.add_template({{-1, 0, empty}, {0, 0, krestik}, {1, 0, empty}}, 0);
    // At the right edge the third condition falls on INT_MAX + 1, off the grid. At the left edge
    // -INT_MAX - 1 is INT_MIN, which is still a cell, so the template fits and the answer is 0.
    const field_t right = board_of({{INT_MAX, 5, krestik}});
    const field_t left = board_of({{-INT_MAX, 5, krestik}});
    const field_t top = board_of({{7, INT_MAX, krestik}});
    // Both listed cells fit their conditions, so the refusal rests on the cell past INT_MAX alone.
    const steps_t list = {{INT_MAX - 1, 5, empty}, {INT_MAX, 5, krestik}};
    EXPECT_EQ(tree.match(right, placement_t::identity(INT_MAX, 5), false), -1);
    EXPECT_EQ(tree.match(left, placement_t::identity(-INT_MAX, 5), false), 0);
    EXPECT_EQ(tree.match(list, placement_t::identity(INT_MAX, 5), false), -1);
    // The quarter turn reaches (x, y + 1) for the offset (-1, 0).
    EXPECT_EQ(tree.match(top, placement_t::quarter_turn(7, INT_MAX), false), -1);
    EXPECT_EQ(tree.match(top, placement_t::quarter_turn(7, INT_MAX), true), -1);

    // Extreme matrices and offsets are computed exactly, never wrapped.
    compare_tree far;
    far.add_template({{INT_MIN, INT_MIN, empty}}, 1);
    // A placement {x, y, a, b, c, d} reads (x + a*dx + b*dy, y + c*dx + d*dy), here with dx = dy =
    // -2^31. The first sum, 2^63, is one more than a signed 64-bit number holds. The second is one
    // below INT_MIN and, wrapped, would land on the empty cell (INT_MAX, 0) and fit. The third
    // reaches the last cell, empty because the stone is at y = 5. The zero matrix of the fourth
    // reads (-2, 0) whatever the offset.
    const struct {
        placement_t p;
        int expected;
    } cases[] = {
        {{0, 0, INT_MIN, INT_MIN, INT_MIN, INT_MIN}, -1},  // 2^63
        {{INT_MAX, 0, 1, 1, 0, 0}, -1},                    // INT_MAX - 2^32
        {{-1, -1, -1, 0, 0, -1}, 1},                       // (INT_MAX, INT_MAX)
        {{-2, 0, 0, 0, 0, 0}, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(far.match(right, c.p, false), c.expected);
}

TEST(CompareTreeLimitsTest, TranslationsThatDoNotFitAreRefused) {
    compare_tree tree;
    // With the left cross at the origin the other would lie at 2 * INT_MAX, beyond 32 bits.
    EXPECT_THROW(tree.add_translations({{-INT_MAX, 0, krestik}, {INT_MAX, 0, krestik}}, 0), e_exception);
    compare_tree edge;
    // Here the two translations reach INT_MAX and -INT_MAX, and both fit.
    edge.add_translations({{0, 0, krestik}, {INT_MAX, 0, krestik}}, 0);
    EXPECT_EQ(edge.bbox, (rectT<int>{-INT_MAX, 0, INT_MAX, 0}));
}

}  // namespace
}  // namespace Vornak

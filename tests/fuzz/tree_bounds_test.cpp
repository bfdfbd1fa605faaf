// The bounds of a stored back-win tree: each count at its bound reads, one
// beyond is refused with an error naming the file, the bound and where it
// was met; templates of another shape than line templates are refused; and
// the tree being read into is left as it was.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "player/classic/backtree.h"
#include "player/classic/backtree_persistence.h"
#include "player/templates/node.h"
#include "serialization/documents.h"
#include "tests/support/temp_folder.h"
#include "tests/support/template_nodes.h"

namespace {

using namespace Vornak;
namespace bounds = stored_tree_bounds;
using node_ptr = compare_tree::node_ptr;

using Vornak::testing::make_node;

// A template asking the origin empty and three crosses to its right.
std::vector<step_t> three_right() {
    return {{0, 0, empty}, {1, 0, krestik}, {2, 0, krestik}, {3, 0, krestik}};
}

std::vector<step_t> one_right() { return {{0, 0, empty}, {1, 0, krestik}}; }

// A tree of `levels` levels, each a root holding `children`.
backtree_t tree_of(std::size_t levels, const std::function<std::vector<node_ptr>()>& children) {
    backtree_t t;
    t.levels.resize(levels);
    for (backwins_t& level : t.levels) level.tree.root = make_node({}, -1, children());
    return t;
}

std::vector<node_ptr> leaves(std::size_t count, const std::vector<step_t>& steps) {
    std::vector<node_ptr> out;
    for (std::size_t i = 0; i < count; ++i) out.push_back(make_node(steps, static_cast<int>(i)));
    return out;
}

// Pattern k (0 to 80) on the horizontal line: cells 1 to 4 hold the digits
// of k in base 3.
std::vector<step_t> pattern(int k) {
    std::vector<step_t> s = {{0, 0, empty}};
    for (int cell = 1; cell <= 4; ++cell, k /= 3) s.push_back({cell, 0, static_cast<Step>(k % 3)});
    return s;
}

struct bound_case {
    const char* what;
    std::function<backtree_t()> tree;
    std::string error;    // a piece of the text; empty: the tree reads
    std::string context;  // the member path after the file name, outermost first
};

// A level at the three count bounds at once: 32767 nodes of one condition
// above a leaf of three, and one more leaf of four under the root: 65536
// nodes, 32768 templates, 131072 conditions. Children repeat one node
// object (the image holds a copy each time).
backtree_t full_tree(std::size_t extra_nodes, std::size_t extra_templates, std::size_t extra_conditions) {
    const node_ptr leaf = make_node({{0, 0, empty}, {2, 0, krestik}, {3, 0, krestik}}, 0);
    const node_ptr pair = make_node({{1, 0, krestik}}, -1, {leaf});
    std::vector<node_ptr> children(bounds::nodes / 2 - 1, pair);
    children.push_back(make_node(three_right(), 1));
    // One more node: a number-less intermediate above the last leaf.
    if (extra_nodes) children.back() = make_node({}, -1, {children.back()});
    // One more template: the first pair becomes two leaves of two
    // conditions each (as many nodes and conditions), put last.
    if (extra_templates) {
        children.erase(children.begin());
        children.push_back(make_node(one_right(), 2));
        children.push_back(make_node(one_right(), 3));
    }
    backtree_t t = tree_of(1, [&] { return children; });
    if (extra_conditions) t.levels[0].tree.root->steps = {{-1, 0, nolik}};
    return t;
}

std::vector<bound_case> cases() {
    const auto in_one_level = [](std::function<std::vector<node_ptr>()> children) {
        return [children] { return tree_of(1, children); };
    };
    const auto path_of = [](std::size_t length) {
        std::vector<step_t> s = {{0, 0, empty}};
        while (s.size() < length) s.push_back({1, 0, krestik});  // repeats count
        return s;
    };
    const std::string more_than = "more than ";
    return {
        {"levels at the bound", [] { return tree_of(bounds::levels, [] { return leaves(1, three_right()); }); }, "", ""},
        {"one level more", [] { return tree_of(bounds::levels + 1, [] { return leaves(1, three_right()); }); },
         more_than + std::to_string(bounds::levels) + " levels, the most a stored tree may hold", ""},
        {"nodes, templates and conditions at their bounds", [] { return full_tree(0, 0, 0); }, "", ""},
        {"one node more", [] { return full_tree(1, 0, 0); }, more_than + std::to_string(bounds::nodes) + " nodes",
         "0:tree:root:child:32767:child:0"},
        {"one template more", [] { return full_tree(0, 1, 0); },
         more_than + std::to_string(bounds::templates) + " templates", "0:tree:root:child:32768"},
        {"one condition more", [] { return full_tree(0, 0, 1); },
         more_than + std::to_string(bounds::conditions) + " conditions", "0:tree:root:child:32767"},
        {"a path at the bound", in_one_level([path_of] { return leaves(1, path_of(bounds::path)); }), "", ""},
        {"a path one longer", in_one_level([path_of] { return leaves(1, path_of(bounds::path + 1)); }),
         "a path of more than " + std::to_string(bounds::path) + " conditions", "0:tree:root:child:0"},
        {"patterns on a line at the bound",
         in_one_level([] {
             std::vector<node_ptr> c;
             for (int k = 0; k < static_cast<int>(bounds::patterns_per_line); ++k) c.push_back(make_node(pattern(k), k));
             return c;
         }),
         "", ""},
        {"one pattern more",
         in_one_level([] {
             std::vector<node_ptr> c;
             for (int k = 0; k <= static_cast<int>(bounds::patterns_per_line); ++k) c.push_back(make_node(pattern(k), k));
             return c;
         }),
         more_than + std::to_string(bounds::patterns_per_line) + " different patterns on one line in a level",
         "0:tree:root:child:64"},
        {"origin not asked empty", in_one_level([] { return leaves(1, {{1, 0, krestik}, {2, 0, krestik}}); }),
         "template 0 does not ask for its origin (0;0) empty", "0:tree:root:child:0"},
        {"origin asked for a cross", in_one_level([] { return leaves(1, {{0, 0, krestik}, {1, 0, krestik}}); }),
         "template 0 does not ask for its origin (0;0) empty", "0:tree:root:child:0"},
        {"a cell off the lines", in_one_level([] { return leaves(1, {{0, 0, empty}, {2, 1, krestik}}); }),
         "template 0 asks for (2;1): a stored template may ask only for cells on the four lines through its origin, "
         "at most 4 away",
         "0:tree:root:child:0"},
        {"a cell beyond the reach", in_one_level([] { return leaves(1, {{0, 0, empty}, {-5, 5, nolik}}); }),
         "template 0 asks for (-5;5)", "0:tree:root:child:0"},
        {"three lines", in_one_level([] { return leaves(1, {{0, 0, empty}, {1, 0, krestik}, {0, 1, krestik}, {1, 1, krestik}}); }),
         "template 0 asks for cells on 3 lines through its origin; a stored template may use 2 at most",
         "0:tree:root:child:0"},
        {"two lines, both diagonals", in_one_level([] { return leaves(1, {{0, 0, empty}, {1, 1, krestik}, {-1, 1, nolik}}); }),
         "", ""},
    };
}

TEST(StoredTreeBounds, AtEachBoundReadsOneBeyondIsRefused) {
    for (const bound_case& c : cases()) {
        SCOPED_TRACE(c.what);
        std::vector<char> image;
        Plinth::to_bin(c.tree(), image);
        const Vornak::testing::temp_folder_t folder("hostile");
        const std::string file =
            folder.write("backtree.bin", std::string_view(image.data(), image.size())).string();
        backtree_t tree;
        tree.levels.resize(3);
        try {
            load_backtree(file, tree);
            EXPECT_EQ(c.error, "") << "read";
            EXPECT_NE(tree.level_count(), 3u);
        } catch (const Plinth::exml_inconsistant_data& e) {
            ASSERT_NE(c.error, "") << e.what();
            EXPECT_NE(e.message().find(c.error), std::string::npos) << e.message();
            EXPECT_EQ(e.file_name(), file);
            EXPECT_EQ(std::string(e.what()), e.message() + " at " + file + c.context);
            EXPECT_EQ(tree.level_count(), 3u) << "a refused image changed the tree";
        }
    }
}

// Nodes that answer no test are left out; the answers stay those of the
// tree that was written.
TEST(StoredTreeBounds, NodesThatAnswerNothingAreLeftOut) {
    backtree_t written;
    written.levels.resize(2);
    // Level 0: a leaf without a number beside a template, and a node whose
    // only child answers nothing (it answers nothing either, even with a
    // number of its own).
    written.levels[0].tree.root = make_node(
        {}, -1,
        {make_node({{1, 0, krestik}}), make_node(three_right(), 4),
         make_node({{0, 0, empty}}, 9, {make_node({{-1, 0, nolik}})})});
    // Level 1: nothing but such nodes: no root at all.
    written.levels[1].tree.root = make_node({{0, 0, empty}}, -1, {make_node({{1, 0, krestik}})});
    std::vector<char> image;
    Plinth::to_bin(written, image);
    backtree_t read;
    Plinth::from_bin(image, read);
    ASSERT_EQ(read.level_count(), 2u);
    ASSERT_TRUE(read.levels[0].tree.root);
    ASSERT_EQ(read.levels[0].tree.root->child.size(), 1u);
    EXPECT_EQ(read.levels[0].tree.root->child[0]->template_number, 4);
    EXPECT_FALSE(read.levels[1].tree.root);
    field_t board;
    board.set_steps({{1, 0, krestik}, {5, 5, nolik}, {2, 0, krestik}, {6, 5, nolik}, {3, 0, krestik}});
    for (int x = -2; x <= 7; ++x) {
        for (int y = -2; y <= 7; ++y) {
            for (Step side : {krestik, nolik}) {
                for (std::size_t level = 0; level < 2; ++level)
                    EXPECT_EQ(read.match(level, side, board, {x, y}), written.match(level, side, board, {x, y}))
                        << x << "," << y;
            }
        }
    }
    EXPECT_EQ(read.match(0, krestik, board, {0, 0}), 4);
}

}  // namespace

// Hostile back-win tree images, read through the file routine the computer
// player uses: counts and offsets that point outside the image or claim
// more entries than fit, broken tables and identifiers, nesting beyond the
// bound. Each is refused with a serialization error naming the file, and
// the tree being read into stays as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/field.h"
#include "player/classic/backtree.h"
#include "player/classic/backtree_persistence.h"
#include "player/templates/node.h"
#include "serialization/exml_errors.h"
#include "serialization/wrapper_bin_read.h"
#include "tests/fuzz/image_builder.h"
#include "tests/support/temp_folder.h"

namespace {

using fuzz_tests::image_t;
using fuzz_tests::int_type;
using fuzz_tests::named_flag;
using fuzz_tests::u32_bytes;
using fuzz_tests::unnamed_flag;

// Identifiers of the names and types of the hand-made trees.
enum : std::uint32_t { n_tree, n_root, n_child, n_template_number, n_steps, n_x, n_y, n_step };
enum : std::uint32_t { t_backtree, t_level, t_compare_tree, t_node, t_vector_node, t_vector_step, t_step_t, t_step };

const std::vector<std::string> names = {"tree", "root", "child", "template_number", "steps", "x", "y", "step"};
const std::vector<std::string> types = {"backtree_t", "backwins_t", "compare_tree", "node",
                                        "vector_node", "vector_step_t", "step_t", "step"};

// A leaf asking for its origin empty, as every stored template does.
std::string leaf_node(std::uint32_t number = 5) {
    const std::string origin = image_t()
                                   .u32(t_step_t | named_flag)
                                   .table({u32_bytes(n_x) + u32_bytes(int_type) + u32_bytes(0),
                                           u32_bytes(n_y) + u32_bytes(int_type) + u32_bytes(0),
                                           u32_bytes(n_step) + u32_bytes(t_step) + "empty"})
                                   .bytes;
    const std::string steps = image_t().u32(t_vector_step | unnamed_flag).table({origin}).bytes;
    return image_t()
        .u32(t_node | named_flag)
        .table({u32_bytes(n_template_number) + u32_bytes(int_type) + u32_bytes(number), u32_bytes(n_steps) + steps})
        .bytes;
}

// A node holding a chain of `depth` nodes below it, each the only child of
// the one above, ending in a leaf. Built from the outside in: every level
// only needs the length of what it holds.
std::string node_chain(unsigned depth) {
    const std::string leaf = leaf_node();
    std::string out;
    out.reserve(depth * 36 + leaf.size());
    for (unsigned k = depth; k-- > 0;) {
        const auto inner = static_cast<std::uint32_t>(leaf.size() + 36 * k);  // the node below
        out += image_t()
                   .u32(t_node | named_flag)
                   .u32(1).u32(0).u32(inner + 16 + 4)  // named table: one entry, "child"
                   .u32(n_child)
                   .u32(t_vector_node | unnamed_flag)
                   .u32(1).u32(0).u32(inner)  // unnamed table: the node below
                   .bytes;
    }
    return out + leaf;
}

// A whole image of one level whose tree root is `root_node`.
std::string tree_image(const std::string& root_node) {
    const std::string tree =
        image_t().u32(t_compare_tree | named_flag).table({u32_bytes(n_root) + root_node}).bytes;
    const std::string level = image_t().u32(t_level | named_flag).table({u32_bytes(n_tree) + tree}).bytes;
    return image_t().strings(names).strings(types).u32(t_backtree | unnamed_flag).table({level}).bytes;
}

// Reads `bytes` as "backtree.bin" into a tree of three empty levels; returns
// the error's text, or "" when the image was read.
std::string load_error(const std::string& bytes, Vornak::backtree_t& tree, std::string& path) {
    const Vornak::testing::temp_folder_t folder("hostile");
    const std::string file = folder.write("backtree.bin", bytes).string();
    path = file;
    tree.levels.resize(3);
    try {
        Vornak::load_backtree(file, tree);
    } catch (const Plinth::exml_base& e) {
        return e.what();
    }
    return "";
}

struct damaged_t {
    const char* what;
    std::string bytes;
};

std::vector<damaged_t> damaged_images() {
    const std::string good = tree_image(leaf_node());
    const std::string name_tables = image_t().strings(names).strings(types).bytes;
    const std::string level_tail = image_t()
                                       .u32(t_level | named_flag)
                                       .table({u32_bytes(n_tree) + image_t().u32(t_compare_tree).bytes})
                                       .bytes;
    std::vector<damaged_t> cases = {
        {"empty file", ""},
        {"cut in half", good.substr(0, good.size() / 2)},
        {"cut by one byte", good.substr(0, good.size() - 1)},
        {"name count of 2^32-1", image_t().u32(0xFFFFFFFFu).u32(0).bytes + good.substr(8)},
        {"name count claims more strings than fit", image_t().u32(0x0FFFFFFFu).bytes + good.substr(4)},
        {"string block longer than the image",
         image_t().u32(1).u32(0).u32(0x7FFFFFFFu).raw("tree").bytes},
        {"type id beyond the type table", name_tables + u32_bytes(77 | unnamed_flag) + image_t().table({}).bytes},
        {"root claims 2^28 levels",
         name_tables + image_t().u32(t_backtree | unnamed_flag).u32(0x10000000u).u32(0).u32(static_cast<std::uint32_t>(level_tail.size())).bytes +
             level_tail},
        {"level data longer than the image",
         name_tables + image_t().u32(t_backtree | unnamed_flag).u32(1).u32(0).u32(0xFFFFFFF0u).bytes + level_tail},
        {"level entry ends before it begins",
         name_tables +
             image_t().u32(t_backtree | unnamed_flag).u32(1).u32(static_cast<std::uint32_t>(level_tail.size()) + 4)
                 .u32(static_cast<std::uint32_t>(level_tail.size())).bytes +
             level_tail},
        {"named entry shorter than its name id",
         name_tables + image_t().u32(t_backtree | unnamed_flag)
                           .table({image_t().u32(t_level | named_flag).table({std::string("\x01\x00", 2)}).bytes})
                           .bytes},
        {"name id beyond the name table",
         name_tables + image_t().u32(t_backtree | unnamed_flag)
                           .table({image_t().u32(t_level | named_flag)
                                       .table({u32_bytes(99) + image_t().u32(t_compare_tree).bytes}).bytes})
                           .bytes},
        {"template number of two bytes",
         tree_image(image_t().u32(t_node | named_flag)
                        .table({u32_bytes(n_template_number) + u32_bytes(int_type) + std::string("\x05\x00", 2)})
                        .bytes)},
        {"nodes nested beyond the bound", tree_image(node_chain(10000))},
    };
    return cases;
}

TEST(HostileTreeImage, DamagedImagesAreRefusedNamingTheFile) {
    for (const damaged_t& c : damaged_images()) {
        SCOPED_TRACE(c.what);
        Vornak::backtree_t tree;
        std::string path;
        const std::string error = load_error(c.bytes, tree, path);
        EXPECT_NE(error, "");
        EXPECT_NE(error.find(path), std::string::npos) << error;
        // The member path is part of the text: at most one entry per level.
        EXPECT_LT(error.size(), 4096u) << error;
        EXPECT_EQ(tree.level_count(), 3u) << "a refused image changed the tree";
    }
}

TEST(HostileTreeImage, TheHandMadeImageItselfReads) {
    // The damaged images above differ from this one in the named field only.
    Vornak::backtree_t tree;
    std::string path;
    EXPECT_EQ(load_error(tree_image(node_chain(1)), tree, path), "");
    ASSERT_EQ(tree.level_count(), 1u);
    ASSERT_TRUE(tree.levels[0].tree.root);
    ASSERT_EQ(tree.levels[0].tree.root->child.size(), 1u);
    EXPECT_EQ(tree.levels[0].tree.root->child[0]->template_number, 5);
}

// The deepest tree the reader accepts: the root at reader depth 3, two
// reader levels (the "child" sequence and its node) per tree level, and two
// for the leaf's condition (its "steps" sequence and the condition).
constexpr unsigned deepest_chain = (Plinth::max_bin_depth - 3 - 2) / 2;

TEST(HostileTreeImage, NestingIsBoundedAndSaidInTheError) {
    Vornak::backtree_t tree;
    std::string path;
    const std::string error = load_error(tree_image(node_chain(deepest_chain + 1)), tree, path);
    EXPECT_NE(error.find("nested"), std::string::npos) << error;
    EXPECT_NE(error.find(std::to_string(Plinth::max_bin_depth)), std::string::npos) << error;
    EXPECT_NE(error.find(path), std::string::npos) << error;
}

TEST(HostileTreeImage, DeepestAcceptedTreeIsTestedAndReleased) {
    Vornak::backtree_t tree;
    std::string path;
    ASSERT_EQ(load_error(tree_image(node_chain(deepest_chain)), tree, path), "");
    ASSERT_EQ(tree.level_count(), 1u);
    unsigned depth = 0;
    for (auto n = tree.levels[0].tree.root; n && !n->child.empty(); n = n->child[0]) ++depth;
    EXPECT_EQ(depth, deepest_chain);
    // Only the leaf asks for a cell, its origin: its number answers at any
    // empty origin.
    Vornak::field_t board;
    board.set_step({0, 0}, Vornak::krestik);
    EXPECT_EQ(tree.match(0, Vornak::krestik, board, {3, 3}), 5);
    EXPECT_EQ(tree.match(0, Vornak::krestik, board, {0, 0}), -1);
}

}  // namespace

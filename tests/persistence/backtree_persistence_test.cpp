// The stored back-win tree: a two-level tree read back answers like the
// built one, the image's bytes for a small tree, the omission rules, and
// damaged images.
#include <gtest/gtest.h>

#include <boost/filesystem/exception.hpp>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "model/field.h"
#include "player/classic/backtree.h"
#include "player/classic/backtree_persistence.h"
#include "player/classic/search.h"
#include "serialization/bin_node_header.h"
#include "serialization/documents.h"
#include "tests/persistence/persistence_fixture.h"
#include "tests/support/temp_folder.h"

namespace Vornak {
namespace {

using node_ptr = compare_tree::node_ptr;

// Tests on this fixture share one built tree and its image through static pointers, so they must
// only read both. A test that needs a tree to overwrite makes its own local backtree_t, as the two
// reading tests do.
class StoredTree : public ::testing::Test {
protected:
    // Built once per binary: the build takes seconds in the sanitizer build.
    static void SetUpTestSuite() {
        built = new backtree_t;
        built->build(game_tree_levels);
        image = new std::vector<char>;
        // The image is made from the finished tree, so it has to come after build(). The tests
        // below compare the tree with these bytes and would disagree if either changed later.
        Plinth::to_bin(*built, *image);
    }
    static void TearDownTestSuite() {
        delete built;
        delete image;
    }
    static backtree_t* built;
    static std::vector<char>* image;
};
backtree_t* StoredTree::built = nullptr;
std::vector<char>* StoredTree::image = nullptr;

// Same conditions, template numbers and children, node for node.
void expect_same_shape(const node_ptr& a, const node_ptr& b, const std::string& path) {
    // The null check comes first: after it the two pointers are either both null, which ends the
    // walk, or both set, so the lines below may dereference b having tested only a.
    ASSERT_EQ(a == nullptr, b == nullptr) << path;
    if (!a) return;
    ASSERT_EQ(a->steps, b->steps) << path;
    ASSERT_EQ(a->template_number, b->template_number) << path;
    ASSERT_EQ(a->child.size(), b->child.size()) << path;
    for (std::size_t i = 0; i < a->child.size(); ++i) {
        expect_same_shape(a->child[i], b->child[i], path + "/" + std::to_string(i));
        // An ASSERT leaves only the call it stands in. Without this check the callers up the
        // recursion would go on comparing siblings after a mismatch and bury the first path, such
        // as root/2/0, under later ones.
        if (::testing::Test::HasFatalFailure()) return;
    }
}

// Boards of a short line and up to 40 stones in a 13 x 13 square; every
// test origin around them.
std::vector<field_t> sample_boards() {
    // The seed is fixed and the draws are reduced with % instead of a library distribution, so
    // repeated calls give the same boards and a failure can be reproduced. Both levels of the tree
    // are therefore tried on the same sample.
    std::mt19937 random(20261216);
    std::vector<field_t> boards;
    for (int n = 0; n < 60; ++n) {
        field_t board;
        // A line of 3 or 4 stones of one side first, so that threats occur.
        static const point_t directions[] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
        const point_t d = directions[random() % 4];
        const int length = 3 + static_cast<int>(random() % 2);
        // The start lies in -3..3 on both axes and a line adds at most 3 steps, so its far end
        // stays within -6..6, the same square the scattered stones use. Braces evaluate x before
        // y, which keeps the order of draws fixed.
        const point_t start{static_cast<int>(random() % 7) - 3, static_cast<int>(random() % 7) - 3};
        const Step line_side = random() % 2 ? krestik : nolik;
        for (int i = 0; i < length; ++i) board.set_step(point_t{start.x + i * d.x, start.y + i * d.y}, line_side);
        // From 4 to 40 draws, not stones: a draw that hits a taken point is dropped. The side
        // changes only after a stone is placed, so the scattered stones still alternate, starting
        // with krestik.
        const int stones = 4 + static_cast<int>(random() % 37);
        Step side = krestik;
        for (int i = 0; i < stones; ++i) {
            const point_t p{static_cast<int>(random() % 13) - 6, static_cast<int>(random() % 13) - 6};
            if (board.get_step(p) != empty) continue;
            board.set_step(p, side);
            side = opposite(side);
        }
        boards.push_back(board);
    }
    return boards;
}

TEST_F(StoredTree, ReadBackAnswersLikeTheBuiltTree) {
    backtree_t back;
    Plinth::from_bin(*image, back);
    ASSERT_EQ(back.level_count(), 2u);
    // Counts the matches other than -1 for each level. Two trees that found nothing anywhere would
    // agree on every query, so the counts at the end show that the comparison met real templates.
    std::size_t fits[2] = {0, 0};
    for (std::size_t level = 0; level < 2; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        // Only the search tree and its box come back from an image. The records of a level stay
        // empty after reading, so code that needs them has to work on a built tree.
        EXPECT_TRUE(back.levels[level].records.empty());
        EXPECT_EQ(back.levels[level].tree.bbox, built->levels[level].tree.bbox);
        expect_same_shape(built->levels[level].tree.root, back.levels[level].tree.root, "root");
        for (const field_t& board : sample_boards()) {
            // The scan goes two cells past the stones on each side, so origins outside the
            // occupied box are compared too, where a template's stones all lie to one side of the
            // origin.
            for (int y = board.bounds.y1 - 2; y <= board.bounds.y2 + 2; ++y) {
                for (int x = board.bounds.x1 - 2; x <= board.bounds.x2 + 2; ++x) {
                    for (Step side : {krestik, nolik}) {
                        const int want = built->match(level, side, board, point_t{x, y});
                        ASSERT_EQ(back.match(level, side, board, point_t{x, y}), want)
                            << x << "," << y << " side " << side;
                        if (want != -1) ++fits[level];
                    }
                }
            }
        }
    }
    // The sample must exercise templates that fit, not only misses.
    EXPECT_GT(fits[0], 10u);
    EXPECT_GT(fits[1], 10u);
}

// The image is walked with the reader itself instead of from_bin, so this pins what is stored and
// what is left out. A template number of -1 and an empty list of conditions leave no entry, while
// the children do.
TEST_F(StoredTree, BuiltRootIsWrittenWithItsChildrenOnly) {
    ASSERT_TRUE(built->levels[0].tree.root);
    ASSERT_EQ(built->levels[0].tree.root->template_number, -1);
    ASSERT_TRUE(built->levels[0].tree.root->steps.empty());
    Plinth::wrapper_bin_read reader(image->data(), image->data() + image->size());
    EXPECT_EQ(reader.get_type_name(), "backtree_t");
    ASSERT_EQ(reader.get_unnamed_count(), 2u);
    // Levels are unnamed children found by index; below them the members are found by name. A
    // renamed member or type would make older stored trees unreadable, and these checks would show
    // it.
    for (unsigned level = 0; level < 2; ++level) {
        Plinth::cpacker_ptr l = reader.get_unnamed_child(level);
        EXPECT_EQ(l->get_type_name(), "backwins_t");
        Plinth::cpacker_ptr tree = l->find_child("tree");
        ASSERT_TRUE(tree);
        EXPECT_EQ(tree->get_type_name(), "compare_tree");
        Plinth::cpacker_ptr root = tree->find_child("root");
        ASSERT_TRUE(root);
        EXPECT_EQ(root->get_type_name(), "node");
        EXPECT_FALSE(root->is_attribute_exist("template_number"));
        EXPECT_FALSE(root->find_child("steps"));
        ASSERT_TRUE(root->find_child("child"));
        EXPECT_EQ(root->find_child("child")->get_type_name(), "vector_node");
        EXPECT_TRUE(tree->find_child("bbox"));
    }
}

TEST_F(StoredTree, FileRoundTripAndDamagedFiles) {
    const testing::temp_folder_t dir("tree");
    const std::string path = (dir / backtree_file_name).string();
    save_backtree(path, *built);
    // The file has the size of the in-memory image, so the cuts below, taken from that image, are
    // true prefixes of a whole file. The last cut drops a single byte.
    EXPECT_EQ(std::filesystem::file_size(path), image->size());
    backtree_t back;
    load_backtree(path, back);
    ASSERT_EQ(back.level_count(), 2u);
    expect_same_shape(built->levels[1].tree.root, back.levels[1].tree.root, "root");

    // Truncated anywhere: an error naming the file, and the tree as it was.
    for (std::size_t size : {std::size_t{0}, std::size_t{3}, std::size_t{100}, image->size() / 2, image->size() - 1}) {
        SCOPED_TRACE(size);
        {
            // The inner block closes the stream, which flushes the bytes, before load_backtree
            // opens the same path.
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(image->data(), static_cast<std::streamsize>(size));
        }
        try {
            load_backtree(path, back);
            ADD_FAILURE() << "read without error";
        } catch (const Plinth::exml_base& e) {
            EXPECT_EQ(e.file_name(), path);
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos);
        }
        // back still holds the two levels from the good load above: a failed load must not leave
        // it empty or half filled.
        EXPECT_EQ(back.level_count(), 2u);
    }
    std::filesystem::remove(path);
    // A missing file is reported by another exception type than a damaged one, so a caller that
    // catches only exml_base does not handle it.
    EXPECT_THROW(load_backtree(path, back), boost::filesystem::filesystem_error);
    EXPECT_EQ(back.level_count(), 2u);
}

// --- a small tree, byte for byte -------------------------------------------

void put(std::vector<char>& out, std::uint32_t v) {
    // Low byte first, whatever the host's byte order: 0x3FFFFFF5 becomes F5 FF FF 3F.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::vector<char> cat(std::initializer_list<std::vector<char>> parts) {
    std::vector<char> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}
std::vector<char> u32(std::uint32_t v) {
    std::vector<char> out;
    put(out, v);
    return out;
}
// The characters alone, with no length and no closing zero. A reader gets the length from the
// offsets of the table around them.
std::vector<char> text(const std::string& s) { return std::vector<char>(s.begin(), s.end()); }

// A string table or an entry table: count, N + 1 offsets, the data.
std::vector<char> table(const std::vector<std::vector<char>>& entries) {
    // Offsets count from the start of the data, not of the table. Entries of 2 and 3 bytes give
    // the count 2, the offsets 0, 2, 5 and then 5 bytes of data, 21 bytes in all.
    std::vector<char> out;
    put(out, static_cast<std::uint32_t>(entries.size()));
    std::uint32_t offset = 0;
    for (const auto& e : entries) {
        put(out, offset);
        offset += static_cast<std::uint32_t>(e.size());
    }
    // The extra offset is the total size, so the length of an entry is the next offset less its
    // own, for the last one too.
    put(out, offset);
    for (const auto& e : entries) out.insert(out.end(), e.begin(), e.end());
    return out;
}
std::vector<char> strings(const std::vector<std::string>& list) {
    std::vector<std::vector<char>> entries;
    for (const auto& s : list) entries.push_back(text(s));
    return table(entries);
}
// The two flags are or-ed into a node's first word beside its type index and tell which kind of
// table follows. A node with neither, like the empty tree below, is that one word.
constexpr std::uint32_t named_flag = Plinth::bin_node_header::named_table;
constexpr std::uint32_t unnamed_flag = Plinth::bin_node_header::unnamed_table;
// Stands where an attribute's type identifier goes for plain ints. It is no index into the type
// table, unlike the 6 used for "step".
constexpr std::uint32_t int_id = 0x3FFFFFF5u;

// The expected bytes are put together from the inside out, since an entry's size must be known
// before the offsets around it. The numbers in them are positions in the names and types lists, so
// a new or reordered member shifts them throughout.
TEST(StoredTreeImage, SmallTreeByteForByte) {
    // Level 0: a root with two conditions and template 0, bbox (1,-1)-(1,-1).
    // Level 1: a tree without root and with the empty bbox.
    backtree_t tree;
    // Level 1 keeps its defaults, which covers a null root and an empty box in the same image.
    tree.levels.resize(2);
    auto root = std::make_shared<compare_tree::node_t>();
    root->steps = {step_t{0, 0, empty}, step_t{1, -1, krestik}};
    root->template_number = 0;
    tree.levels[0].tree.root = root;
    tree.levels[0].tree.bbox = rectT<int>(1, -1, 1, -1);

    std::vector<char> image;
    Plinth::to_bin(tree, image);

    // Names get their identifiers when first set: attributes at once, a
    // child's name after its own content.
    const std::vector<std::string> names = {"template_number", "x", "y", "step", "steps", "root",
                                            "x1", "y1", "x2", "y2", "bbox", "tree"};
    // Types when their node's type step runs, outer nodes first.
    const std::vector<std::string> types = {"backtree_t", "backwins_t", "compare_tree", "node",
                                            "vector_step_t", "step_t", "step", "rect"};
    // Twelve bytes: name, type, value. A negative value is stored as its two's complement, so -1
    // becomes FF FF FF FF.
    const auto attr_int = [](std::uint32_t name, std::int32_t v) {
        return cat({u32(name), u32(int_id), u32(static_cast<std::uint32_t>(v))});
    };
    // Coordinates of 0 are written out, not left out as defaults. The side is stored as its name
    // in text, so renumbering the enumeration would not change the image.
    const std::vector<char> origin =
        cat({u32(5 | named_flag), table({attr_int(1, 0), attr_int(2, 0), cat({u32(3), u32(6), text("empty")})})});
    const std::vector<char> stone =
        cat({u32(5 | named_flag), table({attr_int(1, 1), attr_int(2, -1), cat({u32(3), u32(6), text("krestik")})})});
    // Elements of a vector carry no name identifier, so their order in the table is their index.
    const std::vector<char> steps = cat({u32(4 | unnamed_flag), table({origin, stone})});
    // The template number 0 is written, as only -1 means none. With no children there is no
    // "child" entry, and the word is missing from the name table as well.
    const std::vector<char> node = cat({u32(3 | named_flag), table({attr_int(0, 0), cat({u32(4), steps})})});
    const std::vector<char> bbox =
        cat({u32(7 | named_flag), table({attr_int(6, 1), attr_int(7, -1), attr_int(8, 1), attr_int(9, -1)})});
    const std::vector<char> tree0 = cat({u32(2 | named_flag), table({cat({u32(5), node}), cat({u32(10), bbox})})});
    const std::vector<char> level0 = cat({u32(1 | named_flag), table({cat({u32(11), tree0})})});
    // An empty tree: its node is the bare header.
    const std::vector<char> level1 = cat({u32(1 | named_flag), table({cat({u32(11), u32(2)})})});
    const std::vector<char> expected =
        cat({strings(names), strings(types), u32(0 | unnamed_flag), table({level0, level1})});
    EXPECT_EQ(image, expected);

    backtree_t back;
    Plinth::from_bin(image, back);
    ASSERT_EQ(back.level_count(), 2u);
    expect_same_shape(back.levels[0].tree.root, root, "root");
    EXPECT_EQ(back.levels[0].tree.bbox, rectT<int>(1, -1, 1, -1));
    EXPECT_FALSE(back.levels[1].tree.root);
    // A box left out of the image reads back as the default rectangle, so leaving it out loses
    // nothing.
    EXPECT_EQ(back.levels[1].tree.bbox, rectT<int>());
}

TEST(StoredTreeImage, RootWithoutConditionsOrChildrenReadsAsNull) {
    backtree_t tree;
    tree.levels.resize(1);
    tree.levels[0].tree.root = std::make_shared<compare_tree::node_t>();
    // The number 7 shows that a template number alone does not keep a root: without conditions and
    // children it is gone after the round trip.
    tree.levels[0].tree.root->template_number = 7;
    std::vector<char> image;
    Plinth::to_bin(tree, image);
    backtree_t back;
    Plinth::from_bin(image, back);
    ASSERT_EQ(back.level_count(), 1u);
    EXPECT_FALSE(back.levels[0].tree.root);
}

TEST(StoredTreeImage, ReadingReplacesEarlierLevels) {
    backtree_t one;
    one.levels.resize(1);
    std::vector<char> image;
    Plinth::to_bin(one, image);
    backtree_t back;
    // Three levels beforehand against one in the image: appending would give 4 and overwriting in
    // place would leave 3.
    back.levels.resize(3);
    Plinth::from_bin(image, back);
    EXPECT_EQ(back.level_count(), 1u);
}

// A stored tree written by hand: root type, levels without "tree".
TEST(StoredTreeImage, MalformedContentCarriesItsContext) {
    struct wrong_root {};
    struct level_without_tree {};
    {
        Plinth::wrapper_bin_write root;
        // The reader goes by the name string: the error below speaks of backwins_t although the
        // typeid belongs to a local struct.
        root.set_type("backwins_t", typeid(wrong_root), nullptr);
        std::vector<char> image;
        root.write_image(image);
        backtree_t back;
        try {
            Plinth::from_bin(image, back);
            ADD_FAILURE();
        } catch (const Plinth::exml_type_mismatch& e) {
            EXPECT_EQ(e.message(), "type mismatch: expect backtree_t get backwins_t");
        }
    }
    {
        Plinth::wrapper_bin_write root;
        root.set_type("backtree_t", typeid(backtree_t), nullptr);
        Plinth::packer_ptr level = root.create_packer();
        level->set_type("backwins_t", typeid(level_without_tree), nullptr);
        // Added without a name, the level becomes unnamed child 0, which is the 0 at the end of
        // the expected path.
        root.add_child(level);
        std::vector<char> image;
        root.write_image(image);
        backtree_t back;
        try {
            Plinth::from_bin(image, back);
            ADD_FAILURE();
        } catch (const Plinth::exml_param_not_found& e) {
            EXPECT_EQ(e.message(), "parameter tree not found");
            EXPECT_EQ(testing::context_path(e), "tree:0");
        }
    }
}

// Writing and reading name a member by the same path: the level's index
// comes first in both. A side no name stands for cannot be written; the
// same node read with a side name the table lacks cannot be read.
TEST(StoredTreeImage, WritingAndReadingNameTheSamePath) {
    const auto tree_with_side = [](Step side) {
        backtree_t tree;
        tree.levels.resize(2);
        for (backwins_t& level : tree.levels) {
            auto root = std::make_shared<compare_tree::node_t>();
            auto leaf = std::make_shared<compare_tree::node_t>();
            leaf->steps = {step_t{0, 0, empty}};
            leaf->template_number = 0;
            root->steps = {step_t{1, 0, krestik}};
            root->child = {leaf};
            level.tree.root = root;
        }
        // Only level 1 gets the side under test, as condition 1 of the leaf. With level 0 valid, a
        // path that lost or misplaced the level's index would show.
        tree.levels[1].tree.root->child[0]->steps = {step_t{0, 0, empty}, step_t{2, 0, side}};
        return tree;
    };
    std::string written;
    try {
        std::vector<char> image;
        Plinth::to_bin(tree_with_side(static_cast<Step>(7)), image);
        ADD_FAILURE() << "written";
    } catch (const Plinth::exml_unknown_value& e) {
        written = testing::context_path(e);
    }
    // "nolik" occurs once in the image: spell it with a capital.
    std::vector<char> image;
    Plinth::to_bin(tree_with_side(nolik), image);
    const std::string bytes(image.begin(), image.end());
    const std::size_t at = bytes.find("nolik");
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(bytes.find("nolik", at + 1), std::string::npos);
    // A change of one letter keeps the length, so the offsets still hold and the reader gets as
    // far as looking up the side. The two checks above ensure that the letter belongs to this
    // condition.
    image[at] = 'N';
    std::string read;
    try {
        backtree_t back;
        Plinth::from_bin(image, back);
        ADD_FAILURE() << "read";
    } catch (const Plinth::exml_unknown_value& e) {
        read = testing::context_path(e);
    }
    // The path runs from the innermost member outwards: the side of condition 1, in the steps of
    // child 0 of the root, in the tree of level 1. Comparing with the literal also catches two
    // paths that are equal but wrong.
    EXPECT_EQ(written, "step:1:steps:0:child:root:tree:1");
    EXPECT_EQ(read, written);
}

// The grid ends at -2147483647: a stored condition beyond it is refused.
TEST(StoredTreeImage, ConditionOffTheGridIsRefused) {
    // INT_MIN is one below the lowest coordinate, -2147483647. The two cases put it in x and in y,
    // so a check of one axis alone would fail here.
    for (const step_t bad : {step_t{INT_MIN, 0, krestik}, step_t{3, INT_MIN, nolik}}) {
        backtree_t tree;
        tree.levels.resize(1);
        auto root = std::make_shared<compare_tree::node_t>();
        auto leaf = std::make_shared<compare_tree::node_t>();
        leaf->steps = {step_t{0, 0, empty}, bad};
        leaf->template_number = 0;
        root->child = {leaf};
        tree.levels[0].tree.root = root;
        std::vector<char> image;
        // Writing accepts the condition; the refusal comes from reading. The path therefore starts
        // at the condition's index, 1, and names no single coordinate.
        Plinth::to_bin(tree, image);
        backtree_t back;
        try {
            Plinth::from_bin(image, back);
            ADD_FAILURE() << "read";
        } catch (const Plinth::exml_unknown& e) {
            EXPECT_NE(e.message().find("lies outside the grid"), std::string::npos) << e.message();
            EXPECT_EQ(testing::context_path(e), "1:steps:0:child:root:tree:0");
        }
    }
}

// Every single-byte change of a small image is refused, or read into a
// tree that the computer player can search with: never a crash.
TEST(StoredTreeImage, DamagedBytesAreRefusedOrRead) {
    field_t board;
    board.set_steps({{0, 0, krestik}, {1, 0, nolik}, {1, 1, krestik}, {0, 2, nolik}});
    backtree_t tree;
    tree.levels.resize(1);
    tree.levels[0].tree.add_template({step_t{0, 0, empty}, step_t{1, 0, krestik}}, 0);
    tree.levels[0].tree.add_template({step_t{0, 0, empty}, step_t{0, 1, nolik}}, 1);
    tree.levels[0].tree.optimize();
    std::vector<char> image;
    Plinth::to_bin(tree, image);
    std::size_t refused = 0;
    for (std::size_t i = 0; i < image.size(); ++i) {
        for (const int value : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
            // A fresh copy for each value keeps the damage to one byte. Where the value equals the
            // byte already there, the image is whole and has to read as usual.
            std::vector<char> damaged = image;
            damaged[i] = static_cast<char>(value);
            backtree_t back;
            try {
                // Only exml_base counts as a refusal. Another exception leaves the loop and fails
                // the test.
                Plinth::from_bin(damaged, back);
            } catch (const Plinth::exml_base&) {
                ++refused;
                continue;
            }
            // Damage can yield a readable tree without levels, which gives the player nothing to
            // search with.
            if (back.level_count() == 0) continue;
            search_t player(back);
            player.deep = 1;
            // Templates from a damaged tree may be nonsense, so the move's quality is not judged,
            // only that it falls on a free point.
            const point_t p = player.choose_move(board, nolik);
            EXPECT_EQ(board.get_step(p), empty) << "byte " << i << " value " << value;
        }
    }
    EXPECT_GT(refused, 0u);
}

}  // namespace
}  // namespace Vornak

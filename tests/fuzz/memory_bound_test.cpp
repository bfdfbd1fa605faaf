// How much memory a hostile file of about 1 MB can make the readers take.
// Each file is read through the file routine the program uses, with every
// operator new counted: the largest single allocation and the most bytes
// live at once. What the readers promise, and these tests hold them to:
// at most ten times the file's size live at once, besides the board's
// cells for a game (never more than field_t::max_cells, 16 MiB, whatever
// the file) and a few kilobytes whatever the input. (Expat's own memory
// does not go through operator new; the XML reader budgets it at three
// times the document, see xml_text.h.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <boost/filesystem/exception.hpp>

#include "fuzz/entries.h"
#include "model/field.h"
#include "model/game.h"
#include "model/game_persistence.h"
#include "player/classic/backtree.h"
#include "player/classic/backtree_persistence.h"
#include "player/classic/backwin_tests.h"
#include "player/templates/node.h"
#include "serialization/documents.h"
#include "tests/support/counting_new.h"
#include "tests/fuzz/image_builder.h"
#include "tests/support/sample_drawing.h"
#include "tests/support/temp_folder.h"

namespace {

using Vornak::testing::alloc_stats_t;
using fuzz_tests::image_t;

constexpr std::size_t mib = 1024 * 1024;
constexpr std::size_t file_size = mib;

// Repeats `unit` until the text is about file_size long.
std::string fill(const std::string& before, const std::string& unit, const std::string& after) {
    std::string s = before;
    while (s.size() + unit.size() + after.size() <= file_size) s += unit;
    return s + after;
}

const std::string xml_head = "<?xml version=\"1.0\"?>\n";
const std::string steps_open = "<game><field name=\"field\"><vector_step_t name=\"steps\">";
const std::string steps_close = "</vector_step_t></field></game>";

template <class Read>
alloc_stats_t read_file(const char* name, const std::string& bytes, Read read) {
    Vornak::fuzz::setup();
    const Vornak::testing::temp_folder_t folder("hostile");
    const std::string file = folder.write(name, bytes).string();
    const alloc_stats_t s = Vornak::testing::measure([&] {
        try {
            read(file);
        } catch (const Plinth::exml_base&) {
        }
    });
    std::printf("    %-44s file %7zu B: largest allocation %9zu B, peak %10zu B, %zu allocations\n", name,
                bytes.size(), s.largest, s.peak, s.count);
    return s;
}

alloc_stats_t read_game(const char* name, const std::string& text) {
    return read_file(name, text, [](const std::string& path) {
        Vornak::game_t game;
        Plinth::load_xml_file(path, game);
    });
}

alloc_stats_t read_tree(const char* name, const std::string& image) {
    return read_file(name, image, [](const std::string& path) {
        Vornak::backtree_t tree;
        Vornak::load_backtree(path, tree);
    });
}

alloc_stats_t read_sample(const char* name, const std::string& image) {
    return read_file(name, image, [](const std::string& path) {
        sample::drawing doc;
        Plinth::load_bin_file(path, doc);
    });
}

// The counts come from this binary's operator new; a tool that replaces it
// (valgrind does) leaves them empty, and the bounds would hold vacuously.
class MemoryBound : public ::testing::Test {
protected:
    void SetUp() override {
        const alloc_stats_t s = Vornak::testing::measure([] {
            int* volatile probe = new int(1);  // volatile: the pair must not be optimised away
            delete probe;
        });
        if (s.count != 1) GTEST_SKIP() << "operator new is not counted here (replaced by the environment)";
    }
};

// The most any reader may keep live, beside the board's cells.
constexpr std::size_t multiple = 10;
constexpr std::size_t fixed_allowance = 64 * 1024;
std::size_t bound_for(std::size_t file_bytes) { return multiple * file_bytes + fixed_allowance; }
// The board's cell array at its largest.
constexpr std::size_t board_cells = Vornak::field_t::max_cells * sizeof(int) + 64;

TEST_F(MemoryBound, HostileGameFiles) {
    std::string dense;  // stones side by side, 1 MB of them
    for (int i = 0; dense.size() < file_size - 100; ++i) {
        dense += "<step_t x=\"" + std::to_string(i % 1000) + "\" y=\"" + std::to_string(i / 1000) + "\" step=\"" +
                 (i % 2 ? "nolik" : "krestik") + "\"/>";
    }
    std::string many_attributes;  // one element, distinct names
    for (int i = 0; many_attributes.size() < file_size - 100; ++i) many_attributes += " a" + std::to_string(i) + "=\"\"";
    std::string many_names;  // elements of ever new names
    for (int i = 0; many_names.size() < file_size - 100; ++i) many_names += "<e" + std::to_string(i) + "/>";
    const std::string defaults = "<!DOCTYPE game [<!ATTLIST step_t";
    std::string declared;  // every stone would get 64 attributes of 1 KiB from the DTD
    for (int i = 0; i < 64; ++i) declared += " d" + std::to_string(i) + " CDATA \"" + std::string(1024, 'd') + "\"";
    const std::string elements_entity =
        "<!DOCTYPE game [<!ENTITY e \"" + [] {
            std::string s;
            while (s.size() < 60000) s += "<step_t/>";
            return s;
        }() + "\">]>";
    struct row {
        const char* name;
        std::string text;
    };
    const row rows[] = {
        {"empty elements in the steps", fill(xml_head + steps_open, "<a/>", steps_close)},
        {"empty stone elements", fill(xml_head + steps_open, "<step_t/>", steps_close)},
        {"dense stones", xml_head + steps_open + dense + steps_close},
        {"one attribute value of 1 MB", xml_head + "<game a=\"" + std::string(file_size - 40, 'v') + "\"/>"},
        {"character data of 1 MB", xml_head + "<game>" + std::string(file_size - 40, 't') + "</game>"},
        {"text in every element", fill(xml_head + steps_open, "<a>x</a>", steps_close)},
        {"entity used throughout",
         fill(xml_head + "<!DOCTYPE game [<!ENTITY e \"" + std::string(60000, 'e') + "\">]><game>", "&e;", "</game>")},
        {"entity used after 900 kB of padding",
         fill(xml_head + "<!DOCTYPE game [<!ENTITY e \"" + std::string(60000, 'e') + "\">]><game>" +
                  std::string(900000, ' '),
              "&e;", "</game>")},
        {"entity of elements used throughout",
         fill(xml_head + elements_entity + steps_open, "&e;", steps_close)},
        {"stones given 64 KiB each by the DTD",
         fill(xml_head + defaults + declared + ">]>" + steps_open, "<step_t/>", steps_close)},
        {"one element of 100 000 attributes", xml_head + "<game" + many_attributes + "/>"},
        {"elements of 100 000 names", xml_head + "<game>" + many_names + "</game>"},
        {"deep nesting", fill(xml_head + "<game>", "<a>", "")},
        {"two stones as far apart as the board holds",
         xml_head + steps_open + "<step_t x=\"0\" y=\"0\" step=\"krestik\"/>" +
             "<step_t x=\"2000\" y=\"2000\" step=\"nolik\"/>" + steps_close},
        {"stones growing the board one column each",
         [] {
             std::string s = xml_head + steps_open;
             for (int i = 0; s.size() < file_size - 100; ++i)
                 s += "<step_t x=\"" + std::to_string(i) + "\" y=\"" + std::to_string(i % 7 ? 0 : 50) + "\" step=\"" +
                      (i % 2 ? "nolik" : "krestik") + "\"/>";
             return s + steps_close;
         }()},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        const alloc_stats_t s = read_game(r.name, r.text);
        EXPECT_LE(s.largest, std::max(r.text.size(), board_cells));
        EXPECT_LE(s.peak, bound_for(r.text.size()) + board_cells);
    }
}

// Binary images: header-only nodes are the smallest entries (8 bytes with
// their offset), so a 1 MB image holds at most 2^17 of them; the tree's
// bounds (stored_tree_bounds) stop the rest.
TEST_F(MemoryBound, HostileTreeImages) {
    const std::vector<std::string> names = {"tree", "root", "child", "steps", "template_number", "x", "y", "step"};
    const std::vector<std::string> types = {"backtree_t", "backwins_t", "compare_tree", "node", "vector_node",
                                            "vector_step_t", "step_t", "step"};
    auto sequence_of = [](std::uint32_t header, const std::string& element) {
        image_t t;
        const auto n = static_cast<std::uint32_t>((file_size - 200) / (element.size() + 4));
        t.u32(header | fuzz_tests::unnamed_flag).u32(n);
        for (std::uint32_t i = 0; i <= n; ++i) t.u32(static_cast<std::uint32_t>(element.size()) * i);
        for (std::uint32_t i = 0; i < n; ++i) t.raw(element);
        return t.bytes;
    };
    auto tree_with_root = [&](const std::string& root_node) {
        const std::string tree = image_t()
                                     .u32(2 | fuzz_tests::named_flag)
                                     .table({fuzz_tests::u32_bytes(1) + root_node})
                                     .bytes;
        const std::string level =
            image_t().u32(1 | fuzz_tests::named_flag).table({fuzz_tests::u32_bytes(0) + tree}).bytes;
        return image_t().strings(names).strings(types).u32(0 | fuzz_tests::unnamed_flag).table({level}).bytes;
    };
    const std::string header_only_node = fuzz_tests::u32_bytes(3);
    const std::string header_only_step = fuzz_tests::u32_bytes(6);
    // A leaf numbered 0 asking for its origin empty.
    const std::string origin = image_t()
                                   .u32(6 | fuzz_tests::named_flag)
                                   .table({fuzz_tests::u32_bytes(5) + fuzz_tests::u32_bytes(fuzz_tests::int_type) +
                                               fuzz_tests::u32_bytes(0),
                                           fuzz_tests::u32_bytes(6) + fuzz_tests::u32_bytes(fuzz_tests::int_type) +
                                               fuzz_tests::u32_bytes(0),
                                           fuzz_tests::u32_bytes(7) + fuzz_tests::u32_bytes(7) + "empty"})
                                   .bytes;
    const std::string template_leaf =
        image_t()
            .u32(3 | fuzz_tests::named_flag)
            .table({fuzz_tests::u32_bytes(4) + fuzz_tests::u32_bytes(fuzz_tests::int_type) + fuzz_tests::u32_bytes(0),
                    fuzz_tests::u32_bytes(3) + image_t().u32(5 | fuzz_tests::unnamed_flag).table({origin}).bytes})
            .bytes;
    const auto with_children = [&](const std::string& child) {
        return image_t()
            .u32(3 | fuzz_tests::named_flag)
            .table({fuzz_tests::u32_bytes(2) + sequence_of(4, child)})
            .bytes;
    };
    const std::string many_steps =
        image_t().u32(3 | fuzz_tests::named_flag).table({fuzz_tests::u32_bytes(3) + sequence_of(5, header_only_step)}).bytes;
    const std::string levels = image_t().strings(names).strings(types).bytes + sequence_of(0, fuzz_tests::u32_bytes(1));

    struct row {
        const char* name;
        std::string image;
    };
    const row rows[] = {
        {"a node with 2^17 children that answer nothing", tree_with_root(with_children(header_only_node))},
        {"a node with as many templates as fit", tree_with_root(with_children(template_leaf))},
        {"a node with 2^17 conditions", tree_with_root(many_steps)},
        {"2^17 levels", levels},
        {"a count of 2^30 entries in a tiny image",
         image_t().strings(names).strings(types).u32(fuzz_tests::unnamed_flag).u32(0x40000000u).u32(0).bytes},
        {"a name table claiming 2^32-1 strings", image_t().u32(0xFFFFFFFFu).u32(0).bytes},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        const alloc_stats_t s = read_tree(r.name, r.image);
        EXPECT_LE(s.largest, r.image.size() + fixed_allowance);
        EXPECT_LE(s.peak, bound_for(r.image.size()));
    }
}

TEST_F(MemoryBound, HostileSampleImage) {
    // A drawing whose path is a sequence of 2^17 header-only points, each
    // refused (its "x" is required): the sequence grows with the elements
    // read, so a stored count claims nothing before its elements read.
    const std::vector<std::string> names = {"x", "y", "origin", "path"};
    const std::vector<std::string> types = {"drawing", "pt", "vector_pt"};
    image_t t;
    const std::uint32_t n = (file_size - 200) / 8;
    t.u32(2 | fuzz_tests::unnamed_flag).u32(n);
    for (std::uint32_t i = 0; i <= n; ++i) t.u32(4 * i);
    for (std::uint32_t i = 0; i < n; ++i) t.u32(1);
    const std::string origin = image_t()
                                   .u32(1 | fuzz_tests::named_flag)
                                   .table({fuzz_tests::u32_bytes(0) + fuzz_tests::u32_bytes(fuzz_tests::int_type) +
                                               fuzz_tests::u32_bytes(1),
                                           fuzz_tests::u32_bytes(1) + fuzz_tests::u32_bytes(fuzz_tests::int_type) +
                                               fuzz_tests::u32_bytes(2)})
                                   .bytes;
    const std::string image = image_t()
                                  .strings(names)
                                  .strings(types)
                                  .u32(0 | fuzz_tests::named_flag)
                                  .table({fuzz_tests::u32_bytes(2) + origin, fuzz_tests::u32_bytes(3) + t.bytes})
                                  .bytes;
    try {  // the image must reach the points, or the bound holds vacuously
        sample::drawing d;
        Plinth::from_bin(image.data(), image.size(), d);
        ADD_FAILURE() << "the image was read";
    } catch (const Plinth::exml_base& e) {
        EXPECT_STREQ(e.what(), "attribute x not found at path:0:x");
    }
    const alloc_stats_t s = read_sample("a path of 2^17 points", image);
    EXPECT_LE(s.largest, image.size() + fixed_allowance);
    EXPECT_LE(s.peak, 2 * image.size());
}

// A file larger than any of its kind is refused before anything of it is
// read: a sparse file of 2 GiB costs nothing, whatever it claims to hold.
TEST_F(MemoryBound, FilesBeyondTheLimitOfTheirKindAreNotRead) {
    Vornak::fuzz::setup();
    struct kind_case {
        const char* name;
        std::uintmax_t limit;
        std::string kind;
        std::function<void(const std::string&)> read;
    };
    const kind_case kinds[] = {
        {"big.gm", Vornak::max_game_file_size, "a game file",
         [](const std::string& path) {
             Vornak::game_t game;
             Plinth::load_xml_file(path, game);
         }},
        {"backtree.bin", Vornak::max_tree_file_size, "a tree image",
         [](const std::string& path) {
             Vornak::backtree_t tree;
             Vornak::load_backtree(path, tree);
         }},
    };
    for (const kind_case& k : kinds) {
        for (const std::uintmax_t size : {k.limit + 1, std::uintmax_t{2} << 30}) {
            SCOPED_TRACE(std::string(k.name) + " of " + std::to_string(size) + " bytes");
            const Vornak::testing::temp_folder_t folder("hostile");
            const std::string file = folder.write(k.name, "").string();
            std::filesystem::resize_file(file, size);
            std::string error;
            const alloc_stats_t s = Vornak::testing::measure([&] {
                try {
                    k.read(file);
                } catch (const boost::filesystem::filesystem_error& e) {
                    error = e.what();
                }
            });
            EXPECT_NE(error.find("the file holds " + std::to_string(size) + " bytes, more than the " +
                                 std::to_string(k.limit) + " bytes " + k.kind + " may have"),
                      std::string::npos)
                << error;
            EXPECT_NE(error.find(file), std::string::npos) << error;
            EXPECT_LT(s.peak, fixed_allowance);
        }
    }
    // At the limit the file is read (and refused for what it holds).
    const Vornak::testing::temp_folder_t folder("hostile");
    const std::string at_limit = folder.write("limit.gm", "").string();
    std::filesystem::resize_file(at_limit, Vornak::max_game_file_size);
    Vornak::game_t game;
    EXPECT_THROW(Plinth::load_xml_file(at_limit, game), Plinth::exml_parse_error);
}

// A game file of stones each one column beyond the last: the board grows
// its area once for the whole list, not once per stone (which laid every
// cell out again each time: seconds for a file of 200 kB).
TEST_F(MemoryBound, BoardGrowsOnceForALongStrip) {
    std::vector<Vornak::step_t> strip;
    for (int i = 0; i < 20000; ++i) strip.push_back({i, i % 3 == 0 ? 30 : 0, i % 2 ? Vornak::nolik : Vornak::krestik});
    Vornak::field_t board;
    const alloc_stats_t s = Vornak::testing::measure([&] { board.set_steps(strip); });
    EXPECT_EQ(board.steps, strip);
    EXPECT_EQ(board.covered_area(), Vornak::rectT<int>(-25, 0, 19999, 55));
    // The cells three times at most (first stone, two corners), the history
    // doubling: a few dozen allocations, not one per stone.
    EXPECT_LT(s.count, 100u);
}

// A stored tree whose nodes hold long lists of conditions above many
// leaves: the computer player's compiled form of a level must not copy the
// path once per leaf (quadratic in the image's size: gigabytes for 1 MB).
TEST_F(MemoryBound, CompilingALoadedTreeStaysLinear) {
    Vornak::backtree_t tree;
    tree.levels.resize(1);
    auto root = std::make_shared<Vornak::compare_tree::node_t>();
    for (int i = 0; i < 3000; ++i) root->steps.push_back({i, 1, Vornak::krestik});
    for (int i = 0; i < 3000; ++i) {
        auto leaf = std::make_shared<Vornak::compare_tree::node_t>();
        leaf->template_number = i;
        root->child.push_back(leaf);
    }
    tree.levels[0].tree.root = root;
    Vornak::backwin_tests_t compiled;
    const alloc_stats_t s = Vornak::testing::measure([&] { compiled.sync(tree); });
    std::printf("    compiling 3000 leaves under 3000 conditions: largest %zu B, peak %zu B\n", s.largest, s.peak);
    EXPECT_EQ(compiled.level_count(), 1u);
    EXPECT_LE(s.peak, 4 * mib);
}

}  // namespace

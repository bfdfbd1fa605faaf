// Game files whose stones lie far apart or at the 32-bit limits, read
// through the file routine. The board holds stones only within a bounded
// area, so such files are refused with an error naming the file; stones
// at the very edge of the grid that fit are read and checked for a win
// without overflow.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "fuzz/entries.h"
#include "model/field.h"
#include "model/game.h"
#include "model/game_persistence.h"
#include "serialization/documents.h"
#include "tests/support/temp_folder.h"

namespace {

struct stone {
    std::string x, y, side;
};

std::string game_text(const std::vector<stone>& stones) {
    std::string doc = "<?xml version='1.0' encoding='utf-8' ?>\n<game >\n<field name=\"field\" >\n"
                      "<vector_step_t name=\"steps\" >\n";
    for (const stone& s : stones)
        doc += "<step_t x=\"" + s.x + "\" y=\"" + s.y + "\" step=\"" + s.side + "\" />\n";
    return doc + "</vector_step_t>\n</field>\n<mfc_player name=\"krestik\" />\n"
                 "<backwin_player deep=\"2\" name=\"nolik\" />\n</game>\n";
}

struct outcome {
    std::string error;  // "" when the file was read
    std::vector<Vornak::step_t> steps;
    bool running = false;
};

outcome load(const std::vector<stone>& stones, std::string& path) {
    Vornak::fuzz::setup();
    const Vornak::testing::temp_folder_t folder("hostile");
    const std::string file = folder.write("far.gm", game_text(stones)).string();
    path = file;
    outcome o;
    Vornak::game_t game;
    try {
        Plinth::load_xml_file(file, game);
        o.running = game.is_running();
    } catch (const Plinth::exml_base& e) {
        o.error = e.what();
    }
    o.steps = game.board->steps;
    return o;
}

const std::string max = std::to_string(INT_MAX);
const std::string min = std::to_string(INT_MIN);
const std::string min1 = std::to_string(-INT_MAX);

TEST(HostileGame, StonesTooFarApartAreRefusedNamingTheFile) {
    struct row {
        const char* what;
        std::vector<stone> stones;
        const char* says;
        std::size_t kept;  // stones placed before the refused one
    };
    const row rows[] = {
        {"two stones 5000 apart", {{"0", "0", "krestik"}, {"5000", "5000", "nolik"}}, "too far", 1},
        {"a strip longer than the board allows", {{"0", "0", "krestik"}, {"5000000", "0", "nolik"}}, "too far", 1},
        {"opposite corners of the grid", {{max, max, "krestik"}, {min1, min1, "nolik"}}, "too far", 1},
        {"the one coordinate the board cannot hold", {{"0", min, "krestik"}}, "outside the board", 0},
        {"x beyond 32 bits", {{"0", "0", "krestik"}, {"2147483648", "0", "nolik"}}, "", 0},
        {"y below 32 bits", {{"0", "-2147483649", "krestik"}}, "", 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        std::string path;
        const outcome o = load(r.stones, path);
        ASSERT_NE(o.error, "");
        EXPECT_NE(o.error.find(r.says), std::string::npos) << o.error;
        EXPECT_NE(o.error.find(path), std::string::npos) << o.error;
        EXPECT_NE(o.error.find("field"), std::string::npos) << o.error;
        EXPECT_EQ(o.steps.size(), r.kept);
    }
}

TEST(HostileGame, StonesAtTheEdgesOfTheGridAreReadAndChecked) {
    // Five in a row ending on the last column and row of the grid: read,
    // and the win is seen without a coordinate overflowing.
    std::vector<stone> stones;
    for (int i = 0; i < 5; ++i) {
        stones.push_back({std::to_string(INT_MAX - i), max, "krestik"});
        if (i < 4) stones.push_back({std::to_string(INT_MAX - i), std::to_string(INT_MAX - 1), "nolik"});
    }
    std::string path;
    outcome o = load(stones, path);
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(o.steps.size(), 9u);
    EXPECT_FALSE(o.running) << "the cross's five in a row on the edge was not seen";

    // The same near the lowest coordinates the board holds.
    stones.clear();
    for (int i = 0; i < 4; ++i) {
        stones.push_back({min1, std::to_string(-INT_MAX + i), "krestik"});
        stones.push_back({std::to_string(-INT_MAX + 1), std::to_string(-INT_MAX + i), "nolik"});
    }
    o = load(stones, path);
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(o.steps.size(), 8u);
    EXPECT_TRUE(o.running);
}

TEST(HostileGame, LongStripOfStonesReads) {
    // Each stone one column beyond the last: with a growth per stone the
    // board would lay its cells out again for every stone read.
    std::vector<stone> stones;
    const int count = 20000;
    for (int i = 0; i < count; ++i) stones.push_back({std::to_string(i), "0", i % 2 ? "nolik" : "krestik"});
    std::string path;
    const outcome o = load(stones, path);
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(o.steps.size(), static_cast<std::size_t>(count));
}

}  // namespace

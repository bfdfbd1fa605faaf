// The computer player and its stored data: the first player made while the
// process-wide tree has no levels reads "backtree.bin" from the current
// directory, copies never do; the stored search depth and its bound.
#include <gtest/gtest.h>

#include <boost/filesystem/exception.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/game.h"
#include "model/game_persistence.h"
#include "player/classic/backtree.h"
#include "player/classic/backtree_persistence.h"
#include "player/classic/bwplayer.h"
#include "player/classic/stored_depth.h"
#include "serialization/documents.h"
#include "tests/persistence/persistence_fixture.h"
#include "tests/support/temp_folder.h"

namespace Vornak {
namespace {

// Each test runs in an empty directory of its own, starting with a
// process-wide tree without levels.
class StoredPlayer : public ::testing::Test {
protected:
    // One level keeps the sanitizer build quick; the file and the search
    // do not depend on the number of levels.
    static void SetUpTestSuite() {
        built = new backtree_t;
        built->build(1);
    }
    static void TearDownTestSuite() { delete built; }

    void SetUp() override {
        previous = std::filesystem::current_path();
        dir.emplace("player");
        std::filesystem::current_path(dir->path());
        the_backtree().levels.clear();
    }
    void TearDown() override {
        std::filesystem::current_path(previous);
        dir.reset();
        the_backtree().levels.clear();
    }

    static backtree_t* built;
    std::filesystem::path previous;
    std::optional<testing::temp_folder_t> dir;
};
backtree_t* StoredPlayer::built = nullptr;

TEST_F(StoredPlayer, FirstPlayerReadsTheStoredTree) {
    save_backtree(backtree_file_name, *built);
    bwplayer_t player;
    ASSERT_EQ(the_backtree().level_count(), 1u);
    for (std::size_t level = 0; level < 1; ++level) {
        EXPECT_EQ(the_backtree().levels[level].tree.bbox, built->levels[level].tree.bbox);
        ASSERT_TRUE(the_backtree().levels[level].tree.root);
        EXPECT_EQ(the_backtree().levels[level].tree.root->child.size(),
                  built->levels[level].tree.root->child.size());
    }
    // The tree is read once: later players leave it alone, file or not.
    const auto root = the_backtree().levels[0].tree.root;
    std::filesystem::remove(backtree_file_name);
    bwplayer_t second;
    EXPECT_EQ(the_backtree().levels[0].tree.root, root);
}

TEST_F(StoredPlayer, MissingTreeFileLeavesTheConstructor) {
    EXPECT_THROW(bwplayer_t(), boost::filesystem::filesystem_error);
    EXPECT_EQ(the_backtree().level_count(), 0u);
}

TEST_F(StoredPlayer, DamagedTreeFileIsAnErrorNamingIt) {
    std::vector<char> image;
    Plinth::to_bin(*built, image);
    {
        std::ofstream out(backtree_file_name, std::ios::binary);
        out.write(image.data(), static_cast<std::streamsize>(image.size() / 3));
    }
    try {
        bwplayer_t player;
        ADD_FAILURE() << "made from a damaged tree";
    } catch (const Plinth::exml_base& e) {
        EXPECT_EQ(e.file_name(), backtree_file_name);
        EXPECT_NE(std::string(e.what()).find(backtree_file_name), std::string::npos);
    }
    // Nothing half read stays behind for the next player.
    EXPECT_EQ(the_backtree().level_count(), 0u);
}

TEST_F(StoredPlayer, CopiesNeverReadTheFile) {
    the_backtree().build(1);
    bwplayer_t original;
    original.deep = 5;
    the_backtree().levels.clear();
    // No file here: a copy that looked for it would throw.
    bwplayer_t copy(original);
    EXPECT_EQ(copy.deep, 5u);
    std::unique_ptr<Plinth::packable_t> cloned(original.clone());
    EXPECT_EQ(dynamic_cast<bwplayer_t&>(*cloned).deep, 5u);
    EXPECT_EQ(the_backtree().level_count(), 0u);
}

TEST_F(StoredPlayer, StoredDepthWithinTheBoundIsReadOthersRefused) {
    the_backtree().build(1);
    struct depth_case {
        std::string text;
        bool accepted;
        unsigned deep;
    };
    const std::vector<depth_case> cases = {
        {"0", true, 0},      {"3", true, 3},          {"6", true, 6},
        {"7", false, 0},     {"100", false, 0},       {"4294967295", false, 0},
    };
    for (const depth_case& c : cases) {
        SCOPED_TRACE(c.text);
        bwplayer_t player;
        player.deep = 2;
        const std::string xml = "<backwin_player deep=\"" + c.text + "\"/>";
        if (c.accepted) {
            Plinth::from_xml(xml, player);
            EXPECT_EQ(player.deep, c.deep);
            continue;
        }
        try {
            Plinth::from_xml(xml, player);
            ADD_FAILURE() << "depth accepted";
        } catch (const Plinth::exml_bad_number& e) {
            EXPECT_EQ(e.message(), "deep \"" + c.text + "\" is not a whole number from 0 to " +
                                       std::to_string(max_stored_deep));
            EXPECT_EQ(testing::context_path(e), "deep");
        }
        EXPECT_EQ(player.deep, 2u);  // left as it was
    }
    // A negative depth is refused, never wrapped round to a small depth
    // ("-4294967293" would read as 3).
    for (const char* text : {"-1", "-4294967293"}) {
        SCOPED_TRACE(text);
        bwplayer_t player;
        player.deep = 2;
        try {
            Plinth::from_xml(std::string("<backwin_player deep=\"") + text + "\"/>", player);
            ADD_FAILURE() << "depth accepted";
        } catch (const Plinth::exml_bad_number& e) {
            EXPECT_EQ(e.value(), text);
            EXPECT_EQ(testing::context_path(e), "deep");
        }
        EXPECT_EQ(player.deep, 2u);
    }
}

// Depth 0 looks one level below the root for back-wins and nothing more:
// a whole game at that depth plays legal moves to a win.
TEST_F(StoredPlayer, DepthZeroPlaysWholeGames) {
    the_backtree().levels = built->levels;
    for (unsigned cross_deep : {0u, 1u}) {
        SCOPED_TRACE(cross_deep);
        game_t game;
        auto cross = std::make_shared<bwplayer_t>();
        auto naught = std::make_shared<bwplayer_t>();
        cross->deep = cross_deep;
        naught->deep = 0;
        game.seat(cross, naught);
        game.new_game();
        EXPECT_TRUE(game.check_win());
        EXPECT_GT(game.board->steps.size(), 8u);
        EXPECT_LT(game.board->steps.size(), 400u);
    }
}

}  // namespace
}  // namespace Vornak

// A board of fixed size in a game file: the optional attribute "size" of
// "field", written for such boards only, read with the one reader of
// stored numbers; files without it are the unbounded game.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/game.h"
#include "model/game_persistence.h"
#include "model/human_player.h"
#include "serialization/documents.h"
#include "serialization/exml_errors.h"
#include "serialization/pack_library.h"
#include "tests/persistence/persistence_fixture.h"
#include "tests/support/temp_folder.h"

namespace Vornak {
namespace {

// Saves games on boards of several sizes and reads them back, then loads hand-written files whose
// size, or whose stone for that size, must be refused. Both tests pass through one file in a
// temporary folder and inspect the board after each load. The human player class is registered
// before the first load, because the players in a file are made from their element names.
class BoardSizePersistence : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Plinth::pack_library::instance().add_class(human_player_t()); }

    testing::temp_folder_t dir{"board-size"};
    const std::string path = (dir / "g.gm").string();

    // A game file whose "field" element opens as `field`.
    std::string game_file(const std::string& field) const {
        return "<?xml version='1.0' encoding='utf-8' ?>\n<game >\n" + field +
               "\n<vector_step_t name=\"steps\" >\n<step_t x=\"0\" y=\"0\" step=\"krestik\" />\n"
               "<step_t x=\"3\" y=\"2\" step=\"nolik\" />\n</vector_step_t>\n</field>\n"
               "<mfc_player name=\"krestik\" />\n<mfc_player name=\"nolik\" />\n</game>\n";
    }
};

TEST_F(BoardSizePersistence, TheSizeIsKeptAndFilesWithoutItAreUnbounded) {
    for (const int size : {0, 5, 15, 20, 100}) {
        SCOPED_TRACE(size);
        game_t game;
        game.seat(std::make_shared<human_player_t>(), std::make_shared<human_player_t>());
        game.board->set_size(size);
        game.new_game();
        game.make_step(*game.nolik_player, point_t{1, 1});
        Plinth::save_xml_file(path, game);
        const std::string text = testing::read_file(path);
        if (size == 0) {
            EXPECT_EQ(text.find("size="), std::string::npos) << text;
        } else {
            EXPECT_NE(text.find("<field size=\"" + std::to_string(size) + "\" name=\"field\""), std::string::npos)
                << text;
        }

        // The preset size differs from the stored one in each round: 15 when the file says 20,
        // otherwise 20. For size 0 the load must therefore turn 20 back into 0 without any
        // attribute telling it to.
        game_t read;
        // Whatever the board was before, the file decides.
        read.board->set_size(size == 20 ? 15 : 20);
        Plinth::load_xml_file(path, read);
        EXPECT_EQ(read.board->size(), size);
        EXPECT_EQ(read.board->steps, game.board->steps);
    }
}

TEST_F(BoardSizePersistence, SizesOutOfRangeAndStonesBeyondTheBoardAreRefused) {
    // 4 and 101 lie just outside the range. "0" is refused too, although size 0 is valid in
    // memory: an unbounded board is stored by leaving the attribute out.
    for (const char* text : {"4", "101", "0", "-15", "15.0", "fifteen", ""}) {
        SCOPED_TRACE(text);
        testing::write_file(path, game_file(std::string("<field size=\"") + text + "\" name=\"field\" >"));
        game_t game;
        try {
            Plinth::load_xml_file(path, game);
            ADD_FAILURE() << "size accepted";
        } catch (const Plinth::exml_bad_number& e) {
            EXPECT_EQ(std::string(e.what()), "size \"" + std::string(text) +
                                                 "\" is not a whole number from 5 to 100 at " + path +
                                                 " line:3 field:size");
        }
        // The file holds two stones, so an empty history shows that the size is refused before
        // either is placed.
        EXPECT_TRUE(game.board->steps.empty());
    }
    // The stone at (3, 2) lies beyond a board of 5 x 5.
    testing::write_file(path, game_file("<field size=\"5\" name=\"field\" >"));
    game_t game;
    try {
        Plinth::load_xml_file(path, game);
        ADD_FAILURE() << "a stone beyond the board was read";
    } catch (const Plinth::exml_base& e) {
        EXPECT_NE(std::string(e.what()).find("Point (3;2) lies outside the 5 x 5 board"), std::string::npos)
            << e.what();
        EXPECT_EQ(testing::context_path(e), "field");
    }
    // The stone at (0, 0) was placed before the refusal and stays.
    EXPECT_EQ(game.board->steps.size(), 1u);
}

}  // namespace
}  // namespace Vornak

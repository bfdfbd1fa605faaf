// Numbers and members of a game file as a hostile file writes them: every
// stored number is read by one reader and a refusal names the file, the
// line, the attribute, the value as written and what is allowed; a game
// holds its board and one player for each side, nothing else, nothing
// twice, and a player holds only its own attributes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/game.h"
#include "model/game_persistence.h"
#include "model/human_player.h"
#include "player/classic/backtree.h"
#include "player/classic/bwplayer.h"
#include "player/strong/strong_player.h"
#include "serialization/documents.h"
#include "serialization/pack_library.h"
#include "tests/persistence/persistence_fixture.h"
#include "tests/support/temp_folder.h"

namespace Vornak {
namespace {

using testing::context_path;

// Puts malformed and out-of-range values into an otherwise valid game file and checks both the
// refusal and what the game holds afterwards. The tests share one template in which the cross, the
// naught and the second stone can be replaced, so each case varies as little as possible and its
// line or context is known in advance. Levels go through a file on disk, which lets the error name
// it; the other cases are read from a string, or from the binary form. All three player classes
// are registered first, after the tree that the classic player needs has been given a level.
class StoredNumbers : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (the_backtree().level_count() == 0) the_backtree().build(1);
        Plinth::pack_library::instance().add_class(human_player_t());
        Plinth::pack_library::instance().add_class(bwplayer_t());
        Plinth::pack_library::instance().add_class(strong_player_t());
    }

    // A game file of two stones whose naught player, on line 12, is `naught`.
    static std::string game_file(const std::string& naught, const std::string& cross = "<mfc_player name=\"krestik\"/>",
                                 const std::string& stone = "<step_t x=\"1\" y=\"0\" step=\"nolik\"/>") {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"  // 1
               "<game>\n"                                       // 2
               "  <field name=\"field\">\n"                     // 3
               "    <vector_step_t name=\"steps\">\n"           // 4
               "      <step_t x=\"0\" y=\"0\" step=\"krestik\"/>\n"  // 5
               "      " + stone + "\n"                          // 6
               "    </vector_step_t>\n"                         // 7
               "  </field>\n"                                   // 8
               "\n"                                             // 9
               "\n"                                             // 10
               "  " + cross + "\n"                              // 11
               "  " + naught + "\n"                             // 12
               "</game>\n";
    }

    testing::temp_folder_t dir{"numbers"};
};

TEST_F(StoredNumbers, BadLevelsAreRefusedNamingFileLineAttributeValueAndRange) {
    // Long enough to show that the message shortens what it quotes: the first 32 digits, three
    // dots and the full length in bytes.
    const std::string ten_thousand_digits(10000, '1');
    struct level_case {
        std::string text;
        std::string shown;  // as the message quotes it
    };
    // Several values would turn into something else if they were cut to a fixed width. 4294967297
    // is 2^32 + 1 and would become the valid level 1 in 32 bits, and 18446744073709551616 is 2^64
    // and would become 0 in 64 bits. 0 and 6 are the nearest values outside the range, and the
    // texts with blanks, a fraction, a prefix or an exponent must not be read up to the first odd
    // character.
    const level_case cases[] = {
        {"-1", "\"-1\""},
        {"0", "\"0\""},
        {"6", "\"6\""},
        {"2147483648", "\"2147483648\""},
        {"4294967297", "\"4294967297\""},
        {"18446744073709551616", "\"18446744073709551616\""},
        {"abc", "\"abc\""},
        {"", "\"\""},
        {" 5", "\" 5\""},
        {"5 ", "\"5 \""},
        {"5.0", "\"5.0\""},
        {"0x5", "\"0x5\""},
        {"1e0", "\"1e0\""},
        {"\xef\xbc\x95", "\"\xef\xbc\x95\""},
        {ten_thousand_digits, "\"" + std::string(32, '1') + "...\" (10000 bytes)"},
    };
    const std::string path = (dir / "g.gm").string();
    for (const level_case& c : cases) {
        SCOPED_TRACE(c.shown);
        testing::write_file(path, game_file("<strong_player level=\"" + c.text + "\" name=\"nolik\"/>"));
        game_t game;
        try {
            Plinth::load_xml_file(path, game);
            ADD_FAILURE() << "level accepted";
        } catch (const Plinth::exml_bad_number& e) {
            EXPECT_EQ(e.name(), "level");
            // value() returns the text in full, even for the 10000 digits that the message
            // shortens.
            EXPECT_EQ(e.value(), c.text);
            EXPECT_EQ(e.allowed(), "a whole number from 1 to 5");
            EXPECT_EQ(e.line(), 12);
            EXPECT_EQ(e.file_name(), path);
            EXPECT_EQ(std::string(e.what()),
                      "level " + c.shown + " is not a whole number from 1 to 5 at " + path + " line:12 nolik:level");
        }
        // The game started without players, so a null naught shows that no player with a default
        // or clamped level was seated instead.
        EXPECT_FALSE(game.nolik_player);
    }
    // The levels there are, as written or with leading zeros.
    for (const char* text : {"1", "5", "05"}) {
        SCOPED_TRACE(text);
        testing::write_file(path, game_file(std::string("<strong_player level=\"") + text + "\" name=\"nolik\"/>"));
        game_t game;
        Plinth::load_xml_file(path, game);
        const auto* strong = dynamic_cast<const strong_player_t*>(game.nolik_player.get());
        ASSERT_NE(strong, nullptr);
        // stoul reads in base 10 here, so "05" is 5 and not an octal number.
        EXPECT_EQ(strong->level, std::stoul(text));
    }
}

// Depths and coordinates go through the same reader.
TEST_F(StoredNumbers, DepthsAndCoordinatesAreReadAlike) {
    struct value_case {
        std::string naught;
        std::string stone;
        std::string message;
        std::string context;
    };
    const std::string human = "<mfc_player name=\"nolik\"/>";
    const std::string stone = "<step_t x=\"1\" y=\"0\" step=\"nolik\"/>";
    // Each case spoils either the naught or the stone and leaves the other valid. -4294967293 is 3
    // - 2^32 and would become the allowed depth 3 if it wrapped round in 32 bits; 2147483648 is
    // one more than the largest signed 32-bit coordinate. The 1 in "x:1:steps:field" is the index
    // of the template's second stone.
    const value_case cases[] = {
        {"<backwin_player deep=\"7\" name=\"nolik\"/>", stone, "deep \"7\" is not a whole number from 0 to 6",
         "deep:nolik"},
        {"<backwin_player deep=\"-4294967293\" name=\"nolik\"/>", stone,
         "deep \"-4294967293\" is not a whole number from 0 to 6", "deep:nolik"},
        {"<backwin_player deep=\"3.0\" name=\"nolik\"/>", stone, "deep \"3.0\" is not a whole number from 0 to 6",
         "deep:nolik"},
        {human, "<step_t x=\"1e0\" y=\"0\" step=\"nolik\"/>",
         "x \"1e0\" is not a whole number from -2147483648 to 2147483647", "x:1:steps:field"},
        {human, "<step_t x=\"1\" y=\"2147483648\" step=\"nolik\"/>",
         "y \"2147483648\" is not a whole number from -2147483648 to 2147483647", "y:1:steps:field"},
    };
    for (const value_case& c : cases) {
        SCOPED_TRACE(c.message);
        game_t game;
        try {
            // The cross is the template's default, spelled out only because the stone comes after
            // it in the argument list.
            Plinth::from_xml(game_file(c.naught, "<mfc_player name=\"krestik\"/>", c.stone), game);
            ADD_FAILURE() << "accepted";
        } catch (const Plinth::exml_bad_number& e) {
            EXPECT_EQ(e.message(), c.message);
            EXPECT_EQ(context_path(e), c.context);
        }
    }
}

// The binary form stores a level as a raw number: it is held to the same
// range, and the refusal quotes it in decimal.
TEST_F(StoredNumbers, RawLevelsOutOfRangeAreRefusedToo) {
    strong_player_t stored(3);
    // The level is assigned after construction so that the image really contains a 9, which no
    // valid player would store.
    stored.level = 9;
    std::vector<char> image;
    Plinth::to_bin(stored, image);
    strong_player_t player(2);
    try {
        Plinth::from_bin(image, player);
        ADD_FAILURE() << "level accepted";
    } catch (const Plinth::exml_bad_number& e) {
        EXPECT_EQ(e.message(), "level \"9\" is not a whole number from 1 to 5");
    }
    // The target starts at 2, which differs from both 3 and 9, so any partial read would show.
    EXPECT_EQ(player.level, 2u);
}

TEST_F(StoredNumbers, AGameHoldsOnePlayerForEachSideAndNothingElse) {
    struct shape_case {
        const char* name;
        std::string cross;
        std::string naught;
        std::string message;
        std::string context;
    };
    const std::string cross = "<mfc_player name=\"krestik\"/>";
    const std::string naught = "<strong_player level=\"3\" name=\"nolik\"/>";
    // The surplus players carry level 0, which is itself out of range, in the first and the nested
    // case. The expected message speaks of the surplus element, so the shape of the game is
    // checked before that level is read. The player without a name is reported as "3", its index
    // after the board, the cross and the naught.
    const shape_case cases[] = {
        {"a second player for a side", cross, naught + "<strong_player level=\"0\" name=\"nolik\"/>",
         "a second \"nolik\" (strong_player): a game holds \"field\", \"krestik\" and \"nolik\" once each", "nolik"},
        {"a third player", cross, naught + "<strong_player level=\"4\" name=\"third\"/>",
         "strong_player named \"third\" is no part of a game, which holds \"field\", \"krestik\" and \"nolik\" "
         "once each",
         "third"},
        {"a player without a side", cross, naught + "<mfc_player/>",
         "mfc_player without a name is no part of a game, which holds \"field\", \"krestik\" and \"nolik\" once "
         "each",
         "3"},
        {"a second board", cross + "<field name=\"field\"/>", naught,
         "a second \"field\" (field): a game holds \"field\", \"krestik\" and \"nolik\" once each", "field"},
        {"a player inside a player", cross,
         "<strong_player level=\"3\" name=\"nolik\"><strong_player level=\"0\" name=\"nolik\"/></strong_player>",
         "the player for \"nolik\" holds strong_player; a player holds no elements", "nolik"},
        {"the classic player's depth on the strong player", cross,
         "<strong_player level=\"3\" deep=\"2\" name=\"nolik\"/>",
         "strong_player has no attribute \"deep\"; it takes \"level\"", "deep:nolik"},
        {"a depth on the human player", "<mfc_player deep=\"2\" name=\"krestik\"/>", naught,
         "mfc_player has no attribute \"deep\"; it takes none", "deep:krestik"},
    };
    for (const shape_case& c : cases) {
        SCOPED_TRACE(c.name);
        game_t game;
        const auto before = std::make_shared<human_player_t>();
        game.seat(before, std::make_shared<human_player_t>());
        try {
            Plinth::from_xml(game_file(c.naught, c.cross), game);
            ADD_FAILURE() << "accepted";
        } catch (const Plinth::exml_unknown& e) {
            EXPECT_EQ(e.message(), c.message);
            EXPECT_EQ(context_path(e), c.context);
            EXPECT_GT(e.context().front().line, 0);
        }
        // The same object must still be seated, although most of these files contain a perfectly
        // readable cross.
        EXPECT_EQ(game.krestik_player, before);
    }
    // The attributes a player writes itself are read in any letter case,
    // as every attribute is.
    game_t game;
    // Attribute names are matched without regard to case, unlike the player's element name, which
    // must be written exactly.
    Plinth::from_xml(game_file("<strong_player LEVEL=\"2\" name=\"nolik\"/>"), game);
    ASSERT_NE(dynamic_cast<const strong_player_t*>(game.nolik_player.get()), nullptr);
    EXPECT_EQ(dynamic_cast<const strong_player_t&>(*game.nolik_player).level, 2u);
}

}  // namespace
}  // namespace Vornak

// Saved games: the XML layout, round trips in every state with both player
// kinds, and every way a game file can be wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "model/game.h"
#include "model/game_persistence.h"
#include "model/human_player.h"
#include "player/classic/backtree.h"
#include "player/classic/bwplayer.h"
#include "serialization/pack_library.h"
#include "serialization/documents.h"
#include "serialization/exml_errors.h"
#include "tests/persistence/persistence_fixture.h"
#include "tests/support/temp_folder.h"

namespace Vornak {
namespace {

using testing::context_path;

// Checks game files in both directions: the XML a game writes, the game that comes back from it,
// and the exact error for each kind of damaged input. Most tests build a document around a few
// stones and players, read it into a fresh game and compare the stones, the players or the message
// and context of the caught error. Several also fix what a failed load leaves behind, since
// loading is not all or nothing. Both player classes must be registered before a file is read, and
// the process-wide tree must have a level before a computer player is made.
class GamePersistence : public ::testing::Test {
protected:
    // Both player kinds registered; a one-level tree lets the computer
    // player's prototype be made without "backtree.bin".
    static void SetUpTestSuite() {
        // This has to come before the registration of bwplayer_t, whose prototype is constructed
        // on the spot. The guard keeps a tree that another suite in the same process has already
        // built.
        if (the_backtree().level_count() == 0) the_backtree().build(1);
        Plinth::pack_library::instance().add_class(human_player_t());
        Plinth::pack_library::instance().add_class(bwplayer_t());
    }

    // The depth is chosen by the caller so that a test can recognise this very player after a
    // round trip.
    static std::shared_ptr<bwplayer_t> computer(unsigned deep) {
        auto p = std::make_shared<bwplayer_t>();
        p->deep = deep;
        return p;
    }

    // A game file around the given body of the "field" element and players.
    static std::string game_xml(const std::string& stones,
                                const std::string& players = "<mfc_player name=\"krestik\"/>"
                                                             "<backwin_player deep=\"2\" name=\"nolik\"/>") {
        // By default a human plays the cross and a computer of depth 2 the naught. The stones are
        // inserted as raw XML, so a test can pass malformed or foreign elements as well as good
        // ones.
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<game><field name=\"field\">"
               "<vector_step_t name=\"steps\">" + stones + "</vector_step_t></field>" + players + "</game>";
    }
};

std::vector<step_t> stones_of(const game_t& g) { return g.board->steps; }

TEST_F(GamePersistence, ThreeMovesGiveTheDocumentedLayout) {
    game_t g;
    g.seat(computer(3), std::make_shared<human_player_t>());
    g.board->set_steps({{0, 0, krestik}, {1, -1, nolik}, {-2, 3, krestik}});
    const std::string xml = Plinth::to_xml(g);
    const std::string expected =
        "<game>"
        "<field name=\"field\">"
        "<vector_step_t name=\"steps\">"
        "<step_t x=\"0\" y=\"0\" step=\"krestik\"/>"
        "<step_t x=\"1\" y=\"-1\" step=\"nolik\"/>"
        "<step_t x=\"-2\" y=\"3\" step=\"krestik\"/>"
        "</vector_step_t>"
        "</field>"
        "<backwin_player deep=\"3\" name=\"krestik\"/>"
        "<mfc_player name=\"nolik\"/>"
        "</game>";
    // Compare without the header, the indentation and the blanks before the
    // end of a tag that the XML writer adds.
    std::string flat;
    // Tells layout from content: blanks between tags are dropped, blanks inside a tag separate
    // attributes and must stay. With this, a line break and indentation between two tags vanish,
    // while the blank in <field name="field"> survives.
    bool in_tag = false;
    // Starting at "<game" skips the XML header, which is not part of the comparison.
    for (char c : xml.substr(xml.find("<game"))) {
        if (c == '<') in_tag = true;
        // The flag is cleared before the blank test below, so that a line break right after '>'
        // already counts as outside the tag.
        if (c == '>') in_tag = false;
        if (!in_tag && (c == '\n' || c == '\r' || c == ' ' || c == '\t')) continue;
        // Takes back a blank that was copied just before the tag's end: "<game >" becomes
        // "<game>", and a blank before "/>" goes the same way. A closing tag such as "</field>" is
        // untouched, because the character before its slash is '<'. One blank at most is removed,
        // and a value containing a blank followed by a slash would lose it too; the expected text
        // has none.
        if ((c == '>' || c == '/') && !flat.empty() && flat.back() == ' ') flat.pop_back();
        flat += c;
    }
    EXPECT_EQ(flat, expected) << xml;
}

struct state_case {
    const char* name;
    std::vector<step_t> stones;
    bool running;  // with both players set
};

TEST_F(GamePersistence, EveryStateAndPlayerKindRoundTrips) {
    // The running flag is not stored in the file, so the load has to work it out from the stones.
    // No stones means stopped, one or four stones without a line mean running, and the last case
    // is over because the crosses fill (0, 0) to (4, 0), five in a row. The stone at (-5, 7)
    // covers negative coordinates.
    const std::vector<state_case> states = {
        {"stopped", {}, false},
        {"new", {{0, 0, krestik}}, true},
        {"running", {{0, 0, krestik}, {1, 1, nolik}, {1, 0, krestik}, {-5, 7, nolik}}, true},
        {"won",
         {{0, 0, krestik}, {0, 1, nolik}, {1, 0, krestik}, {1, 1, nolik}, {2, 0, krestik},
          {2, 1, nolik}, {3, 0, krestik}, {3, 1, nolik}, {4, 0, krestik}},
         false},
    };
    struct kinds_case {
        bool cross_computer, naught_computer;
    };
    // All four pairings are tried, so a mix-up of the two sides shows in the two uneven ones.
    const kinds_case kinds[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    const testing::temp_folder_t dir("games");
    for (const state_case& s : states) {
        for (const kinds_case& k : kinds) {
            SCOPED_TRACE(std::string(s.name) + " cross " + (k.cross_computer ? "computer" : "human") +
                         " naught " + (k.naught_computer ? "computer" : "human"));
            game_t g;
            // The cast gives both branches of the conditional a common type; two shared pointers
            // to different player classes have none. Depths 5 and 0 both differ from 3, the depth
            // a player gets when none is stored, so a lost attribute cannot pass unnoticed.
            g.seat(k.cross_computer ? std::shared_ptr<iplayer_t>(computer(5)) : std::make_shared<human_player_t>(),
                   k.naught_computer ? std::shared_ptr<iplayer_t>(computer(0)) : std::make_shared<human_player_t>());
            g.board->set_steps(s.stones);
            // The name depends on the state alone, so each of the four pairings saves over the
            // file of the one before, which also exercises replacing an existing game.
            const std::string path = (dir / (std::string(s.name) + ".gm")).string();
            Plinth::save_xml_file(path, g);

            game_t back;
            Plinth::load_xml_file(path, back);
            EXPECT_EQ(stones_of(back), s.stones);
            EXPECT_EQ(back.is_running(), s.running);
            // Fatal on purpose: the lines below dereference both players.
            ASSERT_TRUE(back.krestik_player && back.nolik_player);
            EXPECT_EQ(back.krestik_player->side, krestik);
            EXPECT_EQ(back.nolik_player->side, nolik);
            // The players must point to the game they were loaded into, not to the one that was
            // saved.
            EXPECT_EQ(back.krestik_player->game, &back);
            EXPECT_EQ(back.nolik_player->game, &back);
            auto* cross = dynamic_cast<bwplayer_t*>(back.krestik_player.get());
            auto* naught = dynamic_cast<bwplayer_t*>(back.nolik_player.get());
            EXPECT_EQ(cross != nullptr, k.cross_computer);
            EXPECT_EQ(naught != nullptr, k.naught_computer);
            if (cross) {
                EXPECT_EQ(cross->deep, 5u);
            } else {
                EXPECT_NE(dynamic_cast<human_player_t*>(back.krestik_player.get()), nullptr);
            }
            if (naught) {
                EXPECT_EQ(naught->deep, 0u);
            } else {
                EXPECT_NE(dynamic_cast<human_player_t*>(back.nolik_player.get()), nullptr);
            }
            // Writing changed nothing.
            EXPECT_EQ(stones_of(g), s.stones);
        }
    }
}

TEST_F(GamePersistence, TolerantReadings) {
    struct tolerant_case {
        const char* name;
        std::string xml;
        std::vector<step_t> stones;
    };
    // The reader may be lenient about spelling but must still deliver exactly these stones in this
    // order. In the third case the first stone lacks x and the second lacks y, so both defaults
    // are covered.
    const std::vector<tolerant_case> cases = {
        {"element names in other letter case",
         "<GAME><Field name=\"field\"><VECTOR_STEP_T name=\"steps\"><Step_T x=\"0\" y=\"0\" step=\"krestik\"/>"
         "</VECTOR_STEP_T></Field><mfc_player name=\"krestik\"/><mfc_player name=\"nolik\"/></GAME>",
         {{0, 0, krestik}}},
        {"a named stone still counts",
         game_xml("<step_t x=\"0\" y=\"0\" step=\"krestik\" name=\"first\"/><step_t x=\"2\" y=\"2\" step=\"nolik\"/>"),
         {{0, 0, krestik}, {2, 2, nolik}}},
        // An absent coordinate is 0, the value of a fresh stone.
        {"absent coordinates", game_xml("<step_t y=\"0\" step=\"krestik\"/><step_t x=\"4\" step=\"nolik\"/>"),
         {{0, 0, krestik}, {4, 0, nolik}}},
        {"an empty history", game_xml(""), {}},
    };
    for (const tolerant_case& c : cases) {
        SCOPED_TRACE(c.name);
        game_t g;
        ASSERT_NO_THROW(Plinth::from_xml(c.xml, g));
        EXPECT_EQ(stones_of(g), c.stones);
    }
}

// The cross has no stored depth and must end up with 3; the naught stores 3 explicitly, so both
// ways lead to the same depth. The casts to a reference throw if a player of another class was
// made.
TEST_F(GamePersistence, StoredPlayerWithoutDeepGetsTheDefault) {
    game_t g;
    Plinth::from_xml(game_xml("", "<backwin_player name=\"krestik\"/><backwin_player deep=\"3\" name=\"nolik\"/>"), g);
    EXPECT_EQ(dynamic_cast<bwplayer_t&>(*g.krestik_player).deep, 3u);
    EXPECT_EQ(dynamic_cast<bwplayer_t&>(*g.nolik_player).deep, 3u);
}

struct failure_case {
    const char* name;
    std::string xml;
    std::string message;
    // Entries are joined by ':', and an element without a name appears as its index from 0.
    // "y:1:steps:field" is thus the attribute y of the second stone in steps of field. An empty
    // string means that the root itself was refused.
    std::string context;  // innermost first
};

TEST_F(GamePersistence, FailuresCarryTheirTextAndContext) {
    const std::string players = "<mfc_player name=\"krestik\"/><mfc_player name=\"nolik\"/>";
    const std::string one_stone = "<step_t x=\"0\" y=\"0\" step=\"krestik\"/>";
    // Where the context stops tells which step refused the input. A stone that cannot be parsed is
    // reported with its index, as in "1:steps:field", while one that parses but does not fit the
    // board is reported against "field" alone. Letter case matters for player elements, which
    // select a class by name, and for side names, unlike the element names in TolerantReadings.
    // The far stone spans 0 to 3000000, which is 3000001 cells a side; the message counts 25 more,
    // and the square of that far exceeds 4194304.
    const std::vector<failure_case> cases = {
        {"no field", "<game>" + players + "</game>", "parameter field not found", "field"},
        {"no steps", "<game><field name=\"field\"/>" + players + "</game>", "parameter steps not found",
         "steps:field"},
        {"no krestik", game_xml(one_stone, "<mfc_player name=\"nolik\"/>"), "parameter krestik not found",
         "krestik"},
        {"no nolik", game_xml(one_stone, "<mfc_player name=\"krestik\"/>"), "parameter nolik not found", "nolik"},
        {"root of another type", "<field/>", "type mismatch: expect game get field", ""},
        {"board of another type", "<game><rect name=\"field\"/>" + players + "</game>",
         "type mismatch: expect field get rect", "field"},
        {"stone of another type", game_xml(one_stone + "<rect x=\"1\" y=\"1\" step=\"nolik\"/>"),
         "type mismatch: expect step_t get rect", "1:steps:field"},
        {"side name in capitals", game_xml(one_stone + "<step_t x=\"1\" y=\"1\" step=\"Krestik\"/>"),
         "unknown value: Krestik", "step:1:steps:field"},
        {"coordinate not a number", game_xml(one_stone + "<step_t x=\"1\" y=\"one\" step=\"nolik\"/>"),
         "y \"one\" is not a whole number from -2147483648 to 2147483647", "y:1:steps:field"},
        {"unknown player type", game_xml(one_stone, "<mfc_player name=\"krestik\"/><robot name=\"nolik\"/>"),
         "unkonwn type: robot", "nolik"},
        {"player name in capitals", game_xml(one_stone, "<MFC_PLAYER name=\"krestik\"/><mfc_player name=\"nolik\"/>"),
         "unkonwn type: MFC_PLAYER", "krestik"},
        {"player of the interface type only", game_xml(one_stone, "<iplayer name=\"krestik\"/><mfc_player name=\"nolik\"/>"),
         "unkonwn type: iplayer", "krestik"},
        {"stone without a side", game_xml(one_stone + "<step_t x=\"1\" y=\"1\"/>"), "unknown exception", "field"},
        {"empty stone", game_xml(one_stone + "<step_t x=\"1\" y=\"1\" step=\"empty\"/>"), "unknown exception",
         "field"},
        {"undefined stone", game_xml(one_stone + "<step_t x=\"1\" y=\"1\" step=\"undefined\"/>"),
         "unknown exception", "field"},
        {"two stones on one point", game_xml(one_stone + "<step_t x=\"0\" y=\"0\" step=\"nolik\"/>"),
         "unknown exception", "field"},
        {"stones far apart",
         game_xml(one_stone + "<step_t x=\"3000000\" y=\"3000000\" step=\"nolik\"/>"),
         "Point (3000000;3000000) is too far from the other stones: the board would need 3000026 x 3000026 "
         "cells, more than 4194304",
         "field"},
        {"stone off the grid", game_xml(one_stone + "<step_t x=\"-2147483648\" y=\"0\" step=\"nolik\"/>"),
         "Point (-2147483648;0) lies outside the board", "field"},
        {"stored depth beyond the bound", game_xml(one_stone, "<backwin_player deep=\"7\" name=\"krestik\"/>"
                                                              "<mfc_player name=\"nolik\"/>"),
         "deep \"7\" is not a whole number from 0 to 6", "deep:krestik"},
    };
    for (const failure_case& c : cases) {
        SCOPED_TRACE(c.name);
        game_t g;
        try {
            Plinth::from_xml(c.xml, g);
            ADD_FAILURE() << "read without error";
        } catch (const Plinth::exml_base& e) {
            // message() is compared whole and without file or position, so any change to an
            // error's wording has to be made here as well.
            EXPECT_EQ(e.message(), c.message);
            EXPECT_EQ(context_path(e), c.context);
        }
    }
}

// The opening's seed: an attribute of the game written only when there is
// one; a file without it (every file before seeds) reads as a game without
// one; a seed that is no whole number of 32 bits is refused and leaves the
// game's seed as it was.
TEST_F(GamePersistence, TheOpeningSeedIsKeptWhenThereIsOne) {
    game_t g;
    g.seat(computer(3), std::make_shared<human_player_t>());
    g.board->set_steps({{0, 0, krestik}});
    // This must run before the loop, which gives g a seed and never takes it away again.
    EXPECT_EQ(Plinth::to_xml(g).find("seed"), std::string::npos);
    // 0 is a real seed and has to be written, which tells it apart from no seed at all; 4294967295
    // is the largest 32-bit value.
    for (const std::uint32_t seed : {0u, 77u, 4294967295u}) {
        g.opening_seed = seed;
        const std::string xml = Plinth::to_xml(g);
        EXPECT_NE(xml.find("<game seed=\"" + std::to_string(seed) + "\""), std::string::npos) << xml;
        game_t back;
        Plinth::from_xml(xml, back);
        EXPECT_EQ(back.opening_seed, std::optional<std::uint32_t>(seed));
        EXPECT_EQ(stones_of(back), stones_of(g));
    }
    game_t old;
    // The seed set beforehand must be cleared by the load. Otherwise a game object used again
    // would keep the seed of its previous game.
    old.opening_seed = 5;
    Plinth::from_xml(game_xml("<step_t x=\"0\" y=\"0\" step=\"krestik\"/>"), old);
    EXPECT_FALSE(old.opening_seed.has_value());

    // -1 and 4294967296 lie one step beyond either end of the range. The others are not plain
    // digits: blanks and fractions are refused rather than trimmed or rounded.
    for (const char* bad : {"-1", "4294967296", "abc", "", " 7", "7.5"}) {
        SCOPED_TRACE(bad);
        game_t kept;
        kept.opening_seed = 9;
        // Everything but the seed is valid here, so the seed alone can cause the refusal. The text
        // is written out because game_xml puts no attributes on the game element.
        const std::string xml = "<?xml version=\"1.0\"?><game seed=\"" + std::string(bad) +
                                "\"><field name=\"field\"><vector_step_t name=\"steps\"/></field>"
                                "<mfc_player name=\"krestik\"/><mfc_player name=\"nolik\"/></game>";
        try {
            Plinth::from_xml(xml, kept);
            ADD_FAILURE() << "seed accepted";
        } catch (const Plinth::exml_bad_number& e) {
            EXPECT_EQ(e.name(), "seed");
            EXPECT_EQ(e.value(), bad);
            EXPECT_EQ(e.allowed(), "a whole number from 0 to 4294967295");
        }
        EXPECT_EQ(kept.opening_seed, std::optional<std::uint32_t>(9));
    }
}

TEST_F(GamePersistence, RefusedStoneKeepsTheStonesBeforeIt) {
    game_t g;
    const std::string xml = game_xml(
        "<step_t x=\"0\" y=\"0\" step=\"krestik\"/><step_t x=\"1\" y=\"0\" step=\"nolik\"/>"
        "<step_t x=\"2\" y=\"0\" step=\"empty\"/><step_t x=\"3\" y=\"0\" step=\"nolik\"/>");
    EXPECT_THROW(Plinth::from_xml(xml, g), Plinth::exml_unknown);
    // Stones are placed in file order until one is refused. The third is the empty one, so the
    // first two stay and the fourth, though valid, is not reached.
    EXPECT_EQ(stones_of(g), (std::vector<step_t>{{0, 0, krestik}, {1, 0, nolik}}));
}

TEST_F(GamePersistence, FailedPlayerReadLeavesBothPlayers) {
    game_t g;
    const auto cross = computer(4);
    const auto naught = std::make_shared<human_player_t>();
    g.seat(cross, naught);
    // The cross reads fine, the naught does not: neither is replaced.
    const std::string xml = game_xml("<step_t x=\"0\" y=\"0\" step=\"krestik\"/>",
                                     "<mfc_player name=\"krestik\"/><backwin_player deep=\"x\" name=\"nolik\"/>");
    // The macro also accepts classes derived from exml_unknown, so this does not fix the precise
    // type thrown for the bad depth.
    EXPECT_THROW(Plinth::from_xml(xml, g), Plinth::exml_unknown);
    // Pointers are compared here: the very objects seated before must still be there, even though
    // the file's cross could be read. Both players therefore have to be read before either is
    // seated.
    EXPECT_EQ(g.krestik_player, cross);
    EXPECT_EQ(g.nolik_player, naught);
    EXPECT_EQ(cross->deep, 4u);
    EXPECT_EQ(stones_of(g), (std::vector<step_t>{{0, 0, krestik}}));  // the board as loaded
}

TEST_F(GamePersistence, GameWithoutAPlayerIsNotWritten) {
    game_t g;
    // Set directly rather than through seat, which takes both players, so that the naught stays
    // null. The cross is present, so the error's context must name "nolik".
    g.krestik_player = std::make_shared<human_player_t>();
    try {
        Plinth::to_xml(g);
        ADD_FAILURE() << "written without a naught player";
    } catch (const Plinth::exml_base& e) {
        EXPECT_EQ(context_path(e), "nolik");
    }
}

// Game files on disk: errors name the file, a failed save keeps the old one.
TEST_F(GamePersistence, FileErrorsNameTheFile) {
    struct file_case {
        const char* file;
        std::string message;
    };
    // The messages are fragments searched for in the full text, which also carries the path and
    // position.
    const file_case cases[] = {
        {"far_apart.gm", "is too far from the other stones"},
        {"truncated.gm", "no element found"},
        {"bad_side.gm", "unknown value: Krestik"},
    };
    for (const file_case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = testing::test_data(std::string("games/") + c.file);
        // A missing fixture stops the test here, so that it cannot be mistaken for an error in the
        // file's content.
        ASSERT_TRUE(std::filesystem::exists(path));
        game_t g;
        try {
            Plinth::load_xml_file(path, g);
            ADD_FAILURE() << "read without error";
        } catch (const Plinth::exml_base& e) {
            EXPECT_EQ(e.file_name(), path);
            const std::string what = e.what();
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
            EXPECT_NE(what.find(path), std::string::npos) << what;
        }
    }
}

TEST_F(GamePersistence, FixtureGamesLoad) {
    game_t g;
    Plinth::load_xml_file(testing::test_data("games/running.gm"), g);
    EXPECT_TRUE(g.is_running());
    EXPECT_EQ(g.board->steps.size(), 6u);
    EXPECT_NE(dynamic_cast<bwplayer_t*>(g.krestik_player.get()), nullptr);
    EXPECT_NE(dynamic_cast<human_player_t*>(g.nolik_player.get()), nullptr);
}

}  // namespace
}  // namespace Vornak

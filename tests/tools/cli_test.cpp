// vornak-cli run as a subprocess: outputs, errors on stderr and exit
// statuses of every subcommand. The tree is built once for the binary.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/game.h"
#include "model/game_persistence.h"
#include "model/human_player.h"
#include "player/classic/backtree.h"
#include "player/classic/backtree_persistence.h"
#include "player/classic/bwplayer.h"
#include "player/classic/stored_depth.h"
#include "player/strong/strong_level.h"
#include "player/strong/strong_player.h"
#include "serialization/documents.h"
#include "serialization/pack_library.h"
#include "tests/support/temp_folder.h"
#include "vornak/version.h"

namespace Vornak {
namespace {

namespace fs = std::filesystem;

// The result of one run. The status stays -1 unless the command exited by itself, so it cannot
// match the 0, 1 or 2 that the tests expect.
struct run_result {
    int status = -1;
    std::string out;
    std::string err;
};

using testing::read_file;

// Makes one shell word that is taken literally. A quote cannot be escaped inside single quotes, so
// it closes the word, adds \' and opens it again: it's becomes 'it'\''s'. An empty string becomes
// '', which still reaches the tool as an argument; the tests of an empty --save or -o value rely
// on that.
std::string quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs vornak-cli with `args` in `dir`; standard output goes to a file
// unless `stdout_redirection` (a shell redirection such as ">&-") says
// otherwise.
run_result run_cli(const fs::path& dir, const std::vector<std::string>& args,
                   const std::string& stdout_redirection = "") {
    // Bounded, so that a tool that waits (on a FIFO, say) fails the test.
    std::string command = "cd " + quoted(dir.string());
    // With && a failed cd stops the line, so the tool does not run in the wrong directory. When
    // the time is up, timeout ends with a status of its own, which no test expects.
    command += " && timeout 120 ";
    command += quoted(VORNAK_CLI_PATH);
    for (const auto& a : args) {
        command += ' ';
        command += quoted(a);
    }
    // The redirections belong to the timeout command and are opened after the cd, so dir has to be
    // absolute for these paths to mean the same file here and in the shell. stdout_redirection
    // goes in unquoted, since the shell must interpret it.
    command += stdout_redirection.empty() ? " >" + quoted((dir / "cli.out").string()) : " " + stdout_redirection;
    command += " 2>" + quoted((dir / "cli.err").string());
    run_result r;
    const int raw = std::system(command.c_str());
    // std::system gives a wait status, not an exit status. An exit with 2 has to be unpacked by
    // WEXITSTATUS, and a shell ended by a signal has no exit status at all.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    // Redirected elsewhere, standard output left no file.
    if (fs::exists(dir / "cli.out")) r.out = read_file(dir / "cli.out");
    r.err = read_file(dir / "cli.err");
    // Both files go, as tests run the tool several times in one directory. A leftover cli.out
    // would be read as the output of a later run whose standard output was redirected elsewhere.
    fs::remove(dir / "cli.out");
    fs::remove(dir / "cli.err");
    return r;
}

// What selfplay prints for a finished game: "x y side" per stone, then
// who won.
std::string selfplay_output(const game_t& game) {
    // The game must be finished and hold at least one stone: the winner is taken to be the side of
    // the last stone, since the stone that completes the five ends the game. A first krestik stone
    // at the origin gives the line "0 0 1".
    std::string text;
    for (const step_t& s : game.board->steps)
        text += std::to_string(s.x) + " " + std::to_string(s.y) + " " + std::to_string(static_cast<int>(s.side)) + "\n";
    return text + (game.board->steps.back().side == krestik ? "krestik win\n" : "nolik win\n");
}

// Without VORNAK_TEST_DATA the path is relative to the working directory of the test process. An
// absolute root names the same file for this process and for the tool, which run_cli starts in
// another directory.
std::string game_file(const std::string& name) {
    const char* root = std::getenv("VORNAK_TEST_DATA");
    return std::string(root ? root : "tests/data") + "/games/" + name;
}

// std::getline drops the newline, and a final newline starts no further line: "a\nb\n" gives two
// lines and empty text gives none. The tests count times and moves on that basis.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Fixture for all the tests below. The tree is built once per suite in a shared folder; each test
// then works in its own subfolder, which has no tree until the test calls with_tree.
class Cli : public ::testing::Test {
protected:
    // No assertion is made here: a failed build is kept in build_result, and SetUp reports it. The
    // steps depend on each other: the folder, the file written into it, the tree loaded from the
    // file, then the player classes.
    static void SetUpTestSuite() {
        shared = new testing::temp_folder_t("cli");
        // Without -o the tool writes the tree to its working directory, here the shared folder,
        // where the load below and with_tree look for it.
        build_result = new run_result(run_cli(shared->path(), {"build-tree"}));
        // The process's own tree, read from the tool's file, to compare with.
        if (fs::exists(*shared / backtree_file_name)) load_backtree((*shared / backtree_file_name).string(), the_backtree());
        // Registered so that load_xml_file can create the players that saved games name.
        // bwplayer_t is added only once a tree has been loaded, so a failed build leaves it out.
        Plinth::pack_library::instance().add_class(human_player_t());
        if (the_backtree().level_count() != 0) Plinth::pack_library::instance().add_class(bwplayer_t());
    }
    // Deletes what SetUpTestSuite allocated. The subfolders of the tests lie inside the shared
    // folder, so no test may use its dir after this.
    static void TearDownTestSuite() {
        delete shared;
        delete build_result;
    }
    // A fatal failure in SetUp keeps the test body from running, so a failed build shows up in
    // each test as the tool's own error text rather than as puzzling later mismatches. The test's
    // name makes the folder unique within the suite.
    void SetUp() override {
        ASSERT_EQ(build_result->status, 0) << build_result->err;
        dir = *shared / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(dir);
    }
    // Copies the tree, so that a test may damage or delete its own without touching the others.
    // copy_file throws if the target exists, so call this at most once per folder unless the file
    // has been removed in between.
    void with_tree() const { fs::copy_file(*shared / backtree_file_name, dir / backtree_file_name); }

    // Static because the framework creates a new Cli object for every test, while the folder and
    // the build result must outlast them all.
    static testing::temp_folder_t* shared;
    static run_result* build_result;
    fs::path dir;
};
testing::temp_folder_t* Cli::shared = nullptr;
run_result* Cli::build_result = nullptr;

TEST_F(Cli, BuildTreePrintsRecordsPerLevelAndWritesTheFile) {
    EXPECT_EQ(build_result->out, "level 0: 20 records\nlevel 1: 2440 records\n");
    EXPECT_EQ(build_result->err, "");
    ASSERT_EQ(the_backtree().level_count(), 2u);
    // A tree built in this process is the reference for the one loaded from the tool's file. Only
    // the number of children at the root of level 0 is compared, not the whole tree.
    backtree_t built;
    built.build(1);
    // Fatal, because the next line dereferences this root.
    ASSERT_TRUE(the_backtree().levels[0].tree.root);
    EXPECT_EQ(the_backtree().levels[0].tree.root->child.size(), built.levels[0].tree.root->child.size());
}

// Shows the two kinds of failure that the whole suite tells apart: status 1 when the work itself
// fails, here on a folder that does not exist, and status 2 with the usage text when the command
// line is wrong.
TEST_F(Cli, BuildTreeRefusesBadTargetsAndArguments) {
    const run_result nowhere = run_cli(dir, {"build-tree", "-o", "no/such/dir/tree.bin"});
    EXPECT_EQ(nowhere.status, 1);
    EXPECT_EQ(nowhere.out, "");
    EXPECT_NE(nowhere.err.find("no/such/dir/tree.bin"), std::string::npos) << nowhere.err;
    const run_result extra = run_cli(dir, {"build-tree", "-x"});
    EXPECT_EQ(extra.status, 2);
    EXPECT_NE(extra.err.find("usage"), std::string::npos);
}

// with_tree is left out on purpose. Both commands must stop with status 1 and name the file they
// lack.
TEST_F(Cli, SelfplayNeedsTheStoredTree) {
    for (const char* command : {"selfplay", "move"}) {
        SCOPED_TRACE(command);
        std::vector<std::string> args = {command};
        // move gets a valid game file, so that the missing tree is the only thing left to fail on;
        // without a file it would end in a usage error with status 2.
        if (std::string(command) == "move") args.push_back(game_file("running.gm"));
        const run_result r = run_cli(dir, args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("backtree.bin"), std::string::npos) << r.err;
    }
}

// The tool's game is the game two computer players of this process play.
TEST_F(Cli, SelfplayPrintsTheGameSavesItAndTimesMoves) {
    with_tree();
    const run_result r = run_cli(dir, {"selfplay", "--save", "played.gm", "--times"});
    ASSERT_EQ(r.status, 0) << r.err;

    // The reference game is played here by two players with default settings. The comparison holds
    // only while a player always chooses the same move in the same position. The players are
    // seated first, and new_game has played to the end when it returns, as its stones are read at
    // once.
    game_t game;
    game.seat(std::make_shared<bwplayer_t>(), std::make_shared<bwplayer_t>());
    game.new_game();
    EXPECT_EQ(r.out, selfplay_output(game));
    EXPECT_EQ(r.out.substr(0, 6), "0 0 1\n");

    // One time per computer move: every stone but the opening one.
    const std::vector<std::string> times = lines_of(r.err);
    // The opening stone is placed without a search, so a game of 21 stones must give 20 times.
    EXPECT_EQ(times.size(), game.board->steps.size() - 1);
    for (const std::string& t : times) {
        char* end = nullptr;
        const double ms = std::strtod(t.c_str(), &end);
        // The whole line must be a number: end at the start means nothing was parsed, and text
        // left after it, as in "1.5 ms", fails the second test. ms >= 0 also turns down NaN.
        EXPECT_TRUE(end != t.c_str() && *end == '\0' && ms >= 0) << t;
    }

    game_t saved;
    Plinth::load_xml_file((dir / "played.gm").string(), saved);
    EXPECT_EQ(saved.board->steps, game.board->steps);
    // Loading must give back computer players, not just the stones. The run had no --deep, so both
    // must carry the default depth of 3.
    for (const auto& p : {saved.krestik_player, saved.nolik_player}) {
        auto* computer = dynamic_cast<bwplayer_t*>(p.get());
        ASSERT_NE(computer, nullptr);
        EXPECT_EQ(computer->deep, 3u);
    }
}

TEST_F(Cli, SelfplayDepthOptions) {
    with_tree();
    const run_result shallow = run_cli(dir, {"selfplay", "--deep", "0"});
    EXPECT_EQ(shallow.status, 0) << shallow.err;
    const std::vector<std::string> lines = lines_of(shallow.out);
    // The shortest win takes nine stones, five of krestik and four of nolik between them, and the
    // winner's line makes ten. Being fatal, this also protects lines.back() below.
    ASSERT_GE(lines.size(), 10u);
    EXPECT_TRUE(lines.back() == "krestik win" || lines.back() == "nolik win");
    EXPECT_EQ(shallow.err, "");  // no --times
    // A depth just above the range, one that is no number, one left out, and an unknown option:
    // each must be refused before anything is printed.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"selfplay", "--deep", "7"}, {"selfplay", "--deep", "x"},
          {"selfplay", "--deep"}, {"selfplay", "--fast"}}) {
        const run_result r = run_cli(dir, bad);
        EXPECT_EQ(r.status, 2) << bad.back();
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("usage"), std::string::npos);
    }
}

TEST_F(Cli, MoveAnswersForTheSideToMoveAndLeavesTheFile) {
    with_tree();
    struct move_case {
        const char* file;
        Step side;
    };
    // The side must fit the file: running.gm holds three stones of each side, so krestik is next,
    // while new.gm holds only the opening cross, so nolik is. The tool works this out for itself;
    // choose_move has to be told.
    for (const move_case& c : {move_case{"running.gm", krestik}, move_case{"new.gm", nolik}}) {
        SCOPED_TRACE(c.file);
        // The contents are taken before the run and compared afterwards: move prints its answer
        // and must not add it to the game file.
        const std::string before = read_file(game_file(c.file));
        const run_result r = run_cli(dir, {"move", game_file(c.file)});
        ASSERT_EQ(r.status, 0) << r.err;
        game_t game;
        Plinth::load_xml_file(game_file(c.file), game);
        bwplayer_t player;
        const point_t p = player.choose_move(*game.board, c.side);
        EXPECT_EQ(r.out, std::to_string(p.x) + " " + std::to_string(p.y) + "\n");
        EXPECT_EQ(read_file(game_file(c.file)), before);
    }
}

// --deep searches at that depth, as a computer player of that depth
// would; --times adds the search's time on stderr.
TEST_F(Cli, MoveSearchesAtTheGivenDepthAndTimesTheSearch) {
    with_tree();
    // None of these is the default depth of 3, which the plain move test covers. A new player is
    // made for each depth, so nothing carries over from one search to the next.
    for (unsigned deep : {0u, 1u, 4u}) {
        SCOPED_TRACE(deep);
        const run_result r = run_cli(dir, {"move", "--deep", std::to_string(deep), "--times", game_file("running.gm")});
        ASSERT_EQ(r.status, 0) << r.err;
        game_t game;
        Plinth::load_xml_file(game_file("running.gm"), game);
        bwplayer_t player;
        player.deep = deep;
        const point_t p = player.choose_move(*game.board, krestik);
        EXPECT_EQ(r.out, std::to_string(p.x) + " " + std::to_string(p.y) + "\n");
        const std::vector<std::string> times = lines_of(r.err);
        // Fatal, because times[0] is read several times below. move makes a single search and so
        // gives a single time.
        ASSERT_EQ(times.size(), 1u) << r.err;
        char* end = nullptr;
        const double ms = std::strtod(times[0].c_str(), &end);
        EXPECT_TRUE(end != times[0].c_str() && *end == '\0' && ms >= 0) << times[0];
        // Counts from the point to the end: in "12.345" the size is 6 and the point is at 2, which
        // leaves 4, the point and three digits.
        EXPECT_EQ(times[0].size() - times[0].find('.'), 4u) << times[0];  // three decimals
    }
    const run_result plain = run_cli(dir, {"move", game_file("running.gm")});
    EXPECT_EQ(plain.err, "");
    // Depths on both sides of the range, a file path where the number belongs, an unknown option,
    // and two files where one is allowed. The full synopsis is matched, so a new option of move
    // has to be added here too.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"move", "--deep", "7", game_file("running.gm")},
          {"move", "--deep", "-1", game_file("running.gm")},
          {"move", "--deep", game_file("running.gm")},
          {"move", "--fast", game_file("running.gm")},
          {"move", game_file("running.gm"), game_file("new.gm")}}) {
        const run_result r = run_cli(dir, bad);
        EXPECT_EQ(r.status, 2) << bad[1];
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("usage: vornak-cli move [--player classic|strong] [--deep N] [--level L] [--times] FILE.gm"),
                  std::string::npos)
            << r.err;
    }
}

// The strong player moves without "backtree.bin", as a strong player of
// this process at that level does; --level or --player chooses it.
TEST_F(Cli, MoveWithTheStrongPlayer) {
    // The position is loaded once for all levels. That works because each player only answers with
    // a point, and no answer is played on this board.
    game_t game;
    Plinth::load_xml_file(game_file("running.gm"), game);
    struct strong_case {
        std::vector<std::string> options;
        unsigned level;
    };
    // The first case shows that --level alone selects the strong player, the last that --player
    // strong alone falls back to the default level.
    for (const strong_case& c : {strong_case{{"--level", "2"}, 2}, strong_case{{"--player", "strong", "--level", "1"}, 1},
                                 strong_case{{"--player", "strong"}, default_strong_level}}) {
        SCOPED_TRACE(c.level);
        std::vector<std::string> args = {"move"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back(game_file("running.gm"));
        const run_result r = run_cli(dir, args);
        ASSERT_EQ(r.status, 0) << r.err;
        strong_player_t player(c.level);
        const point_t p = player.choose_move(*game.board, krestik);
        EXPECT_EQ(r.out, std::to_string(p.x) + " " + std::to_string(p.y) + "\n");
        // The folder started without a tree, and the run must not have made one either.
        EXPECT_FALSE(fs::exists(dir / backtree_file_name));
    }
    // 0 and 6 lie just outside the levels 1 to 5. The next three mix a setting of one player with
    // the other kind, which is an error rather than something to ignore: --deep belongs to
    // classic, --level to strong.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"move", "--level", "0", game_file("running.gm")},
          {"move", "--level", "6", game_file("running.gm")},
          {"move", "--level", "2", "--deep", "3", game_file("running.gm")},
          {"move", "--player", "classic", "--level", "2", game_file("running.gm")},
          {"move", "--player", "strong", "--deep", "2", game_file("running.gm")},
          {"move", "--player", "human", game_file("running.gm")}}) {
        const run_result r = run_cli(dir, bad);
        EXPECT_EQ(r.status, 2) << bad[1] << " " << bad[2];
        EXPECT_EQ(r.out, "");
    }
}

// selfplay between any two players: the game two such players of this
// process play, saved with both kinds and their settings. Strong players
// alone need no tree.
TEST_F(Cli, SelfplayBetweenAnyTwoPlayers) {
    struct pair_case {
        std::string cross;
        std::string naught;
        bool needs_tree;
    };
    // Both cases share one folder. The first needs the tree for its classic player; the second
    // runs after it has been removed, which proves that two strong players do without it.
    for (const pair_case& c : {pair_case{"strong:2", "classic:1", true}, pair_case{"strong:1", "strong:2", false}}) {
        SCOPED_TRACE(c.cross + " " + c.naught);
        if (c.needs_tree && !fs::exists(dir / backtree_file_name)) with_tree();
        // Removing a file that is not there is no error for fs::remove, so the cases may come in
        // another order.
        if (!c.needs_tree) fs::remove(dir / backtree_file_name);
        const run_result r = run_cli(dir, {"selfplay", "--cross", c.cross, "--naught", c.naught, "--save", "played.gm"});
        ASSERT_EQ(r.status, 0) << r.err;

        // Turns a player option into the same player in this process. In "strong:2" the colon is
        // at 6, so the text from 7, "2", is the level; for "classic:1" the number is the depth.
        // The return type is spelled out because the branches return pointers to different
        // classes.
        const auto make = [](const std::string& spec) -> std::shared_ptr<iplayer_t> {
            const unsigned setting = static_cast<unsigned>(std::stoi(spec.substr(spec.find(':') + 1)));
            if (spec.rfind("strong", 0) == 0) return std::make_shared<strong_player_t>(setting);
            auto classic = std::make_shared<bwplayer_t>();
            classic->deep = setting;
            return classic;
        };
        game_t game;
        game.seat(make(c.cross), make(c.naught));
        game.new_game();
        EXPECT_EQ(r.out, selfplay_output(game));

        const std::string saved = read_file(dir / "played.gm");
        // substr(7) cuts off "strong:" and leaves the level, so every case in the table must have
        // a strong player as cross.
        EXPECT_NE(saved.find("<strong_player level=\"" + c.cross.substr(7) + "\" name=\"krestik\""), std::string::npos) << saved;
    }
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"selfplay", "--cross", "strong:6"}, {"selfplay", "--naught", "classic:7"},
          {"selfplay", "--cross", "human"}, {"selfplay", "--cross"}}) {
        const run_result r = run_cli(dir, bad);
        // The last command has only two words, so its third must not be read.
        EXPECT_EQ(r.status, 2) << bad[1] << " " << (bad.size() > 2 ? bad[2] : "");
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("usage"), std::string::npos);
    }
}

// A history that is no game: show and move say which stone and why.
TEST_F(Cli, HistoriesThatAreNoGamesAreRefused) {
    // move asks for the tree before it reads the game, so without one it would fail for another
    // reason than the history.
    with_tree();
    const auto stone = [](int x, int y, const char* side) {
        return "<step_t x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" step=\"" + side + "\"/>";
    };
    std::string five;  // krestik completes (0;0)-(4;0) with stone 9
    // Rounds 0 to 3 add a cross and a naught, round 4 only a cross: nine stones, crosses at (0;0)
    // to (4;0) and naughts at (0;1) to (3;1). The naughts stop at four, so krestik wins, and (4;1)
    // stays free for the tenth stone of the cases below.
    for (int i = 0; i < 5; ++i) five += stone(i, 0, "krestik") + (i < 4 ? stone(i, 1, "nolik") : "");
    struct history_case {
        const char* name;
        std::string stones;
        std::string said;
    };
    // In the last case two stones follow the five, and the message must name the first of them,
    // stone 10.
    const history_case cases[] = {
        {"naught first", stone(0, 0, "nolik"),
         "stone 1 at (0;0) is nolik's, but krestik is to move (the sides alternate, krestik first)"},
        {"two crosses in a row", stone(0, 0, "krestik") + stone(1, 0, "nolik") + stone(2, 0, "krestik") + stone(3, 0, "krestik"),
         "stone 4 at (3;0) is krestik's, but nolik is to move"},
        {"a stone after the five", five + stone(4, 1, "nolik"),
         "stone 10 at (4;1) comes after the end of the game: krestik completed five in a row with stone 9 at (4;0)"},
        {"two stones after the five", five + stone(4, 1, "nolik") + stone(9, 9, "krestik"),
         "stone 10 at (4;1) comes after the end of the game"},
    };
    for (const history_case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir / "history.gm";
        // The stream is a temporary that ends with the statement, so the file is flushed and
        // closed before the tool reads it. Opening it again replaces the history of the previous
        // case.
        std::ofstream(file) << "<game><field name=\"field\"><vector_step_t name=\"steps\">" << c.stones
                            << "</vector_step_t></field><mfc_player name=\"krestik\"/><mfc_player name=\"nolik\"/></game>";
        for (const char* command : {"show", "move"}) {
            SCOPED_TRACE(command);
            const run_result r = run_cli(dir, {command, file.string()});
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.out, "");
            // Position 0 means that the error starts with the file's path. The expected text may
            // be just the beginning of the message, as the second case leaves out the rule in
            // brackets.
            EXPECT_EQ(r.err.find(file.string() + ": " + c.said), 0u) << r.err;
        }
    }
    // The five itself, last, is a finished game.
    std::ofstream(dir / "won.gm") << "<game><field name=\"field\"><vector_step_t name=\"steps\">" << five
                                  << "</vector_step_t></field><mfc_player name=\"krestik\"/><mfc_player name=\"nolik\"/></game>";
    const run_result shown = run_cli(dir, {"show", (dir / "won.gm").string()});
    EXPECT_EQ(shown.status, 0) << shown.err;
    // The box runs from (0;0) to (4;1), five columns and two rows. The last stone is drawn in
    // lower case, here the winning cross at (4;0).
    EXPECT_EQ(shown.out, "corners 0 0 4 1\nXXXXx\nOOOO.\nkrestik win\n");
}

// show reads the whole file as move and the window do: a player the game
// refuses is refused by both, in the same words, tree or no tree.
TEST_F(Cli, ShowAndMoveRefuseWhatTheGameRefuses) {
    // A single opening cross is a valid history, so whatever is refused must come from the
    // players.
    const std::string stones = "<step_t x=\"0\" y=\"0\" step=\"krestik\"/>";
    struct refusal_case {
        std::string players;
        std::string said;
    };
    const std::string cross = "<mfc_player name=\"krestik\"/>";
    // The first case also checks the place given with the error: the whole document is written on
    // one line, hence line:1. The others match only the reason.
    const refusal_case cases[] = {
        {cross + "<strong_player level=\"0\" name=\"nolik\"/>",
         "level \"0\" is not a whole number from 1 to 5 at history.gm line:1 nolik:level"},
        {cross + "<strong_player level=\"6\" name=\"nolik\"/>", "level \"6\" is not a whole number from 1 to 5"},
        {cross + "<strong_player level=\"abc\" name=\"nolik\"/>", "level \"abc\" is not a whole number from 1 to 5"},
        {cross + "<backwin_player deep=\"9\" name=\"nolik\"/>", "deep \"9\" is not a whole number from 0 to 6"},
        {cross + "<mfc_player name=\"nolik\"/><mfc_player name=\"nolik\"/>", "a second \"nolik\""},
    };
    // The pass without a tree has to come first, because with_tree leaves its copy in the folder
    // for the rest of the test.
    for (const bool tree : {false, true}) {
        if (tree) with_tree();
        for (const refusal_case& c : cases) {
            SCOPED_TRACE(c.said);
            std::ofstream(dir / "history.gm") << "<game><field name=\"field\"><vector_step_t name=\"steps\">" << stones
                                              << "</vector_step_t></field>" << c.players << "</game>";
            for (const char* command : {"show", "move"}) {
                SCOPED_TRACE(command);
                const run_result r = run_cli(dir, {command, "history.gm"});
                EXPECT_EQ(r.status, 1);
                EXPECT_EQ(r.out, "");
                // Without a tree, move asks for one before it reads the file.
                if (!tree && command == std::string("move")) continue;
                EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
            }
        }
    }
}

// The widest board the game accepts (two stones 2022 cells apart, some
// 4.2 million cells): a move of the classic player there holds at most
// 100 MB in all, the whole process's peak. Left out under the sanitizers,
// whose own bookkeeping is no part of the program's memory.
TEST_F(Cli, ClassicMoveOnTheWidestBoardHoldsAtMost100MB) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers' memory is not the program's";
#else
    with_tree();
    std::ofstream(dir / "wide.gm") << "<game><field name=\"field\"><vector_step_t name=\"steps\">"
                                      "<step_t x=\"0\" y=\"0\" step=\"krestik\"/>"
                                      "<step_t x=\"2022\" y=\"2022\" step=\"nolik\"/></vector_step_t></field>"
                                      "<mfc_player name=\"krestik\"/><mfc_player name=\"nolik\"/></game>";
    // Forks by hand instead of using run_cli, so that wait4 reports the memory of the tool itself
    // and not that of a shell and timeout around it.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The child leaves by _exit, which neither runs the exit handlers nor flushes the buffered
        // output it inherited from the test program. 126 and 127 tell a failed chdir from a failed
        // exec, and both fail the check for status 0.
        if (::chdir(dir.c_str()) != 0) ::_exit(126);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::execl(VORNAK_CLI_PATH, VORNAK_CLI_PATH, "move", "wide.gm", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ASSERT_GT(pid, 0);
    int raw = 0;
    struct rusage usage {};
    ASSERT_EQ(::wait4(pid, &raw, 0, &usage), pid);
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0);
    // Linux gives ru_maxrss in KiB, so the limit of 100,000,000 bytes is divided by 1024 and comes
    // to 97656.
    EXPECT_LE(usage.ru_maxrss, 100L * 1000 * 1000 / 1024) << "KiB at the peak";
#endif
}

// Output that cannot be written is a failure, whatever the command.
TEST_F(Cli, UnwritableStandardOutputFails) {
    with_tree();
    // Each of these prints something when it succeeds, so each must notice the failed write. They
    // run in one folder with the tree in place, so that nothing else is a reason to fail.
    const std::vector<std::vector<std::string>> commands = {
        {"--help"}, {"show", game_file("running.gm")}, {"move", game_file("running.gm")},
        {"selfplay", "--deep", "1"}, {"build-tree", "-o", "tree.bin"}};
    // The two fail differently: >&- starts the tool with descriptor 1 closed, while /dev/full can
    // be opened but refuses what is written to it. The system's error text tells them apart.
    for (const char* redirection : {">&-", ">/dev/full"}) {
        for (const auto& args : commands) {
            SCOPED_TRACE(std::string(redirection) + " " + args[0]);
            const run_result r = run_cli(dir, args, redirection);
            EXPECT_EQ(r.status, 1);
            EXPECT_NE(r.err.find("vornak-cli: cannot write to standard output: " +
                                 std::string(redirection == std::string(">&-") ? "Bad file descriptor"
                                                                                : "No space left on device")),
                      std::string::npos)
                << r.err;
        }
    }
    // Started with standard output closed, no file the tool writes takes
    // its place: the saved game holds the game, not the moves.
    const run_result r = run_cli(dir, {"selfplay", "--deep", "1", "--save", "closed.gm"}, ">&-");
    // A newly opened file gets the lowest free descriptor, which would be 1 here, and printed
    // moves would then land in the saved game. The run still fails, yet the file has to load as a
    // game.
    EXPECT_EQ(r.status, 1);
    game_t saved;
    EXPECT_NO_THROW(Plinth::load_xml_file((dir / "closed.gm").string(), saved));
}

TEST_F(Cli, FailuresGoToStderrWithAStatus) {
    with_tree();
    struct failure_case {
        std::vector<std::string> args;
        int status;
        std::vector<std::string> said;  // pieces of the error text
    };
    // Status 1 is for input that cannot be used and status 2 for a wrong command line. Every piece
    // in said must occur in the error text, in any order; the last case runs the tool with no
    // arguments at all.
    const std::vector<failure_case> cases = {
        {{"move", game_file("won.gm")}, 1, {game_file("won.gm"), "the game is over, krestik won"}},
        {{"move", game_file("far_apart.gm")}, 1, {game_file("far_apart.gm"), "too far from the other stones"}},
        {{"show", game_file("far_apart.gm")}, 1, {game_file("far_apart.gm"), "too far from the other stones"}},
        {{"show", game_file("truncated.gm")}, 1, {game_file("truncated.gm")}},
        {{"show", game_file("bad_side.gm")}, 1, {game_file("bad_side.gm"), "unknown value: Krestik"}},
        {{"show", "missing.gm"}, 1, {"missing.gm"}},
        {{"show", "fifo.gm"}, 1, {"\"fifo.gm\" is a FIFO, not a file"}},
        {{"move", "fifo.gm"}, 1, {"\"fifo.gm\" is a FIFO, not a file"}},
        {{"show", "/dev/null"}, 1, {"\"/dev/null\" is a character device, not a file"}},
        {{"show", "."}, 1, {"is a directory"}},
        {{"move"}, 2, {"usage"}},
        {{"selfplay", "--save", ""}, 2, {"usage"}},
        {{"build-tree", "-o", ""}, 2, {"usage"}},
        {{"show", "a.gm", "b.gm"}, 2, {"usage"}},
        {{"play"}, 2, {"unknown command"}},
        {{}, 2, {"usage"}},
    };
    // Opening a FIFO for reading waits until somebody writes to it, and nobody does here. The tool
    // has to look at the kind of file first, or timeout would end the run with a different status.
    ASSERT_EQ(::mkfifo((dir / "fifo.gm").c_str(), 0600), 0);
    for (const failure_case& c : cases) {
        SCOPED_TRACE(c.args.empty() ? std::string("(none)") : c.args.front() + " " + (c.args.size() > 1 ? c.args[1] : ""));
        const run_result r = run_cli(dir, c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, "");
        for (const std::string& piece : c.said) EXPECT_NE(r.err.find(piece), std::string::npos) << r.err;
    }
    // A damaged tree file is an error naming it.
    {
        // The block closes the stream, so the damaged contents are on disk before the tool starts.
        // trunc discards the good tree that with_tree copied.
        std::ofstream damaged(dir / backtree_file_name, std::ios::binary | std::ios::trunc);
        damaged << "not a tree";
    }
    const run_result r = run_cli(dir, {"selfplay"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("backtree.bin"), std::string::npos) << r.err;
    // So is a tree file that is a FIFO, which is never opened.
    fs::remove(dir / backtree_file_name);
    // mkfifo fails on a name that exists, hence the removal just before.
    ASSERT_EQ(::mkfifo((dir / backtree_file_name).c_str(), 0600), 0);
    const run_result fifo = run_cli(dir, {"selfplay"});
    EXPECT_EQ(fifo.status, 1);
    EXPECT_NE(fifo.err.find("\"backtree.bin\" is a FIFO, not a file"), std::string::npos) << fifo.err;
}

TEST_F(Cli, ShowDrawsTheBoard) {
    // No tree here: showing a game does not need one.
    struct show_case {
        const char* file;
        std::string text;
    };
    // The corners are the smallest and largest x and y: -1 -1 2 2 makes four columns and four
    // rows. The lower-case letter marks the last stone, as in running.gm the naught at (2;2).
    // stopped.gm has no stones, so neither corners nor a side to move are expected.
    const show_case cases[] = {
        {"running.gm", "corners -1 -1 2 2\nX...\n.XO.\n.XO.\n...o\nkrestik to move\n"},
        {"won.gm", "corners 0 0 5 1\nXXXXx.\nOOO..O\nkrestik win\n"},
        {"new.gm", "corners 0 0 0 0\nx\nnolik to move\n"},
        {"stopped.gm", "no stones\n"},
    };
    for (const show_case& c : cases) {
        SCOPED_TRACE(c.file);
        const run_result r = run_cli(dir, {"show", game_file(c.file)});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.text);
        EXPECT_EQ(r.err, "");
    }
}

TEST_F(Cli, HelpDescribesTheFormats) {
    const run_result r = run_cli(dir, {"--help"});
    EXPECT_EQ(r.status, 0);
    // The first lines are the synopsis the manual page is made from; the
    // ranges are the ones the commands use.
    std::vector<std::string> pieces = {"Usage: vornak-cli build-tree [-o FILE]\n",
                                       "\n  or:  vornak-cli show FILE.gm\n",
                                       "  or:  vornak-cli --help | --version\n",
                                       "move [--player classic|strong] [--deep N] [--level L] [--times] FILE.gm",
                                       "selfplay [--deep N] [--cross PLAYER] [--naught PLAYER]",
                                       "corners",
                                       "alternate",
                                       "five in a row"};
    // The ranges are put together from the program's own constants, so changing a limit without
    // the help text following makes this test fail.
    pieces.push_back("(0 to " + std::to_string(max_stored_deep) + ", default " + std::to_string(default_deep) + ")");
    pieces.push_back("back-win tree of " + std::to_string(game_tree_levels) + " levels");
    pieces.push_back("level L (" + std::to_string(lowest_strong_level) + " to " + std::to_string(highest_strong_level) +
                     ", default " + std::to_string(default_strong_level) + ")");
    for (const std::string& piece : pieces) EXPECT_NE(r.out.find(piece), std::string::npos) << piece;
    // rfind with position 0 can match only at the very start, so nothing may be printed before the
    // synopsis.
    EXPECT_EQ(r.out.rfind("Usage: ", 0), 0u);
}

TEST_F(Cli, VersionIsOneLine) {
    const run_result r = run_cli(dir, {"--version"});
    EXPECT_EQ(r.status, 0);
    // VORNAK_VERSION is joined with its neighbours at compile time, so it has to be a macro for a
    // string literal.
    EXPECT_EQ(r.out, "vornak-cli " VORNAK_VERSION "\n");
    EXPECT_EQ(r.err, "");
}

}  // namespace
}  // namespace Vornak

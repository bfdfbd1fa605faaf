// vornak-cli with the records of other programs: show and move read them,
// convert goes between game files, .psq and .sgf, and damage is refused
// with the file and the line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "model/field.h"
#include "model/records/record_file.h"
#include "tests/support/cli_in_process.h"
#include "tests/support/temp_folder.h"

namespace Vornak {
namespace {

using testing::cli;
using run_t = testing::cli_run_t;

std::string data_file(const std::string& name) {
    const char* data = std::getenv("VORNAK_TEST_DATA");
    return (std::filesystem::path(data ? data : "tests/data") / "records" / name).string();
}

TEST(RecordsCliTest, ShowAndMoveReadRecords) {
    const run_t shown = cli({"show", data_file("c-gomoku-cli.sgf")});
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.out,
              "board 15 x 15\n"
              "corners -4 -5 0 1\n"
              "oOOOO\n"
              "..XX.\n"
              "..OXX\n"
              ".XOXX\n"
              "..OXX\n"
              "..XOX\n"
              ".OXOO\n"
              "nolik win\n");

    Vornak::testing::temp_folder_t folder("records-cli");
    // A game under way, opened in a corner: an unbounded game.
    const auto corner = folder.write("corner.psq", "Piskvorky 20x20, 11:11, 0\r\n1,1,0\r\n2,2,0\r\n1,2,0\r\n");
    const run_t open = cli({"show", corner.string()});
    EXPECT_EQ(open.out, "corners 0 0 1 1\nX.\nxO\nnolik to move\n");
    const run_t moved = cli({"move", "--level", "1", corner.string()});
    EXPECT_EQ(moved.status, 0) << moved.err;
    EXPECT_FALSE(moved.out.empty());

    // A full 5 x 5 board without five: a draw, which move refuses.
    const char* rows[] = {"XXOOX", "XXOOX", "OOXXO", "XXOOX", "OOXXO"};
    std::string crosses, naughts;
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            if (x == 2 && y == 2) continue;
            (rows[y][x] == 'X' ? crosses : naughts) += std::to_string(x + 1) + "," + std::to_string(y + 1) + ",0\n";
        }
    }
    std::string text = "Piskvorky 5x5, 11:11, 0\n3,3,0\n";
    std::istringstream xs(crosses), os(naughts);
    std::string x, o;
    while (std::getline(os, o)) {
        text += o + "\n";
        if (std::getline(xs, x)) text += x + "\n";
    }
    const auto full = folder.write("full.psq", text);
    const run_t drawn = cli({"show", full.string()});
    EXPECT_EQ(drawn.status, 0) << drawn.err;
    EXPECT_EQ(drawn.out.substr(0, 14), "board 5 x 5\nco");
    EXPECT_EQ(drawn.out.substr(drawn.out.size() - 5), "draw\n");
    const run_t over = cli({"move", "--level", "1", full.string()});
    EXPECT_EQ(over.status, cli::exit_failure);
    EXPECT_EQ(over.err, full.string() + ": the game is over, a draw: the board is full\n");
}

TEST(RecordsCliTest, ConvertGoesBetweenTheThreeForms) {
    Vornak::testing::temp_folder_t folder("records-convert");
    const std::string psq = (folder / "g.psq").string();
    const std::string gm = (folder / "g.gm").string();
    const std::string sgf = (folder / "g.sgf").string();
    const run_t a = cli({"convert", data_file("c-gomoku-cli-20.sgf"), psq});
    EXPECT_EQ(a.status, 0) << a.err;
    EXPECT_NE(a.out.find(" on a 20 x 20 board\n"), std::string::npos) << a.out;
    const run_t b = cli({"convert", psq, gm});
    EXPECT_EQ(b.status, 0) << b.err;
    // The game file keeps the board's size.
    EXPECT_EQ(cli({"show", gm}).out.rfind("board 20 x 20\n", 0), 0u);
    const run_t c = cli({"convert", gm, sgf});
    EXPECT_EQ(c.status, 0) << c.err;
    // The stones are the kit's game's, move for move.
    field_t original, back;
    records::load_record(data_file("c-gomoku-cli-20.sgf"), original);
    records::load_record(sgf, back);
    ASSERT_EQ(back.steps.size(), original.steps.size());
    for (std::size_t i = 0; i < back.steps.size(); ++i) {
        EXPECT_EQ(back.steps[i].x, original.steps[i].x);
        EXPECT_EQ(back.steps[i].y, original.steps[i].y);
        EXPECT_EQ(back.steps[i].side, original.steps[i].side);
    }
}

TEST(RecordsCliTest, ConvertRefusesWhatItCannotDo) {
    Vornak::testing::temp_folder_t folder("records-refuse");
    const auto bad = folder.write("bad.sgf", "(;GM[4]SZ[15]\n;B[hh];W[hh])");
    struct case_t {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    const std::string out = (folder / "out.psq").string();
    const case_t cases[] = {
        {{"convert", bad.string(), out}, cli::exit_failure,
         "move 2 lands on the stone of move 1 at \"" + bad.string() + "\" line 2\n"},
        {{"convert", "a.gm", "b.gm"}, cli::exit_failure,
         "\"a.gm\" and \"b.gm\" are both game files (neither ends in .psq or .sgf): there is nothing to convert\n"},
        {{"convert", bad.string()}, cli::exit_usage,
         "usage: vornak-cli convert IN OUT   (each FILE.gm, FILE.psq or FILE.sgf)\n"},
    };
    for (const case_t& c : cases) {
        const run_t r = cli(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err, c.err);
    }
    EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace
}  // namespace Vornak

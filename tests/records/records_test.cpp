// Game records of other programs: .psq and SGF read and written, round
// trips through both, the match runner's files, records that open off the
// centre, and a plain refusal with the line for each kind of damage.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "model/exceptions.h"
#include "model/field.h"
#include "model/game.h"
#include "model/records/psq_format.h"
#include "model/records/record_board.h"
#include "model/records/record_error.h"
#include "model/records/record_file.h"
#include "model/records/sgf_format.h"
#include "tests/support/temp_folder.h"

namespace Vornak::records {
namespace {

// Looks in the folder named by VORNAK_TEST_DATA, or in tests/data under the working directory when
// the variable is unset, so without it the tests depend on where they are started.
std::filesystem::path data_file(const std::string& name) {
    const char* data = std::getenv("VORNAK_TEST_DATA");
    return std::filesystem::path(data ? data : "tests/data") / "records" / name;
}

// Sides come from the position in the list: even indices are krestik and odd ones nolik, so
// krestik opens and the sides alternate. A board that breaks this order has to be built by hand.
std::vector<step_t> steps_of(const std::vector<point_t>& points) {
    std::vector<step_t> steps;
    for (std::size_t i = 0; i < points.size(); ++i) {
        steps.push_back(step_t{points[i].x, points[i].y, i % 2 == 0 ? krestik : nolik});
    }
    return steps;
}

// Coordinates count from the centre cell 0,0. A size of 15 spans -7 to 7, an even size of 20 spans
// -10 to 9, and size 0 makes an unbounded board.
field_t board_of(int size, const std::vector<point_t>& points) {
    field_t board;
    board.set_size(size);
    board.set_steps(steps_of(points));
    return board;
}

// Compares the moves in playing order, so the same stones reached in another order differ. Board
// sizes are not compared, and callers check them separately. The length test comes first because
// the loop indexes both lists by the length of a.
bool same_stones(const field_t& a, const field_t& b) {
    if (a.steps.size() != b.steps.size()) return false;
    for (std::size_t i = 0; i < a.steps.size(); ++i) {
        if (a.steps[i].x != b.steps[i].x || a.steps[i].y != b.steps[i].y || a.steps[i].side != b.steps[i].side) {
            return false;
        }
    }
    return true;
}

TEST(RecordsTest, GamesGoThroughBothFormatsAndBack) {
    Vornak::testing::temp_folder_t folder("records");
    // The cross wins along a row on the 15 x 15 board.
    const field_t won15 = board_of(15, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 0}, {-7, 7}, {4, 0}});
    // Touches all four edges of an even-sized board, where the centre has ten cells on one side
    // and nine on the other. A centre off by one would push a corner stone out.
    const field_t corner20 = board_of(20, {{0, 0}, {-10, -10}, {9, 9}, {9, -10}, {-10, 9}});
    // Unbounded, near the centre: written on 15 x 15, read back on it.
    field_t near = board_of(0, {{0, 0}, {3, -2}, {-7, 7}});
    // Unbounded and 40 cells across: no SGF board holds it with the first
    // stone on its centre, so it goes off the centre and comes back as the
    // same unbounded game.
    field_t wide = board_of(0, {{0, 0}, {40, 1}, {1, 2}, {39, -3}});

    struct case_t {
        const char* name;
        const field_t* board;
        int size_sgf;  // the size read back; 0 for unbounded
        // The size a .psq record gives back. For "wide" the first stone stays on the centre and
        // the farthest is 40 cells away, so the side is 2 * 40 + 1 = 81. SGF stops at 52 a side,
        // hence the 0 in its column, while the game's own span of 41 x 6 cells still fits there.
        int size_psq;
    };
    const case_t cases[] = {
        {"won15", &won15, 15, 15},
        {"corner20", &corner20, 20, 20},
        {"near", &near, 15, 15},
        {"wide", &wide, 0, 81},
    };
    for (const case_t& c : cases) {
        for (const char* extension : {".sgf", ".psq"}) {
            SCOPED_TRACE(std::string(c.name) + extension);
            const std::string path = (folder / (std::string(c.name) + extension)).string();
            // The bracket in White's name would end the SGF value early if it were written
            // unescaped, and the moves after it would then not load.
            save_record(path, *c.board, "Black One", "White ] Two");
            field_t read;
            read.set_size(7);  // whatever the board was, the record decides
            load_record(path, read);
            EXPECT_TRUE(same_stones(read, *c.board));
            // same_stones ignores the size, so this check alone tells a bounded board from an
            // unbounded one.
            EXPECT_EQ(read.size(), std::string(extension) == ".sgf" ? c.size_sgf : c.size_psq);
        }
    }
    // The winner and the names reach SGF.
    const std::string text = write_sgf(record_from_board(won15, max_sgf_side));
    // Nothing in the board names a winner. The result has to be worked out from the stones: the
    // ninth move completes 0,0 to 4,0 for the cross, which is black in SGF.
    EXPECT_NE(text.find("SZ[15]RE[B+]"), std::string::npos) << text;
    game_record_t named = record_from_board(won15, max_sgf_side);
    // Besides the bracket, the name ends in a backslash. Left single, it would escape the closing
    // bracket of the value and swallow what follows.
    named.white = "a ] and a \\";
    EXPECT_EQ(read_sgf(write_sgf(named), "named.sgf").white, "a ] and a \\");
}

TEST(RecordsTest, TheMatchRunnersRecordsOpen) {
    // c-gomoku-cli's SGF: a collection of two games, each move with a
    // comment; the first game is read.
    field_t board;
    load_record(data_file("c-gomoku-cli.sgf").string(), board);
    EXPECT_EQ(board.size(), 15);
    // A fatal check, since front() and back() below are undefined on an empty list.
    ASSERT_EQ(board.steps.size(), 24u);
    EXPECT_EQ(board.steps.front().x, 0);
    EXPECT_EQ(board.steps.front().y, 0);
    game_t game;
    *game.board = board;
    EXPECT_TRUE(game.check_win());
    // Krestik plays the odd-numbered moves, so the 24th, which ends the game, is nolik's.
    EXPECT_EQ(board.steps.back().side, nolik);

    const game_record_t twenty = read_record_file(data_file("c-gomoku-cli-20.sgf").string());
    EXPECT_EQ(twenty.width, 20);
    EXPECT_EQ(twenty.black, "pbrain-vornak--level2");
    field_t board20;
    load_record(data_file("c-gomoku-cli-20.sgf").string(), board20);
    EXPECT_EQ(board20.size(), 20);
    // Points the same game at a fresh board, so the second check_win has to judge the 20 x 20 game
    // and not what it found on the first.
    game.board = std::make_shared<field_t>(board20);
    EXPECT_TRUE(game.check_win());
}

// Each record is shifted so that its first move lands on 0,0. In corner.psq the moves 2,3 then 3,3
// then 2,4 become 0,0 then 1,0 then 0,1. The oblong and huge records do open on their centres,
// 11,8 and 101,101 counted from 1, so there it is the shape or the size of the board that makes
// the game unbounded.
TEST(RecordsTest, RecordsThatOpenOffTheCentreBecomeUnboundedGames) {
    struct case_t {
        const char* file;
        std::string text;
    };
    // The same three moves: from a corner, on a board that is not square,
    // on a board without a size, on a board larger than a fixed one.
    const case_t cases[] = {
        {"corner.psq", "Piskvorky 15x15, 11:11, 0\r\n2,3,0\r\n3,3,0\r\n2,4,0\r\n"},
        {"oblong.psq", "Piskvorky 20x15, 11:11, 0\n11,8,0\n12,8,0\n11,9,0\n"},
        {"nosize.sgf", "(;GM[4];B[ab];W[bb];B[ac])"},
        {"huge.psq", "Piskvorky 200x200, 11:11, 0\n101,101,0\n102,101,0\n101,102,0\n"},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.file);
        const game_record_t record =
            record_kind(c.file) == record_kind_t::psq ? read_psq(c.text, c.file) : read_sgf(c.text, c.file);
        field_t board;
        board_from_record(record, board, c.file);
        EXPECT_FALSE(board.is_bounded());
        EXPECT_TRUE(same_stones(board, board_of(0, {{0, 0}, {1, 0}, {0, 1}})));
    }
}

// At each fork the first variation is followed, giving hh, ii, jj, kk, while ll and gg are passed
// over. The second game is GM[1], which would be refused if it were read. An opening bracket
// inside a comment is plain text; only an unescaped closing one ends the value.
TEST(RecordsTest, SgfTakesTheMainLineOfTheFirstGame) {
    const std::string text =
        "garbage before\n(;FF[4]GM[4]SZ[15]PB[x\\]y]C[a comment [with\\] brackets]\n"
        ";B[hh]\n(;W[ii];B[jj]\n(;W[kk])(;W[ll]))\n(;W[gg]))\n(;GM[1])";
    const game_record_t record = read_sgf(text, "lines.sgf");
    EXPECT_EQ(record.black, "x]y");
    ASSERT_EQ(record.moves.size(), 4u);
    // Letters count from zero, so i is 8 and k is 10.
    EXPECT_EQ(record.moves[1], (record_move_t{8, 8, 0}));
    EXPECT_EQ(record.moves[3], (record_move_t{10, 10, 0}));
    // Lines are counted from the start of the text, garbage and line breaks inside the game
    // included. The equality above holds for a move built without a line, so it does not look at
    // this field.
    EXPECT_EQ(record.moves[3].line, 5);

    // Variations nested a hundred thousand deep need no stack.
    std::string deep = "(;GM[4]SZ[20];B[kk]";
    // Each round opens one more variation. With the game's own bracket that makes 100001 to close,
    // and the only moves on the way are B[kk] and W[aa].
    for (int i = 0; i < 100000; ++i) deep += "(;C[x]";
    deep += ";W[aa]";
    EXPECT_EQ(read_sgf(deep + std::string(100001, ')'), "deep.sgf").moves.size(), 2u);
    // Cut short, the same is refused, not read without end.
    EXPECT_THROW(read_sgf(deep, "deep.sgf"), record_error_t);
}

// The whole message is compared, so changing its wording, its quotes or the " at file line n"
// ending breaks a row here. An empty record has no line to name and its message stops at the file.
TEST(RecordsTest, DamagedRecordsAreRefusedWithFileAndLine) {
    struct case_t {
        const char* file;
        std::string text;
        std::string message;
    };
    const case_t cases[] = {
        {"a.psq", "", "the record is empty at \"a.psq\""},
        {"a.psq", "Hello\n8,8,0\n",
         "the first line \"Hello\" is no \"Piskvorky WIDTHxHEIGHT\" header of a Piskvork record at \"a.psq\" line 1"},
        {"a.psq", "Piskvorky 0x0, 11:11, 0\n", "a board of 0 x 0 cells is none (1 to 1000 a side) at \"a.psq\" line 1"},
        {"a.psq", "Piskvorky 15x15, 11:11, 0\n8,8,0\n16,3,0\n",
         "the move 16,3 is off the 15 x 15 board at \"a.psq\" line 3"},
        {"a.psq", "Piskvorky 15x15, 11:11, 0\n8,8,0\n9,9,abc\n",
         "the line \"9,9,abc\" is no move (column,row,time) at \"a.psq\" line 3"},
        {"a.psq", "Piskvorky 15x15, 11:11, 0\n8,8,0\n8,x\n9,9,0\n",
         "the move \"9,9,0\" comes after the lines that end the moves at \"a.psq\" line 4"},
        {"a.psq", "Piskvorky 15x15, 11:11, 0\n8,8,0\n9,9,0\n8,8,0\n",
         "move 3 lands on the stone of move 1 at \"a.psq\" line 4"},
        {"a.psq", "Piskvorky 1x1, 11:11, 0\n1,1,0\n1,1,0\n",
         "there are more moves than the 1 x 1 board has cells at \"a.psq\" line 3"},
        {"a.psq",
         "Piskvorky 15x15, 11:11, 0\n8,8,0\n8,9,0\n9,8,0\n9,9,0\n10,8,0\n10,9,0\n11,8,0\n11,9,0\n12,8,0\n12,9,0\n",
         "move 10 comes after the end of the game: move 9 completed five in a row at \"a.psq\" line 11"},
        {"b.sgf", "no game here", "there is no SGF game in the file (no \"(\") at \"b.sgf\" line 1"},
        {"b.sgf", "(;GM[1]SZ[19];B[aa])",
         "GM[1] is a record of another game than five in a row (GM[4]) at \"b.sgf\" line 1"},
        {"b.sgf", "(;GM[4]SZ[60])", "SZ[60] is no board of 1 to 52 cells a side at \"b.sgf\" line 1"},
        {"b.sgf", "(;GM[4]SZ[15];B[hh]\n;W[])", "a pass (W[]) is no move of five in a row at \"b.sgf\" line 2"},
        {"b.sgf", "(;GM[4]SZ[15];B[hh];B[hi])", "black moves twice in a row at \"b.sgf\" line 1"},
        {"b.sgf", "(;GM[4]SZ[15];W[hh])",
         "the first move is white's, but black (the cross) opens a game at \"b.sgf\" line 1"},
        {"b.sgf", "(;GM[4]SZ[15]AB[hh][ii])",
         "stones put on the board (AB) are not read: only a game of moves is at \"b.sgf\" line 1"},
        {"b.sgf", "(;GM[4]SZ[15];B[hh]\n\n;W[zz])", "the move zz is off the 15 x 15 board at \"b.sgf\" line 3"},
        {"b.sgf", "(;GM[4]SZ[15];B[h8])", "B[h8] is no cell at \"b.sgf\" line 1"},
        {"b.sgf", "(;GM[4]SZ[15]\n;B[h", "the record ends inside a value that starts at \"b.sgf\" line 2"},
        {"b.sgf", "(;GM[4]SZ[15];B[hh]", "the record ends before its game does (a \")\" is missing) at \"b.sgf\" line 1"},
        {"b.sgf", "(;GM[4]SZ[15];B[hh];W[hh])", "move 2 lands on the stone of move 1 at \"b.sgf\" line 1"},
        {"b.sgf", "(;GM[4]SZ[15]C;B[hh])", "the property C has no value at \"b.sgf\" line 1"},
        {"b.sgf", "(;GM[4]SZ[15] 7 ;B[hh])", "\"7\" is out of place between the nodes at \"b.sgf\" line 1"},
        {"b.sgf", "(;GM[4]" + std::string(40, 'X') + "[1])", "a property's name is far too long at \"b.sgf\" line 1"},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            const game_record_t record =
                record_kind(c.file) == record_kind_t::psq ? read_psq(c.text, c.file) : read_sgf(c.text, c.file);
            field_t board;
            // Kept inside the try with the parsing, so a record may be refused either while its
            // text is read or while its moves are put on the board.
            board_from_record(record, board, c.file);
            // Non-fatal, so one record wrongly accepted does not hide the results of the rows
            // after it.
            ADD_FAILURE() << "read without a refusal";
        } catch (const record_error_t& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
            EXPECT_EQ(e.file, c.file);
        }
    }
}

TEST(RecordsTest, WhatARecordCannotHoldIsRefusedBeforeWriting) {
    Vornak::testing::temp_folder_t folder("records-refused");
    // 60 cells a side: beyond SGF's letters.
    const field_t big = board_of(60, {{0, 0}, {1, 1}});
    const std::string sgf = (folder / "big.sgf").string();
    EXPECT_THROW(save_record(sgf, big), std::invalid_argument);
    // No file at all may be left behind, not even an empty one, so the size has to be checked
    // before the file is opened.
    EXPECT_FALSE(std::filesystem::exists(sgf));
    const std::string psq = (folder / "big.psq").string();
    // The same board fits a .psq record, so the refusal above belongs to SGF and not to the board.
    // This file also serves as the old one that the next failing save must leave alone.
    save_record(psq, big);
    field_t read;
    load_record(psq, read);
    EXPECT_EQ(read.size(), 60);

    // Stones 200 cells apart fit no record.
    const field_t far = board_of(0, {{0, 0}, {200, 0}});
    EXPECT_THROW(save_record(psq, far), e_exception);
    EXPECT_EQ(read_record_file(psq).width, 60);  // the old file stays

    // Stones that are no game: the sides do not alternate.
    field_t odd;
    // Two krestik stones running. board_of cannot produce this because it alternates the sides, so
    // the steps are given directly.
    odd.set_steps({{0, 0, krestik}, {1, 0, krestik}});
    EXPECT_THROW(save_record(psq, odd), e_exception);

    // The kind depends on the extension, whatever its case. Other names count as game files,
    // including a bare "psq", which has no dot and so no extension.
    EXPECT_EQ(record_kind("GAME.PSQ"), record_kind_t::psq);
    EXPECT_EQ(record_kind("a.Sgf"), record_kind_t::sgf);
    EXPECT_EQ(record_kind("a.gm"), record_kind_t::game_file);
    EXPECT_EQ(record_kind("psq"), record_kind_t::game_file);
}

}  // namespace
}  // namespace Vornak::records

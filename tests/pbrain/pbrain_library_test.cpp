// The engine's parts without a process: the settings a session keeps, where
// the back-win tree comes from, the bounded line reader, the board's
// coordinates and the command line.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "player/classic/backtree.h"
#include "player/classic/backtree_persistence.h"
#include "tests/support/temp_folder.h"
#include "tools/pbrain/line_reader.h"
#include "tools/pbrain/pbrain_options.h"
#include "tools/pbrain/pbrain_session.h"
#include "tools/pbrain/protocol_board.h"
#include "tools/pbrain/time_control.h"
#include "tools/pbrain/tree_source.h"

namespace Vornak::pbrain {
namespace {

namespace fs = std::filesystem;

// INFO lines are stored without a reply, so the output stays empty however many are sent.
TEST(PbrainSession, InfoValuesAreKept) {
    std::ostringstream out;
    pbrain_session_t session(out, engine_choice_t::classic_player(3));
    // The command and its key are accepted in either case. A folder keeps the blanks inside its
    // name but loses those around it, and a key without a field of its own, such as evaluate, is
    // accepted silently.
    for (const char* line : {"INFO timeout_turn 5000", "INFO timeout_match 180000", "INFO time_left -250",
                             "info MAX_MEMORY 83886080", "INFO game_type 2", "INFO rule 0",
                             "INFO folder  /tmp/A Folder With Spaces  ", "INFO evaluate 3,4"}) {
        EXPECT_TRUE(session.handle(line)) << line;
    }
    EXPECT_EQ(out.str(), "");
    const engine_settings_t& s = session.settings();
    EXPECT_EQ(s.timeout_turn, 5000);
    EXPECT_EQ(s.timeout_match, 180000);
    // A negative time is kept as sent, not raised to zero.
    EXPECT_EQ(s.time_left, -250);
    EXPECT_EQ(s.max_memory, 83886080);
    EXPECT_EQ(s.game_type, 2);
    EXPECT_EQ(s.rule, 0);
    EXPECT_EQ(s.folder, "/tmp/A Folder With Spaces");
    // A malformed value leaves the kept one.
    EXPECT_TRUE(session.handle("INFO timeout_turn soon"));
    EXPECT_EQ(session.settings().timeout_turn, 5000);
    // The return value tells the caller whether to go on reading: END yields false, while even the
    // malformed INFO line above yields true.
    EXPECT_FALSE(session.handle("END"));
}

// A manager may send any number, its own largest among them: a value
// beyond what its field keeps is taken as the largest it keeps, never
// answered ERROR, and the engine then plays within it.
TEST(PbrainSession, InfoValuesBeyondTheirFieldAreTakenAsTheLargest) {
    const std::string huge = "99999999999999999999";
    const std::string u64_max = "18446744073709551615";
    struct value_case {
        std::string line;
        // A pointer to member, so that one loop can check a different setting in each case.
        std::optional<std::int64_t> engine_settings_t::*field;
        std::int64_t kept;
    };
    // Times are capped at largest_milliseconds in both directions, and the other settings at
    // largest_setting. Values inside the range pass unchanged: 86400000, one day in milliseconds,
    // stays as it is, and 9223372036854775806 is kept as one less than the cap.
    const std::vector<value_case> cases = {
        {"INFO time_left " + huge, &engine_settings_t::time_left, largest_milliseconds},
        {"INFO timeout_turn " + u64_max, &engine_settings_t::timeout_turn, largest_milliseconds},
        {"INFO timeout_match 9223372036854775807", &engine_settings_t::timeout_match, largest_milliseconds},
        {"INFO timeout_turn " + std::string(10000, '9'), &engine_settings_t::timeout_turn, largest_milliseconds},
        {"INFO time_left -" + huge, &engine_settings_t::time_left, -largest_milliseconds},
        {"INFO time_left 86400000", &engine_settings_t::time_left, 86400000},
        {"INFO max_memory " + u64_max, &engine_settings_t::max_memory, largest_setting},
        {"INFO max_memory 9223372036854775808", &engine_settings_t::max_memory, largest_setting},
        {"INFO max_memory 9223372036854775806", &engine_settings_t::max_memory, largest_setting - 1},
        {"INFO game_type " + huge, &engine_settings_t::game_type, largest_setting},
    };
    for (const value_case& c : cases) {
        // Shortened because one of the lines carries ten thousand digits.
        SCOPED_TRACE(c.line.substr(0, 60));
        std::ostringstream out;
        // Each case gets a new session, so a value kept from an earlier line can't make a later
        // case pass.
        pbrain_session_t session(out, engine_choice_t{});
        EXPECT_TRUE(session.handle(c.line));
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(session.settings().*c.field, c.kept);
    }
    // The largest limits leave a move as any other: no deadline that
    // overflows the clock, no table beyond what the player makes.
    std::ostringstream out;
    pbrain_session_t session(out, engine_choice_t{});
    for (const std::string& line : {"INFO timeout_turn " + u64_max, "INFO timeout_match " + huge,
                                    "INFO time_left " + huge, "INFO max_memory " + u64_max, std::string("START 15"),
                                    std::string("BEGIN")}) {
        EXPECT_TRUE(session.handle(line)) << line;
    }
    // The INFO lines add nothing to the output. OK answers START, and 7,7 is the middle of a 15 by
    // 15 board counted from 0.
    EXPECT_EQ(out.str(), "OK\n7,7\n");
    const move_limits_t limits = move_limits(session.settings(), false, move_limits_t::clock_t::now());
    ASSERT_TRUE(limits.clock.hard.has_value());
    // An overflowing sum would put the deadline in the past or close to now. Ten years of 365
    // days, 87600 hours, is far beyond any real game and still well inside the clock's range.
    EXPECT_GT(*limits.clock.hard, move_limits_t::clock_t::now() + std::chrono::hours(24 * 365 * 10));
}

// A max_memory below what the engine needs at the least is said once in
// the session; the value is kept, and the tables are as small as they go.
TEST(PbrainSession, MemoryTheEngineCannotKeepIsSaidOnce) {
    struct memory_case {
        engine_choice_t engine;
        std::vector<std::string> lines;
        std::string said;
    };
    const std::string strong_says =
        "MESSAGE vornak needs about 6 MiB, more than max_memory 1000 bytes; it keeps its tables as small as they go\n";
    // The message quotes the first value that was too small, and later small values, even after
    // START, add no second one. Zero and negative values bring no message. The limit is exact:
    // least_strong_memory bytes pass and one byte less is reported. The classic player needs more,
    // so the amount that suits the strong player is reported there.
    const std::vector<memory_case> cases = {
        {engine_choice_t{}, {"INFO max_memory 1000"}, strong_says},
        {engine_choice_t{}, {"INFO max_memory 1000", "INFO max_memory 2000", "START 15", "INFO max_memory 1000"},
         strong_says + "OK\n"},
        {engine_choice_t{}, {"INFO max_memory 0"}, ""},
        {engine_choice_t{}, {"INFO max_memory -5"}, ""},
        {engine_choice_t{}, {"INFO max_memory " + std::to_string(least_strong_memory)}, ""},
        {engine_choice_t{}, {"INFO max_memory " + std::to_string(least_strong_memory - 1)},
         "MESSAGE vornak needs about 6 MiB, more than max_memory " + std::to_string(least_strong_memory - 1) +
             " bytes; it keeps its tables as small as they go\n"},
        {engine_choice_t::classic_player(3), {"INFO max_memory " + std::to_string(least_strong_memory)},
         "MESSAGE vornak needs about 7 MiB, more than max_memory " + std::to_string(least_strong_memory) +
             " bytes; it keeps its tables as small as they go\n"},
    };
    for (const memory_case& c : cases) {
        SCOPED_TRACE(c.lines.front());
        std::ostringstream out;
        // Once means once in a session, so each case needs a session of its own.
        pbrain_session_t session(out, c.engine);
        for (const std::string& line : c.lines) EXPECT_TRUE(session.handle(line));
        EXPECT_EQ(out.str(), c.said);
    }
    // Kept as sent: the tables then take the least they can.
    std::ostringstream out;
    pbrain_session_t session(out, engine_choice_t{});
    session.handle("INFO max_memory 1000");
    EXPECT_EQ(session.settings().max_memory, 1000);
    // Of the 1000 bytes allowed, half go to the tables: 1000 / 2 = 500. The limit still shrinks
    // them, although the engine has said it can't keep to it.
    EXPECT_EQ(move_limits(session.settings(), false, move_limits_t::clock_t::now()).table_bytes, 500u);
}

// Runs in a folder of its own: the working folder is one of the places.
class TreeSource : public ::testing::Test {
protected:
    void SetUp() override {
        // The working folder belongs to the whole process, so it is remembered here and put back
        // in TearDown(). That runs before root is destroyed, so the process has left the temporary
        // folder by then.
        previous = fs::current_path();
        fs::create_directories(root / "work");
        fs::create_directories(root / "manager");
        fs::current_path(root / "work");
    }
    void TearDown() override {
        fs::current_path(previous);
    }

    // A stored tree of `levels` levels; a built tree always has two.
    static void save_levels(const fs::path& path, std::size_t levels) {
        backtree_t tree;
        tree.build(levels);
        save_backtree(path.string(), tree);
    }

    fs::path previous;
    const testing::temp_folder_t root{"pbrain-tree"};
};

TEST_F(TreeSource, ReadsTheFirstUsableFileOrBuilds) {
    struct case_t {
        const char* name;
        // Puts the files of a case in place. The test already runs inside work, so a file there is
        // found through the working folder.
        std::function<void(const fs::path& work, const fs::path& manager)> setup;
        bool give_folder;
        // The file read: "manager", "work", or "" when built; the levels;
        // words of the problem.
        std::string file;
        // Tells where the tree came from: the cases store one level, while a built tree has two,
        // so 1 means loaded and 2 means built.
        std::size_t levels;
        std::string problem;
    };
    const std::vector<case_t> cases = {
        {"nothing there", [](const fs::path&, const fs::path&) {}, true, "", 2, ""},
        {"manager's folder", [](const fs::path&, const fs::path& m) { save_levels(m / "backtree.bin", 1); },
         true, "manager", 1, ""},
        {"working folder", [](const fs::path& w, const fs::path&) { save_levels(w / "backtree.bin", 1); }, true,
         "work", 1, ""},
        {"no folder given", [](const fs::path&, const fs::path& m) { save_levels(m / "backtree.bin", 1); }, false,
         "", 2, ""},
        {"the manager's folder first",
         [](const fs::path& w, const fs::path& m) {
             save_levels(m / "backtree.bin", 1);
             // This file would be reported as damaged if it were used. The empty problem shows
             // that a good file in the manager's folder settles the matter.
             std::ofstream(w / "backtree.bin") << "damaged";
         },
         true, "manager", 1, ""},
        {"damaged", [](const fs::path&, const fs::path& m) { std::ofstream(m / "backtree.bin") << "damaged"; }, true,
         "", 2, "cannot be read"},
        {"truncated",
         [](const fs::path&, const fs::path& m) {
             save_levels(m / "backtree.bin", 1);
             // Keeps the first half of a real file, so the damage lies in an early end and not in
             // foreign bytes at the start.
             fs::resize_file(m / "backtree.bin", fs::file_size(m / "backtree.bin") / 2);
         },
         true, "", 2, "cannot be read"},
        {"no levels",
         [](const fs::path&, const fs::path& m) { save_backtree((m / "backtree.bin").string(), backtree_t{}); },
         true, "", 2, "holds no levels"},
        {"a folder", [](const fs::path&, const fs::path& m) { fs::create_directory(m / "backtree.bin"); }, true, "",
         2, "is a directory"},
        // Opening a pipe for reading would wait for a writer for ever.
        {"a pipe", [](const fs::path&, const fs::path& m) { ::mkfifo((m / "backtree.bin").c_str(), 0600); }, true,
         "", 2, "is a FIFO, not a file"},
        {"a link loop",
         [](const fs::path&, const fs::path& m) { fs::create_symlink(m / "backtree.bin", m / "backtree.bin"); }, true,
         "", 2, "cannot be read: Too many levels of symbolic links"},
        {"huge",
         [](const fs::path&, const fs::path& m) {
             std::ofstream(m / "backtree.bin") << "x";
             // Grows the one-byte file to one byte above the limit without writing that much data.
             // The size alone has to be enough for the refusal.
             fs::resize_file(m / "backtree.bin", max_tree_file_size + 1);
         },
         true, "", 2, "bytes, more than the"},
        {"a dangling link",
         [](const fs::path&, const fs::path& m) { fs::create_symlink(m / "nowhere", m / "backtree.bin"); }, true, "",
         2, ""},
    };
    for (const case_t& c : cases) {
        const fs::path work = root / "work";
        const fs::path manager = root / "manager";
        c.setup(work, manager);
        backtree_t tree;
        const tree_origin_t origin = prepare_tree(c.give_folder ? manager.string() : std::string(), tree);
        EXPECT_EQ(tree.level_count(), c.levels) << c.name;
        // A file from the manager's folder is reported with that folder's path, one from the
        // working folder by its bare name, because that is how it was looked up.
        const std::string file = c.file == "manager" ? (manager / "backtree.bin").string()
                                 : c.file == "work"  ? std::string("backtree.bin")
                                                     : std::string();
        EXPECT_EQ(origin.file, file) << c.name;
        if (c.problem.empty()) {
            // A missing file is no problem, and a dangling link counts as missing: the tree is
            // built and nothing is reported. A file that exists but can't be used has to be
            // explained.
            EXPECT_EQ(origin.problem, "") << c.name;
        } else {
            EXPECT_NE(origin.problem.find(c.problem), std::string::npos) << c.name << ": " << origin.problem;
            EXPECT_NE(origin.problem.find("backtree.bin"), std::string::npos) << c.name << ": " << origin.problem;
        }
        for (const fs::path& dir : {work, manager}) {
            // The cases share both folders, so whatever one leaves would be found by the next.
            // remove_all() also takes the directory and the pipe, and it removes a link itself
            // without following it.
            for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
        }
    }
}

TEST(LineReader, SplitsBoundsAndSkipsLongLines) {
    // Small enough that the cases can sit exactly on the limit and one character beyond it.
    constexpr std::size_t limit = 8;
    using status = line_reader_t::status_t;
    struct case_t {
        const char* name;
        std::string input;
        std::vector<std::pair<status, std::string>> expected;
    };
    // The line end doesn't count towards the limit: eight characters before CR LF still fit. Nine
    // give too_long with an empty text, and the rest of that line is skipped, so the next call
    // returns "ok" and not the leftover. A last line without an end is still delivered.
    const std::vector<case_t> cases = {
        {"LF and CR LF", "a b\nc\r\n\r\n\n", {{status::line, "a b"}, {status::line, "c"}, {status::line, ""},
                                             {status::line, ""}}},
        {"no end on the last line", "abc", {{status::line, "abc"}}},
        {"a CR inside stays", "a\rb\n", {{status::line, "a\rb"}}},
        {"exactly the limit", "12345678\r\n12345678", {{status::line, "12345678"}, {status::line, "12345678"}}},
        {"one beyond", "123456789\nok\n", {{status::too_long, ""}, {status::line, "ok"}}},
        {"far beyond, then more", std::string(100000, 'x') + "\r\nok", {{status::too_long, ""}, {status::line, "ok"}}},
        {"far beyond at the end", std::string(100000, 'x'), {{status::too_long, ""}}},
        {"nothing", "", {}},
    };
    for (const case_t& c : cases) {
        std::istringstream in(c.input);
        line_reader_t reader(in, limit);
        std::vector<std::pair<status, std::string>> got;
        std::string line;
        // The end status stops the loop before it is recorded, so an input without lines compares
        // equal to an empty list.
        for (status s; (s = reader.next(line)) != status::end;) {
            got.emplace_back(s, line);
            // Holds for the line of 100000 characters too, so the reader has to drop the excess as
            // it reads instead of storing it and cutting it afterwards.
            EXPECT_LE(line.capacity(), 64u) << c.name;
        }
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST(ProtocolBoard, CellsMapToTheGameAroundTheMiddle) {
    struct case_t {
        int width;
        int height;
        cell_t cell;
        point_t point;
    };
    // A point is the cell minus half the size, rounded down. On 15 cells the half is 7, so cell 0
    // becomes -7 and cell 14 becomes 7. On 20 it is 10, so the points run from -10 to 9, one
    // further on the negative side. The 30 by 5 board shows that width and height are halved
    // separately: cell 29,0 becomes 14,-2.
    const std::vector<case_t> cases = {
        {15, 15, {7, 7}, {0, 0}},      {15, 15, {0, 0}, {-7, -7}},  {15, 15, {14, 14}, {7, 7}},
        {20, 20, {10, 10}, {0, 0}},    {20, 20, {0, 0}, {-10, -10}}, {20, 20, {19, 19}, {9, 9}},
        {30, 5, {15, 2}, {0, 0}},      {30, 5, {29, 0}, {14, -2}},   {100, 100, {50, 49}, {0, -1}},
    };
    for (const case_t& c : cases) {
        const protocol_board_t board(c.width, c.height);
        EXPECT_EQ(board.to_game(c.cell), c.point) << c.width << "x" << c.height;
        EXPECT_EQ(board.to_cell(c.point), c.cell) << c.width << "x" << c.height;
        const rectT<int> area = board.game_area();
        EXPECT_TRUE(area.contains(c.point.x, c.point.y));
        // Both corners belong to the area, hence the 1: for a width of 20, 9 - (-10) + 1 = 20.
        EXPECT_EQ(area.x2 - area.x1 + 1, c.width);
        EXPECT_EQ(area.y2 - area.y1 + 1, c.height);
        EXPECT_EQ(board.to_game(board.middle()), (point_t{0, 0}));
    }
}

TEST(PbrainOptions, PlayerLevelDepthHelpAndVersion) {
    using action = options_t::action_t;
    struct case_t {
        std::vector<std::string> args;
        action expected;
        bool classic;
        unsigned deep;
        unsigned level;
    };
    // The level expected wherever the arguments set none or their value is refused.
    const unsigned top = default_strong_level;
    // Depths 0 to 6 are accepted, and 7 and -1 are refused. A refused value leaves the default, so
    // "--deep 7" still shows depth 3. When an option is repeated, the last one counts. Options
    // that exclude each other keep the values already read: "--deep 2 --level 3" is an error with
    // depth 2 and level 3. "--version" ends the reading, so the unknown word after it isn't
    // reported.
    const std::vector<case_t> cases = {
        {{}, action::play, false, 3, top},
        {{"--level", "1"}, action::play, false, 3, 1},
        {{"--level=4"}, action::play, false, 3, 4},
        {{"--level", "0"}, action::usage_error, false, 3, top},
        {{"--level", "6"}, action::usage_error, false, 3, top},
        {{"--level", " 2"}, action::usage_error, false, 3, top},
        {{"--level"}, action::usage_error, false, 3, top},
        {{"--classic"}, action::play, true, 3, top},
        {{"--classic", "--deep", "5"}, action::play, true, 5, top},
        // A depth is the classic player's: it chooses that player.
        {{"--deep", "0"}, action::play, true, 0, top},
        {{"--deep=6"}, action::play, true, 6, top},
        {{"--deep", "2", "--deep", "4"}, action::play, true, 4, top},
        {{"--deep", "2", "--level", "3"}, action::usage_error, false, 2, 3},
        {{"--classic", "--level", "3"}, action::usage_error, false, 3, 3},
        {{"--deep", "7"}, action::usage_error, false, 3, top},
        {{"--deep", "-1"}, action::usage_error, false, 3, top},
        {{"--deep", " 3"}, action::usage_error, false, 3, top},
        {{"--deep", "99999999999999999999"}, action::usage_error, false, 3, top},
        {{"--deep"}, action::usage_error, false, 3, top},
        {{"deep"}, action::usage_error, false, 3, top},
        {{"--deep", "2", "--help"}, action::help, false, 2, top},
        {{"--version", "--bogus"}, action::version, false, 3, top},
    };
    for (const case_t& c : cases) {
        const options_t o = parse_options(c.args);
        std::string name;
        for (const std::string& a : c.args) name += a + " ";
        EXPECT_EQ(o.action, c.expected) << name;
        // The choice of player matters just when the engine is going to play. For the other
        // actions the table's false is a filler and isn't compared.
        if (c.expected == action::play) {
            EXPECT_EQ(o.engine.classic, c.classic) << name;
        }
        EXPECT_EQ(o.engine.deep, c.deep) << name;
        EXPECT_EQ(o.engine.level, c.level) << name;
        // An error text has to be there exactly when the action is usage_error, so help and
        // version must leave it empty.
        EXPECT_EQ(o.error.empty(), c.expected != action::usage_error) << name;
    }
}

// The strong player, the engine's default, with the manager's limits: the
// deadline already past leaves it a legal move found with next to no
// work, which its MESSAGE tells; a memory limit bounds its tables.
TEST(PbrainSession, StrongPlayerKeepsToTheManagersLimits) {
    std::ostringstream out;
    pbrain_session_t session(out, engine_choice_t{});
    // A turn time of 0 puts the deadline in the past as soon as a move is asked for. BEGIN makes
    // the engine open, and TURN then places the manager's stone next to that opening and asks for
    // a reply.
    for (const char* line : {"START 15", "INFO timeout_turn 0", "INFO max_memory 4000000", "BEGIN", "TURN 7,6"}) {
        EXPECT_TRUE(session.handle(line)) << line;
    }
    std::vector<std::string> lines;
    std::istringstream said(out.str());
    for (std::string line; std::getline(said, line);) lines.push_back(line);
    // The five lines are the OK for START, the note about memory, the opening move, the MESSAGE
    // about the search and the reply. The opening has no MESSAGE of its own.
    ASSERT_EQ(lines.size(), 5u) << out.str();
    EXPECT_EQ(lines[0], "OK");
    EXPECT_EQ(lines[1], "MESSAGE vornak needs about 6 MiB, more than max_memory 4000000 bytes; it keeps its tables "
                        "as small as they go");
    EXPECT_EQ(lines[2], "7,7");
    // rfind() with position 0 tests whether the line starts with this text. What follows may
    // differ from run to run and is left out of the comparison.
    EXPECT_EQ(lines[3].rfind("MESSAGE depth 0, score 0, ", 0), 0u) << lines[3];
    // The three stones are the engine's opening, the manager's 7,6 and the engine's reply, so the
    // last one has to be its own.
    EXPECT_EQ(session.board().stones().size(), 3u);
    EXPECT_EQ(session.board().stones().back().owner, owner_t::own);
    // The reply itself isn't prescribed. It is enough that the cell sent to the manager is the one
    // recorded on the session's board, as a difference would put the two sides out of step.
    EXPECT_EQ(format_cell(session.board().stones().back().cell), lines[4]);
}

}  // namespace
}  // namespace Vornak::pbrain

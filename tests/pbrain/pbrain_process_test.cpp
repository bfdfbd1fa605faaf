// pbrain-vornak run as a manager runs it: transcripts of every command
// with the classic player, and of the strong player's own answers; then
// whole games between two engine processes relayed like a manager.
// Every process starts in an empty folder of its own, so the classic
// player builds its back-win tree in memory, as it does without
// "backtree.bin".
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "model/field.h"
#include "player/classic/search.h"
#include "player/strong/strong_level.h"
#include "tests/pbrain/engine_process.h"
#include "tests/support/game_record.h"
#include "tests/support/search_engines.h"
#include "tests/support/temp_folder.h"
#include "vornak/version.h"

namespace Vornak {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Far beyond any move of these games, even under the sanitizers.
constexpr engine_process_t::duration answer_timeout = 120s;

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

class PbrainProcess : public ::testing::Test {
protected:
    // A fresh empty folder for one engine.
    fs::path folder(const std::string& name) {
        const fs::path dir = root / name;
        fs::create_directories(dir);
        return dir;
    }

    std::unique_ptr<engine_process_t> start(const std::string& name, std::vector<std::string> options = {}) {
        options.insert(options.begin(), PBRAIN_VORNAK_PATH);
        return std::make_unique<engine_process_t>(options, folder(name).string());
    }

    struct run_t {
        std::optional<std::string> out;
        std::optional<int> status;
        std::string errors;
    };
    // Sends `input`, closes the engine's input and reads all it says.
    run_t run(const std::string& name, const std::string& input, std::vector<std::string> options = {}) {
        options.insert(options.begin(), PBRAIN_VORNAK_PATH);
        const fs::path errors = root / (name + ".stderr");
        auto engine = std::make_unique<engine_process_t>(options, folder(name).string(), errors.string());
        engine->send(input);
        engine->close_input();
        run_t r;
        r.out = engine->read_to_end(answer_timeout);
        r.status = engine->wait_exit(answer_timeout);
        std::ifstream in(errors);
        std::getline(in, r.errors, '\0');
        return r;
    }

    const testing::temp_folder_t root{"pbrain"};
};

// The engine's stones of the 5 x 5 board below: no five for either side.
bool pattern_own(int x, int y) { return (x / 2 + y) % 2 == 1; }

// BOARD of the whole 5 x 5 board but the cell (leave_x, leave_y), if it is
// one, the engine holding the pattern's 12 cells.
std::string full_board(int leave_x, int leave_y) {
    std::string text = "RECTSTART 5,5\nBOARD\n";
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            if (x == leave_x && y == leave_y) continue;
            text += std::to_string(x) + "," + std::to_string(y) + (pattern_own(x, y) ? ",1\n" : ",2\n");
        }
    }
    return text + "DONE\n";
}

struct transcript_t {
    const char* name;
    std::string input;
    std::vector<std::string> output;
};

// The opening of the game's self-play: the cross on (0, 0), the naught on
// (0, -1), the cross on (-1, 0); on a 20 x 20 board 10,10, 10,9 and 9,10.
std::vector<transcript_t> transcripts() {
    const std::string about =
        "name=\"vornak\", version=\"" VORNAK_VERSION "\", author=\"The Vornak developers\", country=\"\"";
    return {
        {"about", "ABOUT\n", {about}},
        {"opening with LF", "START 20\nBEGIN\nTURN 10,9\n", {"OK", "10,10", "9,10"}},
        {"opening with CR LF", "START 20\r\nBEGIN\r\nTURN 10,9\r\n", {"OK", "10,10", "9,10"}},
        {"lower case and blanks", "start 20\n\n  \r\nbegin\n\tTurn  10 , 9 \r\n", {"OK", "10,10", "9,10"}},
        {"last line without its end", "START 20\nABOUT", {"OK", about}},
        {"odd board", "START 15\nBEGIN\nTURN 7,6\n", {"OK", "7,7", "6,7"}},
        {"rectangular board", "RECTSTART 30,20\nBEGIN\nTURN 15,9\n", {"OK", "15,10", "14,10"}},
        {"engine as the naught", "START 20\nTURN 10,10\n", {"OK", "10,9"}},
        {"board of the opening", "START 20\nBOARD\n10,10,1\r\n10,9,2\r\nDONE\n", {"OK", "9,10"}},
        {"empty board position", "START 20\nBOARD\nDONE\n", {"OK", "10,10"}},
        {"restart empties the board", "START 20\nBEGIN\nRESTART\nBEGIN\n", {"OK", "10,10", "OK", "10,10"}},
        {"takeback",
         "START 20\nBEGIN\nTURN 10,9\nTAKEBACK 9,10\nTAKEBACK 10,9\nTURN 10,9\nTAKEBACK 3,3\nTAKEBACK 20,3\n",
         {"OK", "10,10", "9,10", "OK", "OK", "9,10", "ERROR no stone on 3,3", "ERROR 20,3 is off the 20x20 board"}},
        {"sizes",
         "START 4\nSTART 101\nSTART x\nSTART 99999999999\nSTART -20\nRECTSTART 20\nRECTSTART 5,101\nSTART 5\n"
         "START 100\nRECTSTART 100,5\n",
         {"ERROR START takes a size from 5 to 100, not \"4\"", "ERROR START takes a size from 5 to 100, not \"101\"",
          "ERROR START takes a size from 5 to 100, not \"x\"",
          "ERROR START takes a size from 5 to 100, not \"99999999999\"",
          "ERROR START takes a size from 5 to 100, not \"-20\"",
          "ERROR RECTSTART takes a width and a height from 5 to 100, not \"20\"",
          "ERROR RECTSTART takes a width and a height from 5 to 100, not \"5,101\"", "OK", "OK", "OK"}},
        {"a refused size keeps the board", "START 20\nBEGIN\nSTART 1000\nTURN 10,9\n",
         {"OK", "10,10", "ERROR START takes a size from 5 to 100, not \"1000\"", "9,10"}},
        {"commands before START", "BEGIN\nTURN 1,1\nRESTART\nTAKEBACK 1,1\nBOARD\n1,1,1\nDONE\n",
         {"ERROR no board yet: START comes first", "ERROR no board yet: START comes first",
          "ERROR no board yet: START comes first", "ERROR no board yet: START comes first",
          "ERROR no board yet: START comes first; the position was not taken"}},
        {"malformed and refused turns keep the board",
         "START 20\nBEGIN\nTURN\nTURN 10\nTURN a,b\nTURN 1,2,3\nTURN -1,5\nTURN 20,0\nTURN 10,10\nBEGIN\nTURN 10,9\n",
         {"OK", "10,10", "ERROR TURN takes X,Y, not \"\"", "ERROR TURN takes X,Y, not \"10\"",
          "ERROR TURN takes X,Y, not \"a,b\"", "ERROR TURN takes X,Y, not \"1,2,3\"",
          "ERROR TURN takes X,Y, not \"-1,5\"", "ERROR 20,0 is off the 20x20 board", "ERROR 10,10 is occupied",
          "ERROR BEGIN needs an empty board; BOARD gives a position", "9,10"}},
        {"refused positions keep the board",
         "START 20\nBEGIN\n"
         "BOARD\n1,1,1\n1,1,2\nDONE\n"
         "BOARD\n20,1,1\nDONE\n"
         "BOARD\n1,1,3\nDONE\n"
         "BOARD\n1,1,0\nDONE\n"
         "BOARD\n1,1\nhello\n2,2,1\nDONE\n"
         "BOARD\n1,1,1\n2,2,1\nDONE\n"
         "BOARD\n1,1,2\n2,2,2\n3,3,2\n4,4,1\nDONE\n"
         "TURN 10,9\n",
         {"OK", "10,10", "ERROR 1,1 is given twice; the position was not taken",
          "ERROR 20,1 is off the 20x20 board; the position was not taken",
          "ERROR stones of a continuous game's winning line (field 3) are not played: vornak stops at the first "
          "five; the position was not taken",
          "ERROR field 0 of 1,1 is not 1 or 2; the position was not taken",
          "ERROR \"1,1\" is no stone X,Y,F; the position was not taken",
          "ERROR the engine is not to move with 2 own stones and 0 of the opponent",
          "ERROR the engine is not to move with 1 own stones and 3 of the opponent", "9,10"}},
        {"BOARD without DONE", "START 20\nBOARD\n10,10,2\nhello\nABOUT\nDONE\n",
         {"OK", "ERROR BOARD ended without DONE; the position was not taken", about, "ERROR DONE without BOARD"}},
        {"a word inside BOARD", "START 20\nBOARD\n10,10,2\nhello there\n11,11,1\nDONE\n",
         {"OK", "ERROR \"hello there\" is no stone of BOARD; the position was not taken"}},
        // The cross's own four on the bottom row is completed on the board.
        {"a won game refuses moves",
         "START 20\nBOARD\n0,0,2\n1,0,2\n2,0,2\n3,0,2\n0,5,1\n1,5,1\n2,5,1\n3,5,1\nDONE\n"
         "TURN 4,0\nTAKEBACK 4,0\nTAKEBACK 4,5\nTURN 4,0\n",
         {"OK", "4,5", "ERROR the game is already won", "ERROR no stone on 4,0", "OK",
          "ERROR the game is already won"}},
        {"a won position",
         "START 20\nBOARD\n0,0,2\n1,0,2\n2,0,2\n3,0,2\n4,0,2\n0,5,1\n1,5,1\n2,5,1\n10,10,1\nDONE\n",
         {"OK", "ERROR the game is already won"}},
        // The naught's four runs into the top edge: it can only grow downwards.
        {"a four against the edge", "START 20\nBOARD\n0,0,2\n0,1,2\n0,2,2\n0,3,2\n3,3,1\n4,5,1\n6,4,1\nDONE\n",
         {"OK", "0,4"}},
        {"the only empty cell", full_board(0, 0), {"OK", "0,0"}},
        {"a full board", full_board(-1, -1), {"OK", "ERROR the board is full"}},
        {"info is kept quietly",
         "INFO timeout_turn 5000\nINFO timeout_match 180000\nINFO time_left -12\nINFO max_memory 83886080\n"
         "INFO game_type 1\nINFO rule 0\nINFO evaluate 3,4\nINFO some_new_key x\nINFO folder /no/such/folder\n"
         "ABOUT\n",
         {about}},
        {"malformed info", "INFO\nINFO timeout_turn\nINFO TIMEOUT_TURN fast\nINFO max_memory 1e9\n",
         {"ERROR INFO takes a key and a value", "ERROR INFO timeout_turn takes a number, not \"\"",
          "ERROR INFO timeout_turn takes a number, not \"fast\"", "ERROR INFO max_memory takes a number, not \"1e9\""}},
        {"rules are told once per game",
         "START 20\nINFO rule 1\nINFO rule 1\nINFO rule 0\nRESTART\nINFO rule 12\nSTART 15\nINFO rule 2\n",
         {"OK", "MESSAGE vornak plays five or more in a row (rule 0); it does not play exactly five", "OK",
          "MESSAGE vornak plays five or more in a row (rule 0); it does not play renju, caro", "OK",
          "MESSAGE vornak plays five or more in a row (rule 0); it does not play the continuous game"}},
        {"unknown commands", "HELLO\nSUGGEST 1,1\nTU\x01RN 1,1\nDONE\n",
         {"UNKNOWN command \"HELLO\"", "UNKNOWN command \"SUGGEST\"", "UNKNOWN command \"TU?RN\"",
          "ERROR DONE without BOARD"}},
        {"very long lines",
         std::string(100000, 'A') + "\nSTART 20\nBOARD\n" + std::string(50000, '1') + "\nDONE\nABOUT\n",
         {"ERROR a line longer than 16384 characters was ignored", "OK",
          "ERROR a line longer than 16384 characters; the position was not taken", about}},
        {"the longest line kept", "INFO folder " + std::string(16384 - 12, 'f') + "\r\nABOUT\n", {about}},
        {"END stops at once", "START 20\nEND\nABOUT\n", {"OK"}},
    };
}

// With the classic player, whose moves these are.
TEST_F(PbrainProcess, TranscriptsOfEveryCommand) {
    for (const transcript_t& t : transcripts()) {
        const run_t r = run("t", t.input, {"--classic"});
        ASSERT_TRUE(r.out.has_value()) << t.name << ": no end of output";
        EXPECT_EQ(r.status, 0) << t.name;
        EXPECT_EQ(r.out->find('\r'), std::string::npos) << t.name;
        EXPECT_EQ(lines_of(*r.out), t.output) << t.name;
        EXPECT_EQ(r.errors, "") << t.name;
        fs::remove_all(root / "t");
    }
}

// The strong player, the engine's default: its ABOUT, the opening in the
// middle, its five and its block, each move after a MESSAGE of what its
// search found; at once when the manager says so, and at any level.
TEST_F(PbrainProcess, StrongPlayerTranscripts) {
    const std::string about = "name=\"vornak strong, level " + std::to_string(default_strong_level) +
                              "\", version=\"" VORNAK_VERSION "\", author=\"The Vornak developers\", country=\"\"";
    struct case_t {
        const char* name;
        std::vector<std::string> options;
        std::string input;
        // The answers, MESSAGE lines left out; and how many there are.
        std::vector<std::string> moves;
        std::size_t messages;
    };
    const std::vector<case_t> cases = {
        {"about", {}, "ABOUT\n", {about}, 0},
        {"about a level", {"--level", "2"}, "ABOUT\n",
         {"name=\"vornak strong, level 2\", version=\"" VORNAK_VERSION "\", author=\"The Vornak developers\", country=\"\""}, 0},
        {"opening", {}, "START 15\nBEGIN\n", {"OK", "7,7"}, 0},
        // Its own four on the top row is completed; the naught's four
        // below it would win next.
        {"own five first", {}, "START 15\nBOARD\n0,0,1\n1,0,1\n2,0,1\n3,0,1\n0,2,2\n1,2,2\n2,2,2\n3,2,2\n9,9,2\nDONE\n",
         {"OK", "4,0"}, 1},
        {"block", {"--level", "1"}, "START 15\nBOARD\n0,2,2\n1,2,2\n2,2,2\n3,2,2\n9,9,1\n10,9,1\n8,8,1\nDONE\n",
         {"OK", "4,2"}, 1},
        {"at once", {}, "START 15\nINFO timeout_turn 0\nBEGIN\nTURN 7,6\n", {"OK", "7,7", "6,6"}, 1},
    };
    for (const case_t& c : cases) {
        const run_t r = run("strong", c.input, c.options);
        ASSERT_TRUE(r.out.has_value()) << c.name << ": no end of output";
        EXPECT_EQ(r.status, 0) << c.name;
        std::vector<std::string> moves;
        std::size_t messages = 0;
        for (const std::string& line : lines_of(*r.out)) {
            if (line.rfind("MESSAGE ", 0) == 0) {
                ++messages;
                EXPECT_NE(line.find(" searched"), std::string::npos) << line;
            } else {
                moves.push_back(line);
            }
        }
        EXPECT_EQ(moves, c.moves) << c.name;
        EXPECT_EQ(messages, c.messages) << c.name;
        EXPECT_EQ(r.errors, "") << c.name;
        // The strong player reads and writes no file.
        EXPECT_TRUE(fs::is_empty(root / "strong")) << c.name;
        fs::remove_all(root / "strong");
    }
}

TEST_F(PbrainProcess, CommandLine) {
    struct case_t {
        std::vector<std::string> options;
        int status;
        std::string out_start;
    };
    const std::vector<case_t> cases = {
        {{"--help"}, 0, "Usage: pbrain-vornak [--level N]\n"},
        {{"-h"}, 0, "Usage: pbrain-vornak [--level N]\n"},
        {{"--version"}, 0, "pbrain-vornak " VORNAK_VERSION "\n"},
        {{"--deep", "7"}, 2, ""},
        {{"--deep"}, 2, ""},
        {{"--level", "0"}, 2, ""},
        {{"--classic", "--level", "3"}, 2, ""},
        {{"--frobnicate"}, 2, ""},
    };
    for (const case_t& c : cases) {
        const run_t r = run("c", "", c.options);
        ASSERT_TRUE(r.out.has_value()) << c.options[0];
        EXPECT_EQ(r.status, c.status) << c.options[0];
        EXPECT_EQ(r.out->substr(0, c.out_start.size()), c.out_start) << c.options[0];
        if (c.status != 0) {
            EXPECT_EQ(*r.out, "") << c.options[0];
            EXPECT_EQ(r.errors.rfind("pbrain-vornak: ", 0), 0u) << r.errors;
        } else {
            EXPECT_EQ(r.errors, "") << c.options[0];
        }
        fs::remove_all(root / "c");
    }
    // help2man reads the whole help from stdout and the version's first line.
    const run_t help = run("c", "", {"--help"});
    ASSERT_TRUE(help.out.has_value());
    EXPECT_NE(help.out->find("--deep N"), std::string::npos);
    EXPECT_NE(help.out->find("--level N"), std::string::npos);
    EXPECT_NE(help.out->find("--version"), std::string::npos);
    EXPECT_EQ(lines_of(*run("v", "", {"--version"}).out).size(), 1u);
}

// What the engine's standard input is, in the table below.
enum class input_t { text, closed, directory, hung_up_terminal };
// What its standard output is.
enum class output_t { file, full_device, closed, pipe_nobody_reads };

struct pipe_run_t {
    std::optional<int> status;  // nothing when it did not end within a minute
    std::string errors;
};

// Runs the engine with its standard input and output as given, `text` as
// the input of input_t::text; standard error goes to a file.
pipe_run_t run_at_pipe_ends(const fs::path& dir, const std::vector<std::string>& options, input_t input,
                            const std::string& text, output_t output) {
    std::vector<std::string> args = {PBRAIN_VORNAK_PATH};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::signal(SIGPIPE, SIG_IGN);
    // Every descriptor the child takes is made before fork.
    int in_pipe[2] = {-1, -1};
    int terminal = -1;
    int in_fd = -1;
    switch (input) {
        case input_t::text:
            if (::pipe2(in_pipe, O_CLOEXEC) != 0) return {};
            in_fd = in_pipe[0];
            break;
        case input_t::closed:
            break;
        case input_t::directory:
            in_fd = ::open(dir.c_str(), O_RDONLY | O_CLOEXEC);
            break;
        case input_t::hung_up_terminal:
            // Not the engine's controlling terminal, so the hang-up sends
            // no signal: its reads fail.
            terminal = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
            if (terminal < 0 || ::grantpt(terminal) != 0 || ::unlockpt(terminal) != 0) return {};
            in_fd = ::open(::ptsname(terminal), O_RDWR | O_NOCTTY | O_CLOEXEC);
            break;
    }
    int out_pipe[2];
    int out_fd = -1;
    switch (output) {
        case output_t::file:
            out_fd = ::open((dir / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            break;
        case output_t::full_device:
            out_fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
            break;
        case output_t::closed:
            break;
        case output_t::pipe_nobody_reads:
            // The reader is gone before the engine starts.
            if (::pipe2(out_pipe, O_CLOEXEC) != 0) return {};
            ::close(out_pipe[0]);
            out_fd = out_pipe[1];
            break;
    }
    const int err_fd = ::open((dir / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (in_fd >= 0 ? ::dup2(in_fd, 0) < 0 : ::close(0) != 0) ::_exit(127);
        if (out_fd >= 0 ? ::dup2(out_fd, 1) < 0 : ::close(1) != 0) ::_exit(127);
        if (::dup2(err_fd, 2) < 0) ::_exit(127);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    for (int fd : {in_fd, out_fd, err_fd}) {
        if (fd >= 0) ::close(fd);
    }
    if (in_pipe[1] >= 0) {
        // Small enough for the pipe's buffer: written whole at once.
        if (!text.empty() && ::write(in_pipe[1], text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
            ADD_FAILURE() << "the input was not written";
        }
        ::close(in_pipe[1]);
    }
    if (terminal >= 0) {
        // The engine answers a line typed at the terminal and waits in its
        // next read when the terminal hangs up: a hang-up before that read
        // would show as the end of the input.
        const std::string about = "ABOUT\n";
        EXPECT_EQ(::write(terminal, about.data(), about.size()), static_cast<ssize_t>(about.size()));
        const fs::path stat_file = "/proc/" + std::to_string(pid) + "/stat";
        for (int waited = 0; waited < 10000; waited += 5) {
            std::string stat;
            std::getline(std::ifstream(stat_file), stat);
            const std::size_t state = stat.rfind(')');
            const bool waiting = state != std::string::npos && stat.compare(state, 3, ") S") == 0;
            if (waiting && fs::exists(dir / "out") && fs::file_size(dir / "out") != 0) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ::close(terminal);
    }
    pipe_run_t r;
    for (int waited = 0; waited < 60000 && pid > 0; waited += 5) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!r.status && pid > 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    std::ifstream in(dir / "err");
    std::getline(in, r.errors, '\0');
    return r;
}

// A read that fails is the end of the input: a line on standard error and
// status 0, never an abort. Answers that cannot be written are a failure:
// a line on standard error and status 1, in play as for --help and
// --version.
TEST_F(PbrainProcess, EndsOfItsPipes) {
    const std::string game = "START 20\r\nBEGIN\r\nTURN 10,9\r\n";
    struct case_t {
        const char* name;
        std::vector<std::string> options;
        input_t input;
        std::string text;
        output_t output;
        int status;
        std::string said;
    };
    const std::string cannot_read = "pbrain-vornak: cannot read standard input: ";
    const std::string cannot_write = "pbrain-vornak: cannot write to standard output: ";
    const std::vector<case_t> cases = {
        {"input closed", {}, input_t::closed, "", output_t::file, 0,
         cannot_read + "Bad file descriptor; taken as its end\n"},
        {"input a directory", {}, input_t::directory, "", output_t::file, 0,
         cannot_read + "Is a directory; taken as its end\n"},
        {"input a terminal that hung up", {}, input_t::hung_up_terminal, "", output_t::file, 0,
         cannot_read + "Input/output error; taken as its end\n"},
        {"play to a full device", {}, input_t::text, game, output_t::full_device, 1,
         cannot_write + "No space left on device\n"},
        {"play to a closed output", {}, input_t::text, game, output_t::closed, 1,
         cannot_write + "Bad file descriptor\n"},
        {"play to a pipe nobody reads", {}, input_t::text, game, output_t::pipe_nobody_reads, 1,
         cannot_write + "Broken pipe\n"},
        {"--help to a full device", {"--help"}, input_t::text, "", output_t::full_device, 1,
         cannot_write + "No space left on device\n"},
        {"--help to a closed output", {"--help"}, input_t::text, "", output_t::closed, 1,
         cannot_write + "Bad file descriptor\n"},
        {"--version to a full device", {"--version"}, input_t::text, "", output_t::full_device, 1,
         cannot_write + "No space left on device\n"},
        {"--version to a pipe nobody reads", {"--version"}, input_t::text, "", output_t::pipe_nobody_reads, 1,
         cannot_write + "Broken pipe\n"},
        {"play to its end, all well", {}, input_t::text, game, output_t::file, 0, ""},
    };
    for (const case_t& c : cases) {
        const pipe_run_t r = run_at_pipe_ends(folder("ends"), c.options, c.input, c.text, c.output);
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_EQ(r.errors, c.said) << c.name;
        fs::remove_all(root / "ends");
    }
}

// A "backtree.bin" that cannot be used, in the manager's folder or the
// working folder, is reported once and the classic player goes on with a
// built tree.
TEST_F(PbrainProcess, DamagedTreeFileIsReportedAndBuilt) {
    struct case_t {
        const char* name;
        bool in_manager_folder;
        bool link_loop;  // else a file that is no tree
        const char* reason;
    };
    const case_t cases[] = {
        {"manager's folder", true, false, "inconsistant data"},
        {"working folder", false, false, "inconsistant data"},
        {"a link loop", true, true, "Too many levels of symbolic links"},
    };
    for (const case_t& c : cases) {
        const fs::path work = folder("work");
        const fs::path manager = folder("manager folder");
        const fs::path file = c.in_manager_folder ? manager / "backtree.bin" : work / "backtree.bin";
        if (c.link_loop) {
            fs::create_symlink(file, file);
        } else {
            std::ofstream(file) << "not a tree";
        }
        auto engine = std::make_unique<engine_process_t>(std::vector<std::string>{PBRAIN_VORNAK_PATH, "--classic"},
                                                         work.string());
        engine->send_line("START 20");
        engine->send_line("INFO folder " + manager.string());
        engine->send_line("BEGIN");
        engine->send_line("TURN 10,9");
        EXPECT_EQ(engine->read_line(answer_timeout), "OK") << c.name;
        EXPECT_EQ(engine->read_line(answer_timeout), "10,10") << c.name;
        const std::optional<std::string> message = engine->read_line(answer_timeout);
        ASSERT_TRUE(message.has_value()) << c.name;
        EXPECT_EQ(message->rfind("MESSAGE \"", 0), 0u) << *message;
        EXPECT_NE(message->find("backtree.bin\" cannot be read: "), std::string::npos) << *message;
        EXPECT_NE(message->find(c.reason), std::string::npos) << *message;
        EXPECT_NE(message->find("the back-win tree was built instead"), std::string::npos) << *message;
        EXPECT_EQ(engine->read_line(answer_timeout), "9,10") << c.name;
        engine->send_line("TURN 11,10");
        EXPECT_EQ(engine->read_line(answer_timeout), "10,11") << c.name;
        engine->send_line("END");
        EXPECT_EQ(engine->wait_exit(answer_timeout), 0) << c.name;
        fs::remove_all(work);
        fs::remove_all(manager);
    }
}

// Two engines relayed like a manager relays them.
class relay_t {
public:
    relay_t(std::unique_ptr<engine_process_t> first, std::unique_ptr<engine_process_t> second, int columns,
            int rows)
        : width(columns), height(rows) {
        engines[0] = std::move(first);
        engines[1] = std::move(second);
        for (auto& e : engines) {
            e->send_line("RECTSTART " + std::to_string(width) + "," + std::to_string(height));
            EXPECT_EQ(e->read_line(answer_timeout), "OK");
        }
    }

    // Sends the first engine `first_lines`, then relays every answer as the
    // other's TURN until a five or a full board. With `second_stone`, the
    // second engine opened there before: its first move comes as a BOARD
    // of its stone and the first engine's answer. Every answer must be an
    // empty cell of the board.
    void play(const std::vector<std::string>& first_lines, std::optional<point_t> second_stone = std::nullopt) {
        if (second_stone) {
            board.set_step(*second_stone, nolik);
            moves.push_back(*second_stone);
        }
        for (const std::string& line : first_lines) engines[0]->send_line(line);
        std::size_t side = 0;
        for (;;) {
            std::optional<std::string> answer = engines[side]->read_line(answer_timeout);
            // What an engine says for the person watching is no move.
            while (answer && (answer->rfind("MESSAGE ", 0) == 0 || answer->rfind("DEBUG ", 0) == 0)) {
                answer = engines[side]->read_line(answer_timeout);
            }
            ASSERT_TRUE(answer.has_value()) << "no answer after " << moves.size() << " moves";
            int x = -1;
            int y = -1;
            char end = 0;
            ASSERT_EQ(std::sscanf(answer->c_str(), "%d,%d%c", &x, &y, &end), 2) << *answer;
            ASSERT_TRUE(x >= 0 && x < width && y >= 0 && y < height) << *answer;
            ASSERT_EQ(board.get_step(x, y), empty) << *answer << " is occupied";
            board.set_step(point_t{x, y}, side == 0 ? krestik : nolik);
            moves.push_back(point_t{x, y});
            if (last_stone_wins(board) || moves.size() == static_cast<std::size_t>(width * height)) break;
            side = 1 - side;
            const std::string at = std::to_string(x) + "," + std::to_string(y);
            if (side == 1 && second_stone) {
                engines[1]->send_line("BOARD");
                engines[1]->send_line(std::to_string(second_stone->x) + "," + std::to_string(second_stone->y) + ",1");
                engines[1]->send_line(at + ",2");
                engines[1]->send_line("DONE");
                second_stone.reset();
            } else {
                engines[side]->send_line("TURN " + at);
            }
        }
        won = last_stone_wins(board);
        for (auto& e : engines) {
            e->send_line("END");
            EXPECT_EQ(e->wait_exit(answer_timeout), 0);
        }
    }

    int width;
    int height;
    std::vector<point_t> moves;
    bool won = false;

private:
    std::unique_ptr<engine_process_t> engines[2];
    // The stones by the board's own coordinates, the first engine's krestik.
    field_t board;
};

// The game's own self-play at depth `deep`: the computer player moves for
// both sides from the opening stone until a five.
std::vector<point_t> game_self_play(unsigned deep) {
    search_t player(game_tree());
    player.deep = deep;
    std::vector<point_t> moves = play_out({step_t{0, 0, krestik}},
                                          [&player](const field_t& board, Step side) {
                                              return player.choose_move(board, side);
                                          },
                                          1000);
    moves.insert(moves.begin(), point_t{0, 0});
    return moves;
}

// Far from the edge, the engines play the game's self-play move for move.
TEST_F(PbrainProcess, TwoEnginesOnALargeBoardPlayTheGamesSelfPlay) {
    for (unsigned deep : {3u, 2u}) {
        const std::vector<std::string> options = {"--deep", std::to_string(deep)};
        relay_t relay(start("cross", options), start("naught", options), 100, 100);
        relay.play({"BEGIN"});
        EXPECT_TRUE(relay.won) << "deep " << deep;
        std::vector<point_t> moves;
        for (const point_t p : relay.moves) moves.push_back(point_t{p.x - 50, p.y - 50});
        EXPECT_EQ(moves, game_self_play(deep)) << "deep " << deep;
        fs::remove_all(root / "cross");
        fs::remove_all(root / "naught");
    }
}

// On a 15 x 15 board, from the middle and from a corner, the engines play
// to a win on empty cells of the board, and write no file: the strong
// player against itself, and the classic player against itself.
TEST_F(PbrainProcess, TwoEnginesOnASmallBoardPlayToAWin) {
    struct case_t {
        const char* name;
        std::vector<std::string> options;
        std::vector<std::string> first_lines;
        std::optional<point_t> second_stone;
    };
    // From a corner: the second engine opened on 1,1.
    const std::vector<case_t> cases = {{"strong, from the middle", {}, {"BEGIN"}, std::nullopt},
                                       {"strong, from a corner", {}, {"TURN 1,1"}, point_t{1, 1}},
                                       {"classic, from the middle", {"--classic"}, {"BEGIN"}, std::nullopt},
                                       {"classic, from a corner", {"--classic"}, {"TURN 1,1"}, point_t{1, 1}}};
    for (const case_t& c : cases) {
        relay_t relay(start("first", c.options), start("second", c.options), 15, 15);
        relay.play(c.first_lines, c.second_stone);
        EXPECT_TRUE(relay.won) << c.name << ": " << relay.moves.size() << " moves";
        EXPECT_GT(relay.moves.size(), 8u) << c.name;
        EXPECT_TRUE(fs::is_empty(root / "first")) << c.name;
        EXPECT_TRUE(fs::is_empty(root / "second")) << c.name;
        fs::remove_all(root / "first");
        fs::remove_all(root / "second");
    }
}

}  // namespace
}  // namespace Vornak

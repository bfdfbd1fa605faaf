// The command-line programs with standard output or standard error that
// cannot be written: a pipe whose reader has gone (which would raise
// SIGPIPE) and a full device. Every command ends with status 1 and, when
// standard error still works, one line saying what could not be written;
// none dies of a signal.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace Vornak {
namespace {

namespace fs = std::filesystem;

enum class sink_t { closed_pipe, full_device };

struct outcome_t {
    bool exited = false;  // false: ended by a signal
    int status = -1;
    std::string other;    // what the stream that worked received
};

// Runs `program` with `args` in `dir`, the stream `broken` (1 or 2) going
// to `sink` and the other one to a file.
outcome_t run_broken(const std::string& program, const std::vector<std::string>& args, const fs::path& dir,
                     int broken, sink_t sink) {
    int target = -1;
    if (sink == sink_t::closed_pipe) {
        int ends[2];
        if (::pipe(ends) != 0) return {};
        ::close(ends[0]);  // no reader: every write raises SIGPIPE or fails with EPIPE
        target = ends[1];
    } else {
        target = ::open("/dev/full", O_WRONLY);
    }
    const fs::path other_file = dir / "other.txt";
    const int other = ::open(other_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> argv_text = {"timeout", "120", program};
    argv_text.insert(argv_text.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argv_text) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(dir.c_str()) != 0) ::_exit(126);
        ::dup2(target, broken);
        ::dup2(other, broken == 1 ? 2 : 1);
        ::execvp("timeout", argv.data());
        ::_exit(127);
    }
    ::close(target);
    ::close(other);
    outcome_t result;
    int raw = 0;
    if (pid < 0 || ::waitpid(pid, &raw, 0) != pid) return result;
    result.exited = WIFEXITED(raw);
    result.status = result.exited ? WEXITSTATUS(raw) : -1;
    result.other = testing::read_file(other_file);
    return result;
}

std::string game_file(const std::string& name) {
    const char* root = std::getenv("VORNAK_TEST_DATA");
    return fs::absolute(std::string(root ? root : "tests/data") + "/games/" + name).string();
}

struct command_case {
    std::string program;
    std::vector<std::string> args;
    int broken;  // the stream that cannot be written: 1 or 2
};

TEST(ClosedOutput, EveryCommandFailsWithOneLineAndNoSignal) {
    const testing::temp_folder_t dir("closed-output");
    const std::string cli = VORNAK_CLI_PATH;
    // One tree for the commands that need it, made by the tool itself.
    ASSERT_EQ(std::system(("cd '" + dir.path().string() + "' && '" + cli + "' build-tree >/dev/null").c_str()), 0);
    std::vector<command_case> cases = {
        {cli, {"--help"}, 1},
        {cli, {"--version"}, 1},
        {cli, {"show", game_file("running.gm")}, 1},
        {cli, {"move", game_file("running.gm")}, 1},
        {cli, {"move", "--level", "1", game_file("running.gm")}, 1},
        {cli, {"selfplay", "--deep", "1"}, 1},
        {cli, {"build-tree", "-o", "other_tree.bin"}, 1},
        {cli, {"bench"}, 1},
        // Standard error: the times of every move, a refusal, a usage error.
        {cli, {"selfplay", "--deep", "1", "--times"}, 2},
        {cli, {"move", "--times", game_file("running.gm")}, 2},
        {cli, {"move", game_file("won.gm")}, 2},
        {cli, {"show", "missing.gm"}, 2},
    };
#ifdef VORNAK_GAME_PATH
    cases.push_back({VORNAK_GAME_PATH, {"--help"}, 1});
    cases.push_back({VORNAK_GAME_PATH, {"--version"}, 1});
#endif
    for (const command_case& c : cases) {
        for (const sink_t sink : {sink_t::closed_pipe, sink_t::full_device}) {
            const bool pipe = sink == sink_t::closed_pipe;
            SCOPED_TRACE(fs::path(c.program).filename().string() + " " + c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : "") +
                         (c.broken == 1 ? " >" : " 2>") + (pipe ? "closed pipe" : "/dev/full"));
            const outcome_t r = run_broken(c.program, c.args, dir.path(), c.broken, sink);
            ASSERT_TRUE(r.exited) << "ended by a signal";
            EXPECT_EQ(r.status, 1);
            if (c.broken == 2) continue;  // nothing left to say it on
            const std::string name = fs::path(c.program).filename().string();
            const std::string line = name + ": cannot write to standard output: " +
                                     (pipe ? "Broken pipe" : "No space left on device") + "\n";
            EXPECT_EQ(r.other, line);
        }
    }
}

}  // namespace
}  // namespace Vornak

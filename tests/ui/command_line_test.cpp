// The game's own options answer before any window is made.
#include "ui/command_line.h"

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "vornak/version.h"

namespace {

TEST(CommandLine, HelpAndVersionAnswerAndEndEverythingElseStartsTheGame) {
    struct line_case {
        std::vector<const char*> args;
        // No value means the game goes on to start; a number is the status to exit with.
        std::optional<int> status;
        // Compared as a prefix, so the text after it is free, and an empty one matches any output.
        std::string out_starts;
    };
    const line_case cases[] = {
        {{}, std::nullopt, ""},
        {{"--help"}, 0, "Usage: vornak [--help] [--version]\n"},
        {{"--version"}, 0, "vornak " VORNAK_VERSION "\n"},
        {{"-platform", "offscreen", "--version"}, 0, "vornak "},
        // Qt's own options are Qt's.
        {{"-platform", "offscreen"}, std::nullopt, ""},
    };
    for (const line_case& c : cases) {
        // The program's name takes argv[0], so the row with three arguments gives a count of 4.
        std::vector<const char*> argv = {"vornak"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::ostringstream out, err;
        EXPECT_EQ(HandleCommandLine(static_cast<int>(argv.size()), argv.data(), out, err), c.status) << c.args.size();
        // Searching backwards from position 0 can match only at the very start: the result is 0 or
        // npos.
        EXPECT_EQ(out.str().rfind(c.out_starts, 0), 0u) << out.str();
        EXPECT_TRUE(err.str().empty());
    }
    std::ostringstream out, err;
    const char* help[] = {"vornak", "--help"};
    HandleCommandLine(2, help, out, err);
    EXPECT_NE(out.str().find("pbrain-vornak(1)"), std::string::npos);
}

TEST(CommandLine, AnAnswerThatCannotBeWrittenFails) {
    std::ostringstream out, err;
    // With badbit set beforehand, insertions write nothing, so the failure shows only in the
    // stream's state; err stays good and can carry the message.
    out.setstate(std::ios::badbit);  // as a full device or a closed output
    const char* argv[] = {"vornak", "--version"};
    EXPECT_EQ(HandleCommandLine(2, argv, out, err), 1);
    EXPECT_EQ(err.str(), "vornak: cannot write to standard output\n");
}

}  // namespace

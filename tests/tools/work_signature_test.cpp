// The work signatures, pinned: `vornak-cli bench` runs a fixed set of
// searches of each computer player (player/work_signature.h) and prints
// how many, the work the search counted over them and a hash of their
// moves. A change to a search's moves or to what it counts changes these
// figures: such a change says so in its commit and pins the new figures
// here. The classic player's never change.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tools/cli.h"

namespace Vornak {
namespace {

TEST(WorkSignature, BenchPrintsThePinnedFigures) {
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(cli::run_cli({"bench"}, out, err), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    const std::string text = out.str();
    const std::string classic = "\nsearches 68\nwork 25285884\nmoves 7fa9d333953c7101\n";
    const std::string strong = "strong searches 30\nstrong work 530861\nstrong moves a0656d81e24680f6\n";
    EXPECT_NE(text.find(classic), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with(strong)) << text;
    // One line per part before them: the two games and twenty positions,
    // then each level of the strong player.
    EXPECT_NE(text.find("self-play at depth 3: 24 searches, work "), std::string::npos) << text;
    EXPECT_NE(text.find("61x61 six: 1 search, work "), std::string::npos) << text;
    for (const char* level : {"strong level 1: 6 searches, work 311, moves 6ec032818ce0bcad\n",
                              "strong level 2: 6 searches, work 615, moves 6ec032818ce0bcad\n",
                              "strong level 3: 6 searches, work 6780, moves 25381f4136a2c095\n",
                              "strong level 4: 6 searches, work 23145, moves 25381f4136a2c095\n",
                              "strong level 5: 6 searches, work 500010, moves 7f629555ee771b06\n"}) {
        EXPECT_NE(text.find(level), std::string::npos) << level << text;
    }
}

TEST(WorkSignature, BenchTakesNoArguments) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(cli::run_cli({"bench", "--deep", "4"}, out, err), cli::exit_usage);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "usage: vornak-cli bench\n");
}

}  // namespace
}  // namespace Vornak

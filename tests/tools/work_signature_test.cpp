// The work signature, pinned: `vornak-cli bench` runs a fixed set of
// searches (player/work_signature.h) and prints how many, the work the
// search counted over them and a hash of their moves. A change to the
// search's moves or to what it counts changes these figures: such a change
// says so in its commit and pins the new figures here.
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
    const std::string figures = "searches 68\nwork 25285884\nmoves 7fa9d333953c7101\n";
    EXPECT_TRUE(text.ends_with(figures)) << text;
    // One line per part before them: the two games and twenty positions.
    EXPECT_NE(text.find("self-play at depth 3: 24 searches, work "), std::string::npos) << text;
    EXPECT_NE(text.find("61x61 six: 1 search, work "), std::string::npos) << text;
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

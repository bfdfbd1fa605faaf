// vornak-cli game: engines seated beside the game's own players on a board
// of fixed size, the game saved, and an engine's misbehaviour said on
// stderr with the game so far kept.
#include <gtest/gtest.h>

#include <sys/stat.h>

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

std::size_t lines(const std::string& text) {
    std::size_t n = 0;
    for (const char c : text) n += c == '\n';
    return n;
}

TEST(EngineCliTest, GamePutsAnEngineAgainstTheStrongPlayer) {
    Vornak::testing::temp_folder_t folder("engine-cli");
    // The engine at its lowest level, for a quick game: a program that
    // starts it so.
    const auto engine =
        folder.write("pbrain-level1", std::string("#!/bin/sh\nexec '") + PBRAIN_VORNAK_PATH + "' --level 1\n");
    ::chmod(engine.c_str(), 0755);
    const std::string saved = (folder / "game.sgf").string();
    const run_t r = cli({"game", "--size", "15", "--move-time", "5000", "--save", saved, "engine:" + engine.string(),
                         "strong:2"});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string last = r.out.substr(r.out.rfind('\n', r.out.size() - 2) + 1);
    EXPECT_TRUE(last == "krestik win\n" || last == "nolik win\n" || last == "draw\n") << last;
    field_t board;
    records::load_record(saved, board);
    EXPECT_EQ(board.size(), 15);
    EXPECT_EQ(board.steps.size() + 1, lines(r.out));
    const auto names = records::read_record_file(saved);
    EXPECT_EQ(names.black, "vornak strong, level 1");
    EXPECT_EQ(names.white, "vornak strong, level 2");
}

TEST(EngineCliTest, AnEngineThatCrashesEndsTheGameAndKeepsIt) {
    Vornak::testing::temp_folder_t folder("engine-cli-crash");
    const auto engine = folder.write("pbrain-crash", std::string("#!/bin/sh\nexec '") + FAKE_ENGINE_PATH + "' crash\n");
    ::chmod(engine.c_str(), 0755);
    const std::string saved = (folder / "game.psq").string();
    const run_t r = cli({"game", "--save", saved, "strong:1", "engine:" + engine.string()});
    EXPECT_EQ(r.status, cli::exit_failure);
    EXPECT_EQ(r.err,
              "The engine \"fake engine\" crashed while thinking about its move: it was killed by signal 11 "
              "(Segmentation fault).\n");
    EXPECT_EQ(r.out, "0 0 1\n");
    field_t board;
    records::load_record(saved, board);
    EXPECT_EQ(board.steps.size(), 1u);
}

TEST(EngineCliTest, GamesUsageIsChecked) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"game", "strong"},
             {"game", "engine:", "strong"},
             {"game", "--size", "4", "strong", "strong"},
             {"game", "--size", "101", "strong", "strong"},
             {"game", "--move-time", "0", "strong", "strong"},
             {"game", "human", "strong"},
         }) {
        const run_t r = cli(args);
        EXPECT_EQ(r.status, cli::exit_usage) << args.back();
        EXPECT_EQ(r.err.rfind("usage: vornak-cli game", 0), 0u);
    }
}

}  // namespace
}  // namespace Vornak

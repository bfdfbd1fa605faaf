// Replays, through the fuzzing entry points, every input that ever made a
// target fail (fuzz/regressions/<target>/) and the seed corpus of real
// files (fuzz/corpus/<target>/). An entry aborts on a broken property and
// lets any error other than a serialization error escape, so a fault that
// comes back fails this test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/entries.h"
#include "model/game.h"
#include "model/game_persistence.h"
#include "player/classic/backtree.h"
#include "player/classic/backtree_persistence.h"
#include "serialization/documents.h"

namespace {

namespace fs = std::filesystem;

using entry_t = int (*)(const std::uint8_t*, std::size_t);

struct target_t {
    const char* name;
    entry_t entry;
};

// Every fuzzing target: made by the build from the list the fuzzing
// targets are built from (fuzz/entries.cmake).
const target_t targets[] = {
#include "fuzz_targets.inc"
};

std::vector<fs::path> files_in(const fs::path& dir) {
    std::vector<fs::path> files;
    if (!fs::is_directory(dir)) return files;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.is_regular_file()) files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::uint8_t> bytes_of(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Replay : public ::testing::TestWithParam<target_t> {
protected:
    static void SetUpTestSuite() { Vornak::fuzz::setup(); }

    static std::size_t replay(const fs::path& dir, entry_t entry) {
        std::size_t count = 0;
        for (const fs::path& file : files_in(dir)) {
            SCOPED_TRACE(file.string());
            const std::vector<std::uint8_t> data = bytes_of(file);
            EXPECT_EQ(0, entry(data.data(), data.size()));
            ++count;
        }
        return count;
    }
};

TEST_P(Replay, InputsThatOnceFailed) {
    const fs::path dir = fs::path(VORNAK_FUZZ_DIR) / "regressions" / GetParam().name;
    // A replay over nothing would pass without checking anything.
    if (files_in(dir).empty())
        GTEST_SKIP() << "no input has made fuzz_" << GetParam().name << " fail yet (" << dir.string()
                     << " holds none)";
    replay(dir, GetParam().entry);
}

TEST_P(Replay, SeedCorpus) {
    EXPECT_GT(replay(fs::path(VORNAK_FUZZ_DIR) / "corpus" / GetParam().name, GetParam().entry), 0u)
        << "the seed corpus of " << GetParam().name << " is missing";
}

INSTANTIATE_TEST_SUITE_P(Targets, Replay, ::testing::ValuesIn(targets),
                         [](const auto& target) { return std::string(target.param.name); });

// Whether a corpus file is one a fuzzing campaign kept: libFuzzer names
// those by the SHA-1 of their bytes; the seeds have names of their own.
bool kept_by_a_campaign(const fs::path& file) {
    const std::string name = file.filename().string();
    return name.size() == 40 && name.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// The seeds are real files: every game file and tree image among them
// reads through the file routines. What campaigns kept may be anything.
TEST(ReplayCorpus, RealFilesRead) {
    Vornak::fuzz::setup();
    const fs::path corpus = fs::path(VORNAK_FUZZ_DIR) / "corpus";
    for (const fs::path& file : files_in(corpus / "game")) {
        if (kept_by_a_campaign(file)) continue;
        Vornak::game_t game;
        EXPECT_NO_THROW(Plinth::load_xml_file(file.string(), game)) << file;
        EXPECT_TRUE(game.krestik_player && game.nolik_player) << file;
    }
    for (const fs::path& file : files_in(corpus / "backtree")) {
        if (kept_by_a_campaign(file)) continue;
        Vornak::backtree_t tree;
        EXPECT_NO_THROW(Vornak::load_backtree(file.string(), tree)) << file;
        EXPECT_GT(tree.level_count(), 0u) << file;
    }
}

}  // namespace

// The stored back-win tree: building the two-level tree, packing it into
// its binary image, writing "backtree.bin" and reading it back. Reports the
// image's size in bytes as a counter.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "player/classic/backtree.h"
#include "player/classic/backtree_persistence.h"
#include "serialization/documents.h"
#include "tests/support/temp_folder.h"

namespace {

const Vornak::backtree_t& built_tree() {
    static const Vornak::backtree_t tree = [] {
        Vornak::backtree_t t;
        t.build(Vornak::game_tree_levels);
        return t;
    }();
    return tree;
}

// A folder of the run's own: runs at the same time do not share the file.
std::string scratch_file() {
    static const Vornak::testing::temp_folder_t folder("bench");
    return (folder / "backtree.bin").string();
}

void BM_BuildTwoLevels(benchmark::State& state) {
    for (auto _ : state) {
        Vornak::backtree_t tree;
        tree.build(Vornak::game_tree_levels);
        benchmark::DoNotOptimize(tree.levels.data());
    }
}
BENCHMARK(BM_BuildTwoLevels)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PackImage(benchmark::State& state) {
    const Vornak::backtree_t& tree = built_tree();
    std::vector<char> image;
    for (auto _ : state) {
        image.clear();
        Plinth::to_bin(tree, image);
        benchmark::DoNotOptimize(image.data());
    }
    state.counters["bytes"] = static_cast<double>(image.size());
}
BENCHMARK(BM_PackImage)->Unit(benchmark::kMillisecond);

void BM_SaveFile(benchmark::State& state) {
    const Vornak::backtree_t& tree = built_tree();
    const std::string path = scratch_file();
    for (auto _ : state) Vornak::save_backtree(path, tree);
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}
BENCHMARK(BM_SaveFile)->Unit(benchmark::kMillisecond);

void BM_LoadFile(benchmark::State& state) {
    const std::string path = scratch_file();
    Vornak::save_backtree(path, built_tree());
    for (auto _ : state) {
        Vornak::backtree_t tree;
        Vornak::load_backtree(path, tree);
        benchmark::DoNotOptimize(tree.levels.data());
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}
BENCHMARK(BM_LoadFile)->Unit(benchmark::kMillisecond);

}  // namespace

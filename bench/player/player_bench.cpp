// The computer player's costs: building the two-level back-win tree, and
// every move of the computer-against-computer game from a new game at
// depth 3, one benchmark per move plus a summary with the median and the
// slowest move. The same game is timed with the plain reference search.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "model/field.h"
#include "player/classic/backtree.h"
#include "player/classic/search.h"
#include "tests/support/game_record.h"
#include "tests/support/reference_search.h"
#include "tests/support/search_engines.h"

namespace Vornak {
namespace {

// The positions of the game, each with the side to move.
struct position_t {
    field_t board;
    Step side;
};

// The positions of the game the search plays against itself at depth
// `deep`, from the opening stone to the five, each with the side to move.
std::vector<position_t> play_game(unsigned deep) {
    std::vector<position_t> list;
    search_t search(game_tree());
    search.deep = deep;
    play_out(
        {{0, 0, krestik}},
        [&](const field_t& board, Step side) {
            list.push_back({board, side});
            return search.choose_move(board, side);
        },
        400);
    return list;
}

// A long game in which each side plays a random empty cell of a 21 x 21
// box one time in three and the computer's move otherwise: the positions
// of the computer moves.
std::vector<position_t> play_mixed_game(unsigned seed, int plies) {
    std::vector<position_t> list;
    search_t search(game_tree());
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> cell(-10, 10);
    play_out(
        {{0, 0, krestik}},
        [&](const field_t& board, Step side) {
            if (random() % 3 == 0) {
                point_t p;
                do p = point_t{cell(random), cell(random)};
                while (board.get_step(p) != empty);
                return p;
            }
            list.push_back({board, side});
            return search.choose_move(board, side);
        },
        plies);
    return list;
}

const std::vector<position_t>& game_positions() {
    static const std::vector<position_t> positions = play_game(3);
    return positions;
}

void BM_BuildTwoLevelTree(benchmark::State& state) {
    for (auto _ : state) {
        backtree_t tree;
        tree.build(game_tree_levels);
        benchmark::DoNotOptimize(tree.levels.data());
    }
}
BENCHMARK(BM_BuildTwoLevelTree)->Unit(benchmark::kMillisecond)->Iterations(3);

// One move of the game; the player is warm (its tables compiled).
void BM_PlayerMove(benchmark::State& state, std::size_t move) {
    const position_t& position = game_positions()[move];
    search_t player(game_tree());
    player.choose_move(position.board, position.side);
    for (auto _ : state) benchmark::DoNotOptimize(player.choose_move(position.board, position.side));
    state.SetLabel(std::to_string(position.board.steps.size()) + " stones");
}

// CPU time of this thread in milliseconds: the machine is shared, and a
// move's own work is what is measured.
double thread_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

template <class Choose>
void summarize(benchmark::State& state, const std::vector<position_t>& positions, Choose&& choose) {
    // The fastest of the runs, per move.
    std::vector<double> times(positions.size(), 1e300);
    for (auto _ : state) {
        for (std::size_t i = 0; i < positions.size(); ++i) {
            const double start = thread_ms();
            benchmark::DoNotOptimize(choose(positions[i]));
            times[i] = std::min(times[i], thread_ms() - start);
        }
    }
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t slowest = static_cast<std::size_t>(std::max_element(times.begin(), times.end()) - times.begin());
    state.counters["moves"] = static_cast<double>(times.size());
    state.counters["median_ms"] = sorted[sorted.size() / 2];
    state.counters["slowest_ms"] = sorted.back();
    state.counters["slowest_stones"] = static_cast<double>(positions[slowest].board.steps.size());
}

// Every move of the game in order, each timed on its own (thread CPU time,
// best of the iterations): the counters give the median and the slowest
// move, and the slowest position as its number of stones (the opening stone
// and the moves of the game before it).
void BM_SelfPlayGame(benchmark::State& state) {
    search_t player(game_tree());
    summarize(state, game_positions(), [&player](const position_t& p) { return player.choose_move(p.board, p.side); });
}
BENCHMARK(BM_SelfPlayGame)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same at depth 4, over the game the player plays at that depth.
void BM_SelfPlayGameDepth4(benchmark::State& state) {
    static const std::vector<position_t> positions = play_game(4);
    search_t player(game_tree());
    player.deep = 4;
    summarize(state, positions, [&player](const position_t& p) { return player.choose_move(p.board, p.side); });
}
BENCHMARK(BM_SelfPlayGameDepth4)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every computer move of a long game with random moves, as above.
void BM_LongMixedGame(benchmark::State& state) {
    // The longest of a few seeded games.
    static const std::vector<position_t> positions = [] {
        std::vector<position_t> longest;
        for (unsigned seed = 1; seed <= 40; ++seed) {
            std::vector<position_t> game = play_mixed_game(seed, 300);
            if (game.size() > longest.size()) longest = std::move(game);
        }
        return longest;
    }();
    search_t player(game_tree());
    summarize(state, positions, [&player](const position_t& p) { return player.choose_move(p.board, p.side); });
}
BENCHMARK(BM_LongMixedGame)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SelfPlayGameReference(benchmark::State& state) {
    reference_search_t plain(game_tree());
    summarize(state, game_positions(), [&plain](const position_t& p) { return plain.choose_move(p.board, p.side); });
}
BENCHMARK(BM_SelfPlayGameReference)->Unit(benchmark::kMillisecond)->Iterations(1);

const bool registered = [] {
    const std::size_t count = game_positions().size();
    for (std::size_t i = 0; i < count; ++i) {
        benchmark::RegisterBenchmark(("BM_PlayerMove/" + std::to_string(i)).c_str(), BM_PlayerMove, i)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
}  // namespace Vornak

// The strong player's costs. For each level: every move of two games the
// top level plays against itself on a 15 x 15 board, each timed on its own
// (thread CPU time, best of the iterations): the median and the slowest
// move, and the work rate (stones the search placed per second of its
// time). Then the worst cases at the top level: a crowded board, stones
// spread over a wide box of the open grid, the far corner of the grid, and
// the largest board of fixed size a manager may ask for; each reports the
// memory the search held.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <climits>
#include <ctime>
#include <string>
#include <vector>

#include "model/field.h"
#include "player/strong/strong_level.h"
#include "player/strong/strong_player.h"
#include "tests/support/game_record.h"
#include "tests/support/spread_positions.h"

namespace Vornak {
namespace {

const rectT<int> board_15(-7, -7, 7, 7);

struct position_t {
    field_t board;
    Step side;
};

double thread_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The positions of the games the top level plays against itself on the
// 15 x 15 board from two openings, each with the side to move.
const std::vector<position_t>& game_positions() {
    static const std::vector<position_t> positions = [] {
        std::vector<position_t> list;
        const std::vector<std::vector<step_t>> openings = {
            {{0, 0, krestik}, {-1, 0, nolik}, {-1, -1, krestik}},
            {{0, 0, krestik}, {-2, -1, nolik}, {2, 1, krestik}},
        };
        strong_player_t player(highest_strong_level);
        player.playable = board_15;
        for (const std::vector<step_t>& opening : openings) {
            field_t board;
            board.set_steps(opening);
            while (!last_stone_wins(board) && board.steps.size() < 225) {
                const Step side = board.side_to_move();
                list.push_back({board, side});
                board.set_step(player.choose_move(board, side), side);
            }
        }
        return list;
    }();
    return positions;
}

void BM_StrongGameMoves(benchmark::State& state) {
    const unsigned level = static_cast<unsigned>(state.range(0));
    const std::vector<position_t>& positions = game_positions();
    strong_player_t player(level);
    player.playable = board_15;
    std::vector<double> times(positions.size(), 1e300);
    double work = 0;
    double spent_ms = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < positions.size(); ++i) {
            const double start = thread_ms();
            benchmark::DoNotOptimize(player.choose_move(positions[i].board, positions[i].side));
            const double ms = thread_ms() - start;
            times[i] = std::min(times[i], ms);
            work += static_cast<double>(player.last_result().work);
            spent_ms += ms;
        }
    }
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    state.counters["moves"] = static_cast<double>(times.size());
    state.counters["median_ms"] = sorted[sorted.size() / 2];
    state.counters["slowest_ms"] = sorted.back();
    state.counters["stones_per_s"] = spent_ms > 0 ? work / spent_ms * 1e3 : 0;
    state.SetLabel(strong_level_name(level));
}
BENCHMARK(BM_StrongGameMoves)
    ->DenseRange(lowest_strong_level, highest_strong_level)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// One top-level move of a worst case, the player warm.
void BM_StrongWorstCase(benchmark::State& state, field_t board, rectT<int> playable) {
    strong_player_t player(highest_strong_level);
    player.playable = playable;
    const Step side = board.side_to_move();
    player.choose_move(board, side);
    for (auto _ : state) benchmark::DoNotOptimize(player.choose_move(board, side));
    state.counters["work"] = static_cast<double>(player.last_result().work);
    state.counters["memory_MB"] = static_cast<double>(player.memory_bytes()) / (1 << 20);
}

// The 15 x 15 board four fifths full, in a pattern with no five, the cross
// to move: the most cells near stones and the most threats to read.
field_t crowded_board() {
    field_t board;
    for (int y = -7; y <= 7; ++y) {
        for (int x = -7; x <= 7; ++x) {
            if ((x * 7 + y * 3 + 100) % 5 == 0) continue;
            const Step side = ((x + 2 * y + 100) / 2) % 2 == 0 ? krestik : nolik;
            board.set_step(point_t{x, y}, side);
            if (last_stone_wins(board)) board.undo_step(board.bounds);
        }
    }
    // The cross to move: as many naughts as crosses.
    std::size_t crosses = 0;
    for (const step_t& s : board.steps) crosses += s.side == krestik;
    while (2 * crosses > board.steps.size()) {
        std::vector<step_t> steps = board.steps;
        const auto last_cross = std::find_if(steps.rbegin(), steps.rend(), [](const step_t& s) { return s.side == krestik; });
        steps.erase(std::next(last_cross).base());
        board.set_steps(steps);
        --crosses;
    }
    return board;
}

// A midgame position moved to the grid's far corner.
field_t far_corner() {
    const int x0 = INT_MAX - 6;
    const int y0 = INT_MIN + 7;
    field_t board;
    for (const step_t& s : game_positions()[std::min<std::size_t>(20, game_positions().size() - 1)].board.steps) board.set_step(point_t{x0 + s.x - 7, y0 + s.y + 7}, s.side);
    return board;
}

const bool registered = [] {
    benchmark::RegisterBenchmark("BM_StrongWorstCase/crowded 15x15", BM_StrongWorstCase, crowded_board(), board_15)
        ->Unit(benchmark::kMillisecond);
    for (const int size : {61, 201, 2001}) {
        for (const spread_position_t& p : spread_positions(size, size)) {
            if (p.name.find("six") == std::string::npos && p.name.find("pairs") == std::string::npos) continue;
            benchmark::RegisterBenchmark(("BM_StrongWorstCase/spread " + p.name).c_str(), BM_StrongWorstCase,
                                         p.board(), coded_board_t::whole_grid)
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RegisterBenchmark("BM_StrongWorstCase/far corner", BM_StrongWorstCase, far_corner(),
                                 coded_board_t::whole_grid)
        ->Unit(benchmark::kMillisecond);
    const spread_position_t wide = random_spread(3, 100, 100);
    benchmark::RegisterBenchmark("BM_StrongWorstCase/scattered 100x100 board", BM_StrongWorstCase, wide.board(),
                                 rectT<int>(0, 0, 99, 99))
        ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
}  // namespace Vornak

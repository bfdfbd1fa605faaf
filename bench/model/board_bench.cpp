// The board's place / read / take-back triple and the five-in-a-row check,
// both on the computer player's hot path or next to it.
#include <benchmark/benchmark.h>

#include <vector>

#include "model/field.h"
#include "model/game.h"

namespace Vornak {
namespace {

// A mid-game position of 30 stones around (0, 0) with no five on it.
std::vector<step_t> mid_game() {
    std::vector<step_t> out;
    Step side = krestik;
    for (int i = 0; i < 30; ++i) {
        const int x = (i * 7) % 11 - 5;
        const int y = (i * 5) % 9 - 4 + (i / 11);
        out.push_back({x, y, side});
        side = opposite(side);
    }
    return out;
}

void BM_SetGetUndo(benchmark::State& state) {
    field_t board;
    board.set_steps(mid_game());
    const rectT<int> box = board.bounds;
    std::vector<point_t> free;
    for (int y = box.y1 - 1; y <= box.y2 + 1; ++y) {
        for (int x = box.x1 - 1; x <= box.x2 + 1; ++x) {
            if (board.get_step(x, y) == empty) free.push_back({x, y});
        }
    }
    for (auto _ : state) {
        int sum = 0;
        for (const point_t& p : free) {
            const rectT<int> saved = board.bounds;
            board.set_step(p, nolik);
            sum += board.get_step(p.x + 1, p.y) + board.get_step(p.x, p.y - 1);
            board.undo_step(saved);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(free.size()));
}
BENCHMARK(BM_SetGetUndo);

void BM_GetStep(benchmark::State& state) {
    field_t board;
    board.set_steps(mid_game());
    const rectT<int> box = board.bounds;
    for (auto _ : state) {
        int sum = 0;
        for (int y = box.y1 - 2; y <= box.y2 + 2; ++y) {
            for (int x = box.x1 - 2; x <= box.x2 + 2; ++x) sum += board.get_step(x, y);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * (box.x2 - box.x1 + 5) * (box.y2 - box.y1 + 5));
}
BENCHMARK(BM_GetStep);

// Arg 0: the last stone wins nothing; arg 1: it completes a row of five.
void BM_CheckWin(benchmark::State& state) {
    game_t game;
    std::vector<step_t> stones = mid_game();
    if (state.range(0) == 1) {
        for (int x = 20; x < 25; ++x) stones.push_back({x, 20, krestik});
    } else {
        stones.push_back({20, 20, krestik});
    }
    game.board->set_steps(stones);
    bool won = false;
    for (auto _ : state) {
        won = game.check_win();
        benchmark::DoNotOptimize(won);
    }
    if (won != (state.range(0) == 1)) state.SkipWithError("unexpected result");
}
BENCHMARK(BM_CheckWin)->Arg(0)->Arg(1);

}  // namespace
}  // namespace Vornak

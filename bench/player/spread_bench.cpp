// The computer player on spread positions: a few stones over boxes from
// 11 x 11 to 61 x 61 cells, one benchmark per position (the player warm,
// its tables compiled). The plain reference search runs on the smallest
// boxes only; beyond them it takes seconds to minutes a move.
#include <benchmark/benchmark.h>

#include <string>

#include "player/classic/backtree.h"
#include "player/classic/search.h"
#include "player/work_signature.h"
#include "tests/support/reference_search.h"
#include "tests/support/search_engines.h"
#include "tests/support/spread_positions.h"

namespace Vornak {
namespace {

void BM_SpreadMove(benchmark::State& state, spread_position_t position) {
    const field_t board = position.board();
    search_t player(game_tree());
    const Step side = board.side_to_move();
    player.choose_move(board, side);
    for (auto _ : state) benchmark::DoNotOptimize(player.choose_move(board, side));
}

void BM_SpreadMoveReference(benchmark::State& state, spread_position_t position) {
    const field_t board = position.board();
    reference_search_t plain(game_tree());
    const Step side = board.side_to_move();
    for (auto _ : state) benchmark::DoNotOptimize(plain.choose_move(board, side));
}

const bool registered = [] {
    for (const int size : signature_boxes) {
        for (const spread_position_t& p : spread_positions(size, size)) {
            benchmark::RegisterBenchmark(("BM_SpreadMove/" + p.name).c_str(), BM_SpreadMove, p)
                ->Unit(benchmark::kMillisecond);
            if (size == 11) {
                benchmark::RegisterBenchmark(("BM_SpreadMoveReference/" + p.name).c_str(), BM_SpreadMoveReference, p)
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(1);
            }
        }
    }
    return true;
}();

}  // namespace
}  // namespace Vornak

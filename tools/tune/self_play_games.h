// Self-play games of the strong player for fitting its evaluation.
//
// play_games() plays `count` games of the strong player against itself at
// fixed work, on a square board or the open grid, from openings drawn with
// a fixed seed (the opening stone on (0, 0) and a few stones of both sides
// within two cells of it), so that the same arguments give the same games
// on every machine. A game record is one
// line: the winner ("1" krestik, "2" nolik, "0" none within the stone
// limit), then every stone as "x,y", the opening's included, krestik's
// first; read_games() reads such lines back, refusing a malformed one with
// its line number. Not thread-safe.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "model/point.h"
#include "model/rect.h"
#include "model/step.h"
#include "player/strong/strong_search.h"

namespace Vornak::tune {

struct game_record_t {
    Step winner = empty;
    std::vector<point_t> stones;
};

// The search the first fit's games were played with: level 2 as it was
// then. Levels are spaced again as the player changes; kept here, the
// same command still makes the same games.
inline constexpr strong::search_limits_t fitting_games_search = {
    .work = 16'000, .depth = 4, .width = 12, .root_vcf_work = 4'000, .defence_vcf_work = 3'000, .leaf_vcf_work = 60};

// The search the second fit's games were played with: level 3 as it was
// then (the first fit's weights, narrowing for every threat).
inline constexpr strong::search_limits_t second_fit_games_search = {
    .work = 8'000, .depth = 4, .width = 12, .root_vcf_work = 2'500, .defence_vcf_work = 2'000, .leaf_vcf_work = 50};

struct game_options_t {
    int count = 100;
    std::uint64_t seed = 1;
    // The search of both players: that of `level`, or with 0 `search`;
    // `work` stones a move when not 0.
    unsigned level = 0;
    strong::search_limits_t search = fitting_games_search;
    std::uint64_t work = 0;
    // The evaluation both sides play with; the weights in use when null.
    const strong::eval_weights_t* weights = nullptr;
    // The search's narrowing to double threats (strong_search.h).
    bool narrow_threats = false;
    // Stones of the opening, the one on (0, 0) included.
    int opening_stones = 4;
    // Cells a side of the square board with (0, 0) in its middle; 0: the
    // open grid.
    int board = 15;
    int max_stones = 225;
};

// The playable area of a board of `side` cells (0: the open grid).
rectT<int> board_area(int side);

// Plays the games; `each` hears of every game as it ends.
void play_games(const game_options_t& options, const std::function<void(const game_record_t&)>& each);

// A match of two searches' limits at fixed work: each opening drawn (as
// for play_games) played twice, each side once krestik. Returns A's wins,
// losses and draws; `each` hears of every game, A's colour and the winner.
struct match_result_t {
    int wins = 0;
    int losses = 0;
    int draws = 0;
};
match_result_t play_match(const strong::search_limits_t& a, const strong::search_limits_t& b, int openings,
                          std::uint64_t seed, int board, int opening_stones,
                          const std::function<void(const game_record_t&, Step a_side)>& each);

void write_game(std::ostream& out, const game_record_t& game);
// Throws std::runtime_error naming `source` and the line for a bad line.
std::vector<game_record_t> read_games(std::istream& in, const std::string& source);

// True when the stone on `p` completes five or more in a row of its side
// among `stones` (all placed).
bool completes_five(const std::vector<point_t>& stones, std::size_t last);

}  // namespace Vornak::tune

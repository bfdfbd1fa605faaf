// strong_search_t: the strong player's search for one move.
//
// run() copies the position onto its own coded board (coded_board.h)
// with a threat cache over it (threat_cache.h), then decides in this
// order, stopping at the first step that gives a move:
//
//   1. its own five;
//   2. the block of the opponent's five;
//   3. its own flex four or double four (a win in two moves);
//   4. a win by continuous fours (vcf_search.h), then by continuous
//      threats, fours and flex threes (vct_search.h), within the level's
//      work;
//   5. an alpha-beta search with iterative deepening, principal variation
//      search, a transposition table (transposition_table.h) and killer
//      moves, over the cells near the stones ordered by what a stone there
//      makes for either side. Forced blocks of fours extend the search; at
//      its leaves the side to move is tested for a win by fours (where
//      the level gives that work) and the position scored from the
//      cache's threat sums. When the opponent has a win in a few moves
//      (a flex three, a three-three or a four-three), only the moves that
//      meet it and the side's own threats are searched; at the root, the
//      moves after which the opponent provably still wins by fours, or by
//      threats, are dropped.
//
// The work is counted (work_counter.h): the same position and limits give
// the same move on every machine. A stop request ends the search at once
// (result.stopped: the move means nothing). Where a manager sets a clock
// (search_clock_t), its hard deadline ends the search with the best move
// of the deepest pass whose first move was searched, and its soft one
// ends the deepening once the next pass would likely not finish in time;
// a search by the clock alone is given all but unlimited work.
//
// Cells farther than `reach` beyond the stones' box are never played (no
// cell of a 20 x 20 board is that far). On the open grid, stones far apart
// leave long stretches of empty lines between them, which the search board
// leaves out (axis_map.h): its size follows the stones, not their box, and
// cells farther than `reach` from every stone's column or row are not
// played either. A fixed board's edge blocks lines as the other side's
// stones do. Once
// run() has sized the board, tables and lists for a position, a search of
// a similar one allocates nothing. Not thread-safe: one search at a time.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <vector>

#include "model/field.h"
#include "model/point.h"
#include "model/rect.h"
#include "model/step.h"
#include "player/board/coded_board.h"
#include "player/strong/axis_map.h"
#include "player/strong/move_list.h"
#include "player/strong/threat_cache.h"
#include "player/strong/transposition_table.h"
#include "player/strong/vcf_search.h"
#include "player/strong/vct_search.h"
#include "player/strong/work_counter.h"

namespace Vornak::strong {

// How much a search may do; the levels (strong_level.h) fill these in.
struct search_limits_t {
    // Units of work (stones placed) for the whole search.
    std::uint64_t work = 0;
    // The deepest pass of the main search, in moves.
    int depth = 1;
    // Moves tried at a node below the root, the most promising first.
    int width = 16;
    // Moves tried at a node one or two moves above the leaves (0: `width`):
    // there a move's worth is plain from its shape, and the work saved
    // buys depth.
    int leaf_width = 0;
    // Work for the win by fours at the root (step 4), and for finding the
    // opponent's one so as to meet it; 0: not looked for.
    std::uint64_t root_vcf_work = 0;
    std::uint64_t defence_vcf_work = 0;
    // Work for the win by fours tested at each leaf; 0: none.
    std::uint64_t leaf_vcf_work = 0;
    // Work for the win by continuous threats at the root (after the one
    // by fours), and for finding the opponent's so as to meet it; 0: not
    // looked for. At most `vct_threes` flex threes on a line of play.
    std::uint64_t root_vct_work = 0;
    std::uint64_t defence_vct_work = 0;
    int vct_threes = 0;
    // The evaluation's weights (eval_weights.h); tuned_weights when null.
    const eval_weights_t* weights = nullptr;
    // When the opponent threatens a win in three, the moves are narrowed
    // to those that meet it; by default a cell where it makes a plain four
    // counts as such a threat, with this set only its double threats do
    // (a lone four is met when it is played, and a win by fours is looked
    // for apart). The top level and the tuning tool's self-play games set it.
    bool narrow_threats = false;
};

// Scores are seen from the side to move; a win in n moves (stones of
// both sides) scores win_score - n.
inline constexpr int win_score = 30000;
inline constexpr int win_threshold = win_score - 1000;

// A search's clock, where a manager sets one.
struct search_clock_t {
    using clock_t = work_counter_t::clock_t;
    // The search ends by then, with the best move found so far.
    std::optional<clock_t::time_point> hard;
    // The time the move should take: no deeper pass starts once more than
    // half of it has gone, a pass taking longer than all before it. A
    // critical move (the best move changed, its score fell, the opponent
    // threatens) stretches it, up to three times and never past `hard`.
    std::optional<clock_t::time_point> soft;
};

struct search_result_t {
    point_t move{0, 0};
    // From the mover's view; beyond +-win_threshold a forced win or loss.
    int score = 0;
    // The deepest finished pass of the main search; 0 when an earlier
    // step chose the move.
    int depth = 0;
    std::uint64_t work = 0;
    // Stopped by a stop request: the move means nothing.
    bool stopped = false;
};

class strong_search_t {
public:
    using clock_t = work_counter_t::clock_t;

    // How far beyond the stones' box moves are looked for in the unbounded
    // game: far more than any threat sequence reaches.
    static constexpr int reach = 24;
    // The most stones stacked on the position: the main search's plies
    // and a win by fours at its deepest node.
    static constexpr int max_ply = 96;
    // The deepest pass a search may ask for: its leaves keep room for a
    // win by fours on top.
    static constexpr int max_depth = max_ply - vcf_search_t::max_plies - 6;

    strong_search_t() = default;
    // A copy is a fresh searcher: tables are made on its first search.
    strong_search_t(const strong_search_t&) {}
    strong_search_t& operator=(const strong_search_t&) = delete;

    // The most bytes the transposition table may take; a search takes
    // what its work can fill (two entries a unit, a power of two of them),
    // up to this, from the next search on.
    void set_table_limit(std::size_t bytes) noexcept { table_limit = bytes; }
    static constexpr std::size_t default_table_limit = std::size_t{16} << 20;
    // Bytes the last search held: board, cache, tables.
    std::size_t memory_bytes() const noexcept;

    // Makes the tables a search within `limits` takes (the transposition
    // table, up to the table limit), so that run() finds them ready: a
    // manager's clock then never pays for them.
    void prepare(const search_limits_t& limits);

    search_result_t run(const field_t& position, Step mover, const rectT<int>& playable, const search_limits_t& limits,
                        std::stop_token stop = {}, const search_clock_t& clock = {});

    // The threat cache as a search of `position` starts from: for the
    // tuning tool and tests. Valid until the next call.
    const threat_cache_t& load_position(const field_t& position, const rectT<int>& playable);

private:
    void load(const field_t& position, const rectT<int>& playable);
    int alpha_beta(int depth, int alpha, int beta, bool pv);
    int leaf(Step side);
    int evaluate(Step side) const noexcept;
    // Fills `moves` with the moves worth searching for `side`, at most
    // `width` of them (all, up to the list's capacity, for width 0).
    void generate(Step side, move_list_t& moves, int tt_move, std::size_t width);
    // Adds the cells that meet the opponent's threats: those of the
    // classes `threatens` accepts, and the cells of their lines.
    void add_defences(Step side, bool (*threatens)(threat_t), move_list_t& moves);
    int order_value(int index, Step side) const noexcept;
    // The open near cell of `side` in class t that orders first, or -1.
    int best_cell(Step side, threat_t t) const noexcept;
    Step side_at(std::size_t ply) const noexcept { return ply % 2 == 0 ? root_side : opposite(root_side); }
    search_result_t decided(int index, int score);
    // The point of a cell of the board on the real grid.
    point_t real_point(int index) const noexcept;
    // After a finished pass: true when the clock's soft deadline says to
    // stop deepening.
    bool soft_time_up(bool critical) const;

    coded_board_t board;
    // Stones far apart on the open grid: the board is squeezed between
    // them (axis_map.h), its stones at their squeezed points.
    bool squeezed = false;
    axis_map_t columns;
    axis_map_t rows;
    std::vector<int> coordinates;
    std::vector<step_t> squeezed_stones;
    threat_cache_t cache;
    transposition_table_t table;
    vcf_search_t vcf;
    vct_search_t vct;
    work_counter_t work;
    search_limits_t limits;
    search_clock_t time;
    clock_t::time_point started;
    Step root_side = krestik;
    std::size_t table_limit = default_table_limit;
    std::vector<move_list_t> lists;
    std::vector<std::array<int, 2>> killers;
    std::vector<int> root_scores;
};

}  // namespace Vornak::strong

// bwplayer_t: the computer player ("backwin_player").
//
// Asked to move, it searches a copy of the board and submits its point to
// the game within the same call. Its knowledge is the process-wide back-win
// tree (the_backtree()); on top of it runs a shallow search, `deep` levels
// of moves, that takes its own fastest forced win, refuses moves that leave
// the opponent a faster one and otherwise plays the empty cell nearest the
// middle of the stones. There is no randomness: the same position and side
// always give the same move, and the board passed in is never changed.
// Constructing a player (not copying one) while that tree has no levels
// reads it from "backtree.bin" in the current directory; the reading's
// errors leave the constructor.
//
// The search is the hot loop. It runs on its own board copy whose cells and
// line codes are read without bounds tests (search_board_t), tests the
// tree's levels through compiled tables (backwin_tests_t), looks for
// back-wins only where the board's threat tracking says a template may fit,
// skips subtrees where no template can come to fit (every score there is
// (0, 0) and the choice the first candidate, found without sorting the
// ring), and allocates nothing per searched position: the scratch lists
// are sized once per move. Each of these gives exactly the move of the
// search as written out plainly.
//
// Not safe to use from several threads: every player of the process shares
// the back-win tree and its compiled tests (backwin_tests.h) without a
// lock, so all of them move on one thread.
#pragma once

#include <cstdint>
#include <stop_token>
#include <vector>

#include "model/computer_player.h"
#include "model/field.h"
#include "model/point.h"
#include "model/rect.h"
#include "model/step.h"
#include "player/backwin_tests.h"
#include "player/candidate_ring.h"
#include "player/score.h"
#include "player/search_board.h"
#include "player/stored_depth.h"
#include "serialization/type_name.h"

namespace Vornak {

class bwplayer_t : public computer_player_t {
public:
    bwplayer_t();
    // Copies side, game, deep, the playable area and the scratch lists;
    // never reads a file.
    bwplayer_t(const bwplayer_t& other);
    bwplayer_t& operator=(const bwplayer_t&) = delete;
    ~bwplayer_t() override;

    void pack(Plinth::ipacker_t& packer, bool with_type) const override;
    void unpack(const Plinth::ipacker_t& packer, bool with_type) override;
    Plinth::packable_t* copy_to(void* where) const override;
    Plinth::packable_t* clone() const override;
    unsigned get_size() const override;
    void on_start() override;

    // The point `mover` plays on `board`. A stop request ends the search
    // at its next position with (0, 0), the opening stone's cell: no move.
    using computer_player_t::choose_move;
    point_t choose_move(const field_t& board, Step mover, std::stop_token stop) override;

    // Search depth: moves are tried on levels 0 to deep - 1, level deep
    // only looks for back-wins.
    unsigned deep = default_deep;
    // The most work one search may do, counted in positions evaluated,
    // candidates listed and template tests (weighted by what a test of
    // the level costs). The game's tree stays far below it at depth 3 on
    // any board; a tree of odd patterns (one that fits almost anywhere) or
    // a deep search on a wide board would run for minutes. Past the budget
    // the search is given up and the move searched again one level
    // shallower with half the budget; past that of depth 0, the move is
    // the first candidate. Moves are the same on every machine.
    std::uint64_t work_budget = default_work_budget;
    static constexpr std::uint64_t default_work_budget = 20'000'000;
    // The depth the last move was found at: deep, or less when the budget
    // ran out.
    unsigned searched_depth() const noexcept { return depth; }
    // True when even depth 0 ran out and the last move was the first candidate.
    bool out_of_budget() const noexcept { return ran_out; }
    // Scratch storage per search level, brought to deep + 1 entries (at
    // least 2) before each search; no meaning between moves.
    std::vector<std::vector<point_t>> cand_levels;
    std::vector<std::vector<point_t>> tried_levels;
    // The bound that stands for no bound at all.
    const int infinity = 2147483647;
    // The cells the player may play: the whole grid, or a board of fixed
    // size. Cells outside behave as blocked: no template fits through them
    // and they are never candidates. Not part of the stored form.
    rectT<int> playable = search_board_t::whole_grid;

    // The steps of the search, on the search's own board. `ring` stands for
    // the candidate list of its rectangle: its empty cells in candidate order.
    void candidates(const search_board_t& board, const candidate_ring_t& ring,
                    std::vector<point_t>& list);
    int find_backwin(search_board_t& board, Step mover, const candidate_ring_t& ring,
                     std::uint32_t limit, point_t& out);
    bool no_faster_backwin(const search_board_t& board, Step mover, std::uint32_t count) const;
    // The same over the ring of the given bounds instead of the board's.
    bool no_faster_backwin(const search_board_t& board, Step mover, std::uint32_t count,
                           const rectT<int>& bounds) const;
    score_t evaluate(search_board_t& board, Step mover, unsigned level, int bound, int reply_bound,
                     point_t& out);
    score_t search_node(search_board_t& board, Step mover, unsigned level,
                        const std::vector<point_t>& list, int bound, int reply_bound, point_t& out);
    score_t search_leaf(search_board_t& board, Step mover, unsigned level, point_t p0, int bound,
                        int reply_bound, point_t& out);

private:
    // True when the board proves that no back-win fits for either side
    // anywhere below a node at `level` with `mover` to move, whose subtree
    // tests down to level `last`: the whole subtree then scores (0, 0) and
    // chooses its first candidate.
    bool quiet(const search_board_t& board, Step mover, unsigned level, unsigned last) const noexcept;
    // True when `mover` cannot fit a back-win with `stones` more stones.
    static bool out_of_reach(const search_board_t& board, Step mover, unsigned stones) noexcept;
    // The candidates search_node tries at a node whose subtree tests down
    // to `last`: all of them, or, when all but a few children are provably
    // quiet, those few and the first quiet one, in candidate order.
    void node_candidates(const search_board_t& board, Step mover, unsigned level, unsigned last,
                         const candidate_ring_t& ring, std::vector<point_t>& list);
    // Fills `fitting` with the empty cells of r where `level` fits for mover.
    void collect_fitting(const search_board_t& board, Step mover, std::uint32_t level, const rectT<int>& r);
    // Places mover's stone on p, evaluates the opponent's reply one level
    // down and takes the stone back: the score as mover sees it.
    score_t try_move(search_board_t& board, Step mover, unsigned level, point_t p, int bound,
                     int reply_bound, point_t& answer);
    // A child of search_node whose search read nothing around its own move
    // (and the bound it was searched with): any later child it did not
    // read around, that moves inside the box and changes no cell's
    // answers, scores the same.
    struct equal_child_t {
        bool known = false;
        int bound = 0;
        std::uint32_t since = 0;
        score_t score;
    };
    // try_move for search_node, taking an equal child's score when it can.
    score_t try_child(search_board_t& board, Step mover, unsigned level, point_t p, int bound,
                      int reply_bound, equal_child_t& equal);
    // The back-win test, noting what it reads.
    bool fits(std::size_t level, Step mover, const search_board_t& board, int index, point_t p) const noexcept;

    // One search of choose_move at depth `depth`; throws budget_spent_t.
    point_t search_pass(const field_t& board, Step mover);
    struct budget_spent_t {};
    struct stopped_t {};
    // Adds to the work done; throws budget_spent_t past the budget.
    void spend(std::uint64_t work);

    // Where the stored tree is read when the process-wide one has no levels.
    static void load_backtree_if_empty();

    // The depth of the search under way, the work it may do and has done.
    unsigned depth = default_deep;
    std::uint64_t pass_budget = 0;
    std::stop_token stop_request;
    bool ran_out = false;
    mutable std::uint64_t spent = 0;
    search_board_t copy;
    backwin_tests_t tests;
    std::vector<std::uint32_t> distance_counts;
    std::vector<point_t> fitting;
    // Cells marked with the current stamp belong to the set being built.
    std::vector<std::uint32_t> marks;
    std::uint32_t stamp = 0;
};

// The type name a stored computer player carries.
inline const char* plinth_type_name(Plinth::type_tag<bwplayer_t>) { return "backwin_player"; }

}  // namespace Vornak

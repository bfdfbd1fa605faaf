// search_t: the classic computer player's search, over a given back-win
// tree.
//
// choose_move() is the point `mover` plays on a board: its own fastest
// forced win, else a move that leaves the opponent none faster, else the
// empty cell nearest the middle of the stones. The search runs `deep`
// levels of moves; every level first looks for a back-win of the side to
// move (find_backwin), level `deep` only does that. There is no
// randomness: the same tree, position, side and settings always give the
// same move, and the board passed in is never changed.
//
// The search reads the tree it was given (which must outlive it) through
// the tree's compiled tests (backwin_tests.h), picked up anew at every
// move, so a rebuilt or reloaded tree is used from the next move on. It
// runs on its own board copy (search_board_t), tests for back-wins only
// where the threat tracking says a template may fit, skips subtrees
// proved quiet (quiet.h) and children that score like an earlier one
// (equal_child.h), and allocates nothing per searched position. Each of
// these gives exactly the move of the search written out plainly (the
// tests' reference search).
//
// Work is counted (work_meter.h): a pass that would do more than
// `work_budget` units is given up for one a level shallower with half the
// budget, down to depth 0; past that the move is the first candidate. A
// stop request ends the search at its next position with (0, 0): no move.
//
// Threads: a search_t is used by one thread at a time and may be handed
// to another between moves (by thread start and join); nothing in it
// belongs to a particular thread. Several searches may run at once on
// distinct threads over trees nobody changes meanwhile: the compiled tests
// they share are read-only and picked up under a lock. A copy takes the
// tree, the settings and the scratch lists; never the board.
#pragma once

#include <cstdint>
#include <stop_token>
#include <vector>

#include "model/field.h"
#include "model/point.h"
#include "model/rect.h"
#include "model/step.h"
#include "player/classic/backtree.h"
#include "player/classic/backwin_tests.h"
#include "player/classic/box_holes.h"
#include "player/classic/candidate_ring.h"
#include "player/classic/equal_child.h"
#include "player/classic/quiet.h"
#include "player/classic/score.h"
#include "player/classic/search_board.h"
#include "player/classic/stored_depth.h"
#include "player/classic/work_meter.h"

namespace Vornak {

class search_t {
public:
    explicit search_t(const backtree_t& tree);
    search_t(const search_t& other);
    search_t& operator=(const search_t&) = delete;

    // Search depth: moves are tried on levels 0 to deep - 1, level deep
    // only looks for back-wins. Deeper than deepest is refused.
    unsigned deep = default_deep;
    static constexpr unsigned deepest = 64;
    // The most work one pass may do (work_meter.h). The game's tree stays
    // far below the default at depth 3 on any board; a tree of odd patterns
    // (one that fits almost anywhere) or a deep search on a wide board would
    // run for minutes without it.
    std::uint64_t work_budget = default_work_budget;
    static constexpr std::uint64_t default_work_budget = 20'000'000;
    // The cells a move may take: the whole grid, or a board of fixed size.
    // Cells outside are blocked: no template fits through them and they are
    // never candidates.
    rectT<int> playable = search_board_t::whole_grid;
    // The bound that stands for no bound at all.
    static constexpr int infinity = 2147483647;

    // The point `mover` plays on `board`, which holds at least one stone
    // and whose stones all lie in `playable`. Throws e_exception for a
    // depth beyond deepest.
    point_t choose_move(const field_t& board, Step mover, std::stop_token stop = {});

    // Of the last choose_move: the depth its move was found at (deep, or
    // less when the budget ran out), whether even depth 0 ran out (the move
    // was then the first candidate), and the work of all its passes.
    unsigned searched_depth() const noexcept { return depth; }
    bool out_of_budget() const noexcept { return ran_out; }
    std::uint64_t work() const noexcept { return meter.total(); }

    // Scratch storage per search level, brought to one more entry than the
    // pass's depth (at least 2) before each pass; no meaning between moves.
    // A list holds what a node gives it and keeps its room for the next
    // move; the candidates of a wide open ring are walked, not listed.
    std::vector<std::vector<point_t>> cand_levels;
    std::vector<std::vector<point_t>> tried_levels;

private:
    struct stopped_t {};

    // One pass of choose_move at depth `depth`; throws work_meter_t::spent_t.
    point_t search_pass(const field_t& board, Step mover);

    // The steps of the search, on the search's own board. `ring` stands for
    // the candidate list of its rectangle: its empty cells in candidate order.
    score_t evaluate(Step mover, unsigned level, int bound, int reply_bound, point_t& out);
    // Tries the candidates that node_candidates() gave the level.
    score_t search_node(Step mover, unsigned level, int bound, int reply_bound, point_t& out);
    score_t search_leaf(Step mover, unsigned level, point_t p0, int bound, int reply_bound, point_t& out);
    // Places mover's stone on p, evaluates the opponent's reply one level
    // down and takes the stone back: the score as mover sees it.
    score_t try_move(Step mover, unsigned level, point_t p, int bound, int reply_bound, point_t& answer);
    // try_move for search_node, taking an equal child's score when it can.
    score_t try_child(Step mover, unsigned level, point_t p, int bound, int reply_bound, equal_child_t& equal);

    // The candidates search_node tries at a node whose subtree tests down
    // to `last` (quiet_children_t), else every candidate.
    void node_candidates(Step mover, unsigned level, unsigned last, const candidate_ring_t& ring);
    // Every candidate of the ring, in order, listed or walked. The ring
    // scan's work is charged here: one unit per candidate.
    void candidates(unsigned level, const candidate_ring_t& ring);
    // The level's next candidate, `taken` of its list already taken. Asked
    // for every child searched: kept inline.
    bool next_candidate(unsigned level, std::size_t& taken, point_t& p) {
        if (walks[level].on()) return walks[level].next(copy, p);
        const std::vector<point_t>& list = cand_levels[level];
        if (taken == list.size()) return false;
        p = list[taken++];
        return true;
    }
    // A ring of more candidates than this, not crowded, is walked.
    static constexpr std::uint64_t listed_at_most = 1024;

    // n - i for the first acceptable back-win of level i < limit, or -1.
    int find_backwin(Step mover, const candidate_ring_t& ring, std::uint32_t limit, point_t& out);
    // True when `mover` fits no back-win of the levels below `count` in the
    // ring of `bounds`.
    bool no_faster_backwin(Step mover, std::uint32_t count, const rectT<int>& bounds);
    // Fills `fitting` with the empty cells of r where `level` fits for mover.
    void collect_fitting(Step mover, std::uint32_t level, const rectT<int>& r);
    // The back-win test, noting what it reads and charging its cost.
    bool fits(std::size_t level, Step mover, int index, point_t p);

    const backtree_t* tree;
    // The depth of the pass under way, or of the last move's final pass.
    unsigned depth = default_deep;
    std::stop_token stop_request;
    bool ran_out = false;
    work_meter_t meter;
    search_board_t copy;
    backwin_tests_t tests;
    quiet_children_t quiet_children;
    box_holes_t holes;
    std::vector<ring_walk_t> walks;
    std::vector<std::uint32_t> distance_counts;
    std::vector<point_t> fitting;
};

}  // namespace Vornak

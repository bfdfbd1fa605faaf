// reference_search_t: the computer player's search written plainly, on the
// board and the template trees as they are, with no shortcut of any kind.
//
// Test-only. It is the yardstick for the player's fast search: both must
// choose the same move in every position. Reads the given back-win tree;
// the board passed to choose_move is not changed.
#pragma once

#include <cstdint>
#include <vector>

#include "model/field.h"
#include "model/point.h"
#include "model/rect.h"
#include "model/step.h"
#include "player/classic/backtree.h"
#include "player/classic/score.h"
#include "player/classic/search_board.h"

namespace Vornak {

class reference_search_t {
public:
    explicit reference_search_t(const backtree_t& tree, unsigned deep = 3);

    point_t choose_move(const field_t& board, Step side);

    void candidates(const field_t& board, const rectT<int>& r, std::vector<point_t>& list) const;
    int find_backwin(field_t& board, Step side, const std::vector<point_t>& list,
                     std::uint32_t limit, point_t& out) const;
    bool no_faster_backwin(const field_t& board, Step side, std::uint32_t count) const;
    score_t evaluate(field_t& board, Step side, unsigned level, int bound, int reply_bound,
                     point_t& out);
    score_t search_node(field_t& board, Step side, unsigned level, const std::vector<point_t>& list,
                        int bound, int reply_bound, point_t& out);
    score_t search_leaf(field_t& board, Step side, unsigned level, point_t p0, int bound,
                        int reply_bound, point_t& out);

    unsigned deep;
    // The cells a move may take; the others are blocked (the computer
    // player's playable area).
    rectT<int> playable = search_board_t::whole_grid;
    std::vector<std::vector<point_t>> cand_levels;
    std::vector<std::vector<point_t>> tried_levels;
    const int infinity = 2147483647;

private:
    bool fits(std::size_t level, Step side, const field_t& board, point_t p) const;
    // An empty cell of the playable area.
    bool open(const field_t& board, point_t p) const;

    const backtree_t& tree;
};

}  // namespace Vornak

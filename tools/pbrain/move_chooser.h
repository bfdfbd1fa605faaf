// move_chooser_t: the engine's move on a protocol board, by the game's
// computer player.
//
// The side follows from the stones: with as many own stones as the
// opponent's the engine is the cross (the side that opened), with one
// opponent's stone more it is the naught; any other count is no position
// with the engine to move. A position that already has five or more in a
// row, or no empty cell, has no move either. Otherwise the game's search
// (search.h) searches `deep` levels over the chooser's own back-win tree,
// with the board's cells as its playable area, so cells beyond the edge
// are blocked cells to it; on an empty board the answer is the middle
// cell, where the game opens.
//
// The tree (tree()) must have levels before the first choose() of a
// position with stones (see tree_source.h). One chooser per engine, used
// by one thread.
#pragma once

#include <optional>
#include <string>

#include "model/game.h"
#include "player/backtree.h"
#include "player/search.h"
#include "tools/pbrain/protocol_board.h"

namespace Vornak::pbrain {

struct move_result_t {
    // The cell chosen, or nothing and the reason in `error`.
    std::optional<cell_t> cell;
    std::string error;
};

class move_chooser_t {
public:
    explicit move_chooser_t(unsigned depth) : search(searched) { search.deep = depth; }
    move_chooser_t(const move_chooser_t&) = delete;
    move_chooser_t& operator=(const move_chooser_t&) = delete;

    move_result_t choose(const protocol_board_t& board);

    // The back-win tree the search reads.
    backtree_t& tree() noexcept { return searched; }

private:
    // The side to move, or empty when the counts allow none.
    static std::optional<Step> engine_side(const protocol_board_t& board);
    // Lays the stones on the checker's board in their order; true when one
    // of them completed five or more in a row.
    bool lay_out(const protocol_board_t& board, Step side);

    backtree_t searched;
    search_t search;
    // Its board holds the position searched; its check_win() looks at the
    // last stone placed.
    game_t checker;
};

}  // namespace Vornak::pbrain

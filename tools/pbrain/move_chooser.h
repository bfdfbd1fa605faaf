// move_chooser_t: the engine's move on a protocol board, by the strong
// player or the game's classic computer player.
//
// The side follows from the stones: with as many own stones as the
// opponent's the engine is the cross (the side that opened), with one
// opponent's stone more it is the naught; any other count is no position
// with the engine to move. A position that already has five or more in a
// row, or no empty cell, has no move either. Otherwise the player chosen
// (engine_choice.h) searches with the board's cells as its playable area,
// so cells beyond the edge are blocked cells to it; on an empty board the
// answer is the middle cell, where the game opens. The strong player keeps
// to the move's limits (time_control.h): it searches by the clock or for
// its level's work, ends its search by the deadline with the best move
// found, and keeps its tables within the bytes given; prepare() makes those
// tables ahead of the move. The classic player is the game's search
// (search.h) over the chooser's own back-win tree, as it always was, and
// keeps no limits.
//
// For the classic player the tree must have levels before the first
// choose() of a position with stones: the chooser's own tree (tree(), see
// tree_source.h), or a tree prepared by the caller and handed over at
// construction, which the chooser only reads (it must outlive the chooser
// and stay unchanged meanwhile; choosers on several threads may share it).
// The strong player needs none. Players are made on first use. One chooser
// per engine, used by one thread.
#pragma once

#include <optional>
#include <string>

#include "model/game.h"
#include "player/classic/backtree.h"
#include "player/classic/search.h"
#include "player/strong/strong_player.h"
#include "tools/pbrain/engine_choice.h"
#include "tools/pbrain/protocol_board.h"
#include "tools/pbrain/time_control.h"

namespace Vornak::pbrain {

struct move_result_t {
    // The cell chosen, or nothing and the reason in `error`.
    std::optional<cell_t> cell;
    std::string error;
};

class move_chooser_t {
public:
    explicit move_chooser_t(const engine_choice_t& engine, const backtree_t* prepared = nullptr)
        : choice(engine), prepared_tree(prepared), classic_search(prepared ? *prepared : tree_) {
        classic_search.deep = engine.deep;
    }
    move_chooser_t(const move_chooser_t&) = delete;
    move_chooser_t& operator=(const move_chooser_t&) = delete;

    move_result_t choose(const protocol_board_t& board, const move_limits_t& limits = {});
    // Makes the strong player's tables for the moves to come, by the
    // clock unless a level was asked for, within `table_bytes` (0: the
    // player's default): the first move then does not pay for them.
    void prepare(std::size_t table_bytes);

    const engine_choice_t& engine() const noexcept { return choice; }
    // What the strong player's last search found; nothing after a move of
    // the classic player, or one no search chose.
    const std::optional<strong::search_result_t>& last_search() const noexcept { return searched; }

    // The chooser's own back-win tree, which the classic player's search
    // reads unless a prepared one was handed over.
    backtree_t& tree() noexcept { return tree_; }
    // Whether the classic player still needs its own tree filled.
    bool needs_tree() const noexcept { return prepared_tree == nullptr && tree_.level_count() == 0; }

private:
    // The side to move, or empty when the counts allow none.
    static std::optional<Step> engine_side(const protocol_board_t& board);
    // Lays the stones on the checker's board in their order; true when one
    // of them completed five or more in a row.
    bool lay_out(const protocol_board_t& board, Step side);

    // The strong player's move, by the limits.
    point_t strong_move(Step side, const rectT<int>& area, const move_limits_t& limits);
    // The strong player, set for `limits`.
    strong_player_t& strong_for(const move_limits_t& limits);
    static std::size_t table_limit(std::size_t table_bytes) noexcept;

    engine_choice_t choice;
    backtree_t tree_;
    const backtree_t* prepared_tree;
    search_t classic_search;
    std::optional<strong_player_t> strong;
    std::optional<strong::search_result_t> searched;
    // Its board holds the position searched; its check_win() looks at the
    // last stone placed.
    game_t checker;
};

}  // namespace Vornak::pbrain

// bwplayer_t: the classic computer player ("backwin_player") as a player
// of the game.
//
// Asked to move, it works its point out with its search (search.h) over a
// back-win tree and submits it (computer_player_t); on a board of fixed
// size (field_t::set_size) it plays that board's cells only. Its one stored setting
// is `deep`, the search depth. Made without a tree, it plays over the
// process-wide tree (the_backtree()), which it reads from "backtree.bin"
// in the current directory while that tree has no levels; the reading's
// errors leave the constructor. Made over a given tree, or copied, it
// never reads a file. A rebuilt or reloaded tree is used from the next
// move on.
//
// Threads: one choose_move at a time per player (computer_player.h); a
// clone() may search on another thread while the tree it reads is left
// alone (no build or load meanwhile), as search.h says.
#pragma once

#include <stop_token>

#include "model/computer_player.h"
#include "model/field.h"
#include "model/point.h"
#include "model/step.h"
#include "player/classic/backtree.h"
#include "player/classic/search.h"
#include "player/classic/stored_depth.h"
#include "serialization/type_name.h"

namespace Vornak {

class bwplayer_t : public computer_player_t {
public:
    // Over the process-wide tree, read from "backtree.bin" when empty.
    bwplayer_t();
    // Over `tree`, which must outlive the player and its copies.
    explicit bwplayer_t(const backtree_t& tree);
    // Copies side, game, deep and the search's tree and settings; never
    // reads a file.
    bwplayer_t(const bwplayer_t& other) = default;
    bwplayer_t& operator=(const bwplayer_t&) = delete;
    ~bwplayer_t() override;

    void pack(Plinth::ipacker_t& packer, bool with_type) const override;
    void unpack(const Plinth::ipacker_t& packer, bool with_type) override;
    Plinth::packable_t* copy_to(void* where) const override;
    Plinth::packable_t* clone() const override;
    unsigned get_size() const override;
    void on_start() override;

    // The point `mover` plays on `board`, searched `deep` levels. A stop
    // request ends the search at its next position with (0, 0), the opening
    // stone's cell: no move.
    using computer_player_t::choose_move;
    point_t choose_move(const field_t& board, Step mover, std::stop_token stop) override;

    // Search depth: moves are tried on levels 0 to deep - 1, level deep
    // only looks for back-wins.
    unsigned deep = default_deep;

private:
    search_t search;
};

// The type name a stored computer player carries.
inline const char* plinth_type_name(Plinth::type_tag<bwplayer_t>) { return "backwin_player"; }

}  // namespace Vornak

// iplayer_t: the interface through which a game talks to a player.
//
// A player plays one side of one game; attach() tells it which. The game
// calls on_start() on both players whenever play (re)starts, and
// your_move() on the side to move. your_move must lead, now or later, to
// exactly one make_step(*this, point) on `game` for this turn: a computer
// player calls it at once (so its move nests inside the call that asked
// it), a human player once the user has clicked. Players are stored in
// files polymorphically, hence packable_t. The game pointer does not own.
//
// A player lives on its game's thread: the game calls it, and it calls
// make_step back, without a lock.
#pragma once

#include "model/step.h"
#include "serialization/packable.h"

namespace Vornak {

class game_t;

class iplayer_t : public Plinth::packable_t {
public:
    // The side this player plays and its game; set by attach().
    Step side = krestik;
    game_t* game = nullptr;

    ~iplayer_t() override = default;

    virtual void on_start() = 0;
    virtual void your_move() = 0;
    // Stores both; overrides call this or do the same.
    virtual void attach(game_t* owner, Step own_side);
};

}  // namespace Vornak

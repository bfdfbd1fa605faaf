// computer_player_t: a player that works its move out itself.
//
// choose_move() is the whole of the computer's thinking: the point `mover`
// plays on `board`, from the position and the player's own settings. It
// never changes `board`. When `stop` is requested it ends early and the
// point it returns means nothing: whoever stopped it drops it.
//
// Asked to move, a computer player either chooses at once and submits the
// move inside your_move() (the game's nested protocol, as command-line
// tools and tests use it), or, when its game has a move runner, hands
// itself to that runner, which works the move out elsewhere (the window
// runs the search on a worker thread) and submits it later on the game's
// thread.
//
// choose_move() uses the player's own scratch state: one call at a time
// per object. A runner that searches on another thread gives the search a
// clone() of the player, so the game's thread never shares an object with
// a running search.
#pragma once

#include <stop_token>

#include "model/field.h"
#include "model/iplayer.h"
#include "model/point.h"
#include "model/step.h"

namespace Vornak {

class computer_player_t;

// Works a computer player's move out away from the call that asked for it.
// run() returns at once; the move reaches the game later, on its thread.
class move_runner_t {
public:
    virtual ~move_runner_t() = default;
    virtual void run(computer_player_t& player) = 0;
};

class computer_player_t : public iplayer_t {
public:
    virtual point_t choose_move(const field_t& board, Step mover, std::stop_token stop) = 0;
    point_t choose_move(const field_t& board, Step mover) { return choose_move(board, mover, std::stop_token{}); }

    // Submits choose_move's point at once, or hands the move to the game's
    // runner when it has one.
    void your_move() override;
};

}  // namespace Vornak

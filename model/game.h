// game_t: one game of five in a row and its turn protocol.
//
// The game holds its board and the player of each side through shared
// pointers (the dialog may install its own board, and store players, at
// any time: all three members are public). Whose turn it is follows from
// the number of stones alone: the cross moves when it is even. new_game()
// clears the board, places the cross's opening stone on (0, 0) and asks the
// naught; every accepted make_step() emits step_notify, then either ends
// the game (five in a row, or a full board of fixed size: a draw) or asks
// the other side. Computer moves thus nest
// inside the call that asked the first of them. Refused moves throw the
// board's exceptions, or e_invalid_step for a player that is not one of the
// two or is out of turn; nothing is emitted or asked then.
//
// Copies share the players and the board and keep the signal's
// connections. Both players must be set before new_game() or resume().
//
// Not safe to use from several threads at once: the moves, the players and
// step_notify run on the calling thread without a lock. Computer players also
// share one tree (bwplayer.h), so every game with one plays on the same
// thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "model/field.h"
#include "model/iplayer.h"
#include "model/point.h"
#include "notification/notify_signal.h"
#include "player/templates/compare_tree.h"

namespace Vornak {

class move_runner_t;

class game_t {
public:
    std::shared_ptr<iplayer_t> krestik_player;
    std::shared_ptr<iplayer_t> nolik_player;

private:
    // Five in a row, horizontal and diagonal, in every translation; the
    // quarter turn covers columns and the other diagonal.
    compare_tree horizontal_five;
    compare_tree diagonal_five;

public:
    std::shared_ptr<field_t> board;
    Notification::notify_signal<game_t&> step_notify;
    // Where computer players work their moves out when not at once
    // (computer_player.h); not owned, shared by copies, null by default.
    move_runner_t* runner = nullptr;
    // The seed the window draws the computer's varied opening moves from;
    // none for a game whose computer always plays its own first choice.
    // Kept with the game (and in its file); nothing in the game reads it.
    std::optional<std::uint32_t> opening_seed;

    game_t();

    // Stores `player` as the player of `side` and attaches it to this game;
    // the two-player form seats the cross, then the naught.
    void seat(Step side, std::shared_ptr<iplayer_t> player);
    void seat(std::shared_ptr<iplayer_t> cross, std::shared_ptr<iplayer_t> naught);

    // Clears the board, places the opening stone and resume()s. The board
    // keeps its size (field_t::set_size); (0, 0) is the centre of every one.
    void new_game();
    // on_start() on the cross, then the naught player; asks the side to move.
    void resume();
    // A move of `player` on `p`; see above for refusals.
    void make_step(iplayer_t& player, point_t p);
    // The last stone completed five or more in a row of its side.
    bool check_win() const;
    // A board of fixed size is full and its last stone made no five.
    bool is_drawn() const;
    // Stones on the board, both players set, no win yet and a free cell.
    bool is_running() const;
    // The side whose turn it is: the cross when the number of stones is
    // even; and the player of that side.
    Step side_to_move() const noexcept;
    const std::shared_ptr<iplayer_t>& player_to_move() const noexcept;
    // Clears the board; players and connections stay.
    void stop();

private:
    void ask_side_to_move();
};

}  // namespace Vornak

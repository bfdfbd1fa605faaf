/*
 * Runs the turn protocol: an accepted move places its stone, notifies the observers and, unless
 * the game has ended, asks the other side. Players that answer at once therefore recurse through
 * make_step() until a five or a full board stops the chain. Whose turn it is comes from the
 * board's stone count, and a win is sought only through the last stone, against templates the
 * constructor builds.
 */
#include "model/game.h"

#include <utility>
#include <vector>

#include "model/exceptions.h"
#include "player/templates/placement.h"

namespace Vornak {

game_t::game_t() : board(std::make_shared<field_t>()) {
    std::vector<step_t> five(5);
    // Five krestik stones in a line; the translations let the last stone be any of the five.
    for (int i = 0; i < 5; ++i) five[i] = step_t{i, 0, krestik};
    horizontal_five.add_translations(five, 0);
    for (int i = 0; i < 5; ++i) five[i] = step_t{i, i, krestik};
    diagonal_five.add_translations(five, 0);
}

void game_t::seat(Step side, std::shared_ptr<iplayer_t> player) {
    std::shared_ptr<iplayer_t>& slot = side == krestik ? krestik_player : nolik_player;
    slot = std::move(player);
    slot->attach(this, side);
}

void game_t::seat(std::shared_ptr<iplayer_t> cross, std::shared_ptr<iplayer_t> naught) {
    seat(krestik, std::move(cross));
    seat(nolik, std::move(naught));
}

void game_t::new_game() {
    board->clear();
    // One stone makes the count odd, so resume() asks the naught to move.
    board->set_step(point_t{0, 0}, krestik);
    resume();
}

void game_t::resume() {
    // Local copies keep both players alive even if a callback replaces them.
    const std::shared_ptr<iplayer_t> cross = krestik_player;
    const std::shared_ptr<iplayer_t> naught = nolik_player;
    if (cross) cross->on_start();
    if (naught) naught->on_start();
    ask_side_to_move();
}

Step game_t::side_to_move() const noexcept { return board->side_to_move(); }

const std::shared_ptr<iplayer_t>& game_t::player_to_move() const noexcept {
    return side_to_move() == krestik ? krestik_player : nolik_player;
}

void game_t::ask_side_to_move() {
    // The copy keeps the player alive through your_move(), during which its seat may be given to
    // another.
    const std::shared_ptr<iplayer_t> next = player_to_move();
    if (next) next->your_move();
}

void game_t::make_step(iplayer_t& player, point_t p) {
    const bool is_cross = &player == krestik_player.get();
    if (!is_cross && &player != nolik_player.get()) throw e_invalid_step(player.side);
    // The board may be replaced by an observer; this move stays on its own.
    const std::shared_ptr<field_t> target = board;
    // Checked before the stone goes down, since placing it changes the count and so the turn.
    if (is_cross != (side_to_move() == krestik)) throw e_invalid_step(player.side);
    target->set_step(p, player.side);
    step_notify.emit(*this);
    if (check_win() || target->full()) return;
    ask_side_to_move();
}

bool game_t::check_win() const {
    // match() only reads the board through get_step, so no copy is needed.
    const field_t& b = *board;
    if (b.steps.empty()) return false;
    const step_t last = b.steps.back();
    // The templates hold krestik stones, so a last stone of nolik needs the sides swapped.
    const bool swap = last.side == nolik;
    const placement_t straight = placement_t::identity(last.x, last.y);
    const placement_t turned = placement_t::quarter_turn(last.x, last.y);
    return horizontal_five.match(b, straight, swap) != -1 ||
           diagonal_five.match(b, straight, swap) != -1 ||
           horizontal_five.match(b, turned, swap) != -1 ||
           diagonal_five.match(b, turned, swap) != -1;
}

// A five completed on the last free cell is a win, not a draw.
bool game_t::is_drawn() const { return board->full() && !check_win(); }

bool game_t::is_running() const {
    return !board->steps.empty() && krestik_player && nolik_player && !check_win() && !board->full();
}

void game_t::stop() { board->clear(); }

}  // namespace Vornak

/*
 * Answers a request to move by handing off to the runner or calling make_step() directly.
 */
#include "model/computer_player.h"

#include "model/game.h"

namespace Vornak {

void computer_player_t::your_move() {
    if (game->runner) {
        game->runner->run(*this);
        return;
    }
    const point_t p = choose_move(*game->board, side);
    game->make_step(*this, p);
}

}  // namespace Vornak

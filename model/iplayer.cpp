/*
 * Stores the given game and side unchecked; a later call replaces both.
 */
#include "model/iplayer.h"

namespace Vornak {

void iplayer_t::attach(game_t* owner, Step own_side) {
    game = owner;
    side = own_side;
}

}  // namespace Vornak

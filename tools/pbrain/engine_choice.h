// engine_choice_t: which computer player the engine plays, as the command
// line chose it: the strong player at a level (the default), or the
// classic player at a search depth. The strong player plays by the
// manager's clock when there is one, unless a level was asked for
// (`counted`): that level's counted work then, the clock only cutting it
// short.
#pragma once

#include "player/classic/stored_depth.h"
#include "player/strong/strong_level.h"

namespace Vornak::pbrain {

struct engine_choice_t {
    bool classic = false;
    unsigned deep = default_deep;
    unsigned level = default_strong_level;
    bool counted = false;

    static engine_choice_t classic_player(unsigned depth) {
        return engine_choice_t{true, depth, default_strong_level, false};
    }
    // The strong player at a level asked for: its counted work.
    static engine_choice_t strong_player(unsigned at_level) {
        return engine_choice_t{false, default_deep, at_level, true};
    }
};

}  // namespace Vornak::pbrain

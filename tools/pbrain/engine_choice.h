// engine_choice_t: which computer player the engine plays, as the command
// line chose it: the strong player at a level (the default), or the
// classic player at a search depth.
#pragma once

#include "player/classic/stored_depth.h"
#include "player/strong/strong_level.h"

namespace Vornak::pbrain {

struct engine_choice_t {
    bool classic = false;
    unsigned deep = default_deep;
    unsigned level = default_strong_level;

    static engine_choice_t classic_player(unsigned depth) { return engine_choice_t{true, depth, default_strong_level}; }
    static engine_choice_t strong_player(unsigned at_level) { return engine_choice_t{false, default_deep, at_level}; }
};

}  // namespace Vornak::pbrain

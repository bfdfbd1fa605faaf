// The implementations of the computer player's choice that the tests run
// side by side, and the shared two-level tree they search.
#pragma once

#include <string>
#include <vector>

#include "tests/support/game_record.h"

namespace Vornak {

struct engine_t {
    std::string name;
    // A chooser searching `deep` levels over the_backtree().
    std::function<chooser_t(unsigned deep)> make;
};

std::vector<engine_t> all_engines();

// Builds the process-wide tree with two levels once per test binary (and
// again if a test left it without levels).
void use_two_level_tree();

}  // namespace Vornak

// What the manager's limits leave the strong player for one move.
//
// move_limits() turns the INFO values into a deadline for the move and a
// bound on the search's tables:
//
//   timeout_turn T (> 0)     the move ends by T less a margin (a tenth of T,
//                            at least 20 ms): the answer must be out before
//                            T, with the time to read the position and write
//                            the answer;
//   timeout_turn 0           "play at once": the deadline is the start;
//   time_left L              with a limit per game (timeout_match not 0):
//                            a tenth of L, less the same margin, so that the
//                            game's clock never runs out however long it
//                            lasts;
//   max_memory M (> 0)       the tables take at most half of M (the rest is
//                            the program, the board and the pattern tables);
//
// and the smallest of these. No limit leaves no deadline: the level's
// counted work alone ends the search. Pure functions: any thread.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>

#include "tools/pbrain/engine_settings.h"

namespace Vornak::pbrain {

struct move_limits_t {
    using clock_t = std::chrono::steady_clock;
    std::optional<clock_t::time_point> deadline;
    // Bytes the search's tables may take; 0: the player's own default.
    std::size_t table_bytes = 0;
};

// The time the move may take from its start, or none.
std::optional<std::chrono::milliseconds> move_time(const engine_settings_t& settings);

move_limits_t move_limits(const engine_settings_t& settings, move_limits_t::clock_t::time_point start);

}  // namespace Vornak::pbrain

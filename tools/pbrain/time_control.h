// The time manager: what the manager's limits leave the strong player for
// one move.
//
// move_times() turns the INFO values into two times from the move's start:
//
//   hard   the search must end by then. With timeout_turn T (> 0): T less
//          a margin (turn_margin) that covers reading the position,
//          writing the answer and a machine whose cores are all busy;
//          T = 0 means "play at once": no time. With a limit per game
//          (timeout_match not 0): at most a fifth of time_left less its
//          margin, so that the game's clock never runs out however long
//          the game lasts. The smaller of both.
//   soft   with a limit per game, the time the move should take: an even
//          share of what is left over the moves still to come (about
//          twenty), which the search stretches on critical moves
//          (strong_search.h), never past `hard`. Without one there is
//          none: the search goes on until `hard`, as nothing is gained by
//          saving the turn's time.
//
// No time limit gives neither: the level's counted work alone ends the
// search. move_limits() adds the start, the memory and the way of
// searching: by the clock, unless the engine was asked for a level
// (engine_choice_t::counted), whose counted work the clock then only
// cuts short. The tables take at most half of max_memory (M > 0; the rest
// is the program, the board and the pattern tables), 16 MiB otherwise.
// Pure functions: any thread.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "player/strong/strong_search.h"
#include "tools/pbrain/engine_settings.h"

namespace Vornak::pbrain {

// What is kept back from a turn of T ms for reading, writing and a busy
// machine.
std::int64_t turn_margin(std::int64_t turn_ms) noexcept;

struct move_times_t {
    std::optional<std::chrono::milliseconds> hard;
    std::optional<std::chrono::milliseconds> soft;
};

move_times_t move_times(const engine_settings_t& settings);

struct move_limits_t {
    using clock_t = std::chrono::steady_clock;
    // Search until the clock says to stop, not for the level's work.
    bool by_clock = false;
    strong::search_clock_t clock;
    // Bytes the search's tables may take; 0: the player's own default.
    std::size_t table_bytes = 0;
};

move_limits_t move_limits(const engine_settings_t& settings, bool counted, move_limits_t::clock_t::time_point start);

}  // namespace Vornak::pbrain

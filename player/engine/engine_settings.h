// engine_settings_t: an engine as a side of a game, and the limits it plays
// under.
//
// `launch` is the program and its arguments (engine_process.h); `name` what
// messages and the game file call it (empty: its ABOUT name once it has
// answered, else its program's file name). The times are those the
// protocol's INFO lines tell the engine: timeout_turn (`turn_time`, more
// than 0; 0 would mean "play at once"), timeout_match (`match_time`, 0: no
// limit for the game, then time_left before every move), max_memory (0: no
// limit), game_type (0 against a person, 1 against an engine) and, when not
// empty, folder (where it may keep files). The rule is always 0: five or
// more in a row wins.
//
// A move may take its time (the turn time, or what is left of the game
// when less) and `tolerance` more before it is lost on time: 3 seconds by
// default, as c-gomoku-cli (the match runner the strength kit uses) allows
// by default, since an engine aims at its limit and a busy machine or the
// pipes may add to it. `start_timeout` bounds START (engines that load
// large tables take seconds), `end_grace` how long an engine may take to
// exit after END before its process is killed. Plain values; any thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "player/engine/engine_process.h"

namespace Vornak::engine {

struct engine_settings_t {
    launch_t launch;
    std::string name;
    std::chrono::milliseconds turn_time{5000};
    std::chrono::milliseconds match_time{0};
    std::chrono::milliseconds tolerance{3000};
    std::chrono::milliseconds start_timeout{15000};
    std::chrono::milliseconds end_grace{100};
    // 350 MiB, as tournaments give.
    std::uint64_t max_memory = std::uint64_t{350} << 20;
    int game_type = 1;
    std::string folder;
};

}  // namespace Vornak::engine

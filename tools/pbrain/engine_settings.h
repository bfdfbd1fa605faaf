// engine_settings_t: what the manager told the engine with INFO.
//
// Values are kept as sent (milliseconds, bytes, bit sets); an empty value
// was never sent. The strong player keeps to the time and memory limits
// (time_control.h); the classic player takes far less than managers allow
// on the usual boards, with memory at a few megabytes, and does not look
// at them. `folder` is where "backtree.bin" may be read from (see
// tree_source.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Vornak::pbrain {

struct engine_settings_t {
    std::optional<std::int64_t> timeout_turn;   // per move, 0: play at once
    std::optional<std::int64_t> timeout_match;  // per game, 0: no limit
    std::optional<std::int64_t> time_left;      // in the game
    std::optional<std::int64_t> max_memory;     // bytes, 0: no limit
    std::optional<std::int64_t> game_type;      // 0 person, 1 engine, 2 tournament, 3 network tournament
    std::optional<std::int64_t> rule;           // bits: 1 exact five, 2 continuous, 4 renju, 8 caro
    std::string folder;
};

// The rule bits whose games the engine does not play as asked.
inline constexpr std::int64_t rule_exact_five = 1;
inline constexpr std::int64_t rule_continuous = 2;
inline constexpr std::int64_t rule_renju = 4;
inline constexpr std::int64_t rule_caro = 8;

}  // namespace Vornak::pbrain

// engine_settings_t: what the manager told the engine with INFO.
//
// Values are kept as sent (milliseconds, bytes, bit sets), up to the
// largest each field keeps: a larger one (a manager's own largest number,
// say) is kept as that largest, a more negative one as its negative; an
// empty value was never sent. The strong player keeps to the time and memory limits
// (time_control.h); the classic player takes far less than managers allow
// on the usual boards, with memory at a few megabytes, and does not look
// at them. `folder` is where "backtree.bin" may be read from (see
// tree_source.h).
#pragma once

#include <cstdint>
#include <limits>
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

// The largest time a setting keeps, in milliseconds (some 146 years): a
// deadline that far from now still fits the clock's nanoseconds.
inline constexpr std::int64_t largest_milliseconds = std::numeric_limits<std::int64_t>::max() / 2'000'000;
// The largest number of bytes and bit set a setting keeps.
inline constexpr std::int64_t largest_setting = std::numeric_limits<std::int64_t>::max();

// The memory the engine needs whatever its limit: the program with its
// libraries, the board and the search's tables at their least, and for the
// classic player its pattern tree. Measured as the peak resident size of
// whole games on boards up to 100 x 100: about 5.4 MB for the strong
// player with its tables at their least, 6.6 MB for the classic player.
// A max_memory below it cannot be kept; the engine says so once and keeps
// its tables as small as they go.
inline constexpr std::int64_t least_strong_memory = std::int64_t{6} << 20;
inline constexpr std::int64_t least_classic_memory = std::int64_t{7} << 20;

// The rule bits whose games the engine does not play as asked.
inline constexpr std::int64_t rule_exact_five = 1;
inline constexpr std::int64_t rule_continuous = 2;
inline constexpr std::int64_t rule_renju = 4;
inline constexpr std::int64_t rule_caro = 8;

}  // namespace Vornak::pbrain

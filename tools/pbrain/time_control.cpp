#include "tools/pbrain/time_control.h"

#include <algorithm>

namespace Vornak::pbrain {

namespace {

using std::chrono::milliseconds;

// Moves a game's time is shared over: most games end sooner, and a move
// then has more of what is left.
constexpr std::int64_t moves_to_come = 20;
// The most of the game's time left one move may take.
constexpr std::int64_t left_share = 5;

std::int64_t at_least_zero(std::int64_t ms) noexcept { return std::max<std::int64_t>(ms, 0); }

}  // namespace

std::int64_t turn_margin(std::int64_t turn_ms) noexcept {
    // Fixed: the answer's way out through the pipe, and the time until a
    // busy machine runs the engine again; in proportion: the clock read
    // only now and then by the search, on a machine that may run it slower.
    return 20 + std::min<std::int64_t>(turn_ms / 10, 60);
}

move_times_t move_times(const engine_settings_t& settings) {
    std::optional<std::int64_t> hard;
    std::optional<std::int64_t> soft;
    const auto bound = [](std::optional<std::int64_t>& t, std::int64_t value) {
        t = t ? std::min(*t, value) : value;
    };
    if (settings.timeout_turn) {
        const std::int64_t turn = *settings.timeout_turn;
        bound(hard, turn > 0 ? at_least_zero(turn - turn_margin(turn)) : 0);
    }
    const bool match_limited = settings.timeout_match && *settings.timeout_match != 0;
    if (match_limited || (!settings.timeout_match && settings.time_left)) {
        // Before the first time_left, the whole game's time is left.
        const std::int64_t left =
            at_least_zero(settings.time_left ? *settings.time_left : settings.timeout_match.value_or(0));
        const std::int64_t usable = at_least_zero(left - turn_margin(left / left_share));
        bound(hard, usable / left_share);
        bound(soft, usable / moves_to_come);
    }
    move_times_t times;
    if (hard) times.hard = milliseconds(*hard);
    if (soft) times.soft = milliseconds(std::min(*soft, *hard));
    return times;
}

move_limits_t move_limits(const engine_settings_t& settings, bool counted, move_limits_t::clock_t::time_point start) {
    move_limits_t limits;
    const move_times_t times = move_times(settings);
    if (times.hard) {
        limits.clock.hard = start + *times.hard;
        limits.by_clock = !counted;
    }
    if (times.soft) limits.clock.soft = start + *times.soft;
    if (settings.max_memory && *settings.max_memory > 0) {
        limits.table_bytes = static_cast<std::size_t>(std::max<std::int64_t>(*settings.max_memory / 2, 1));
    }
    return limits;
}

}  // namespace Vornak::pbrain

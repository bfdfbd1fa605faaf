#include "tools/pbrain/time_control.h"

#include <algorithm>

namespace Vornak::pbrain {

namespace {

// What is left of `limit` once the margin for reading the position and
// writing the answer is taken off; never below nothing.
std::int64_t less_margin(std::int64_t limit) { return std::max<std::int64_t>(limit - std::max<std::int64_t>(limit / 10, 20), 0); }

}  // namespace

std::optional<std::chrono::milliseconds> move_time(const engine_settings_t& settings) {
    std::optional<std::int64_t> ms;
    const auto bound = [&ms](std::int64_t value) { ms = ms ? std::min(*ms, value) : value; };
    if (settings.timeout_turn) bound(*settings.timeout_turn > 0 ? less_margin(*settings.timeout_turn) : 0);
    if (settings.time_left && settings.timeout_match.value_or(1) != 0) {
        bound(less_margin(std::max<std::int64_t>(*settings.time_left, 0) / 10));
    }
    if (!ms) return std::nullopt;
    return std::chrono::milliseconds(*ms);
}

move_limits_t move_limits(const engine_settings_t& settings, move_limits_t::clock_t::time_point start) {
    move_limits_t limits;
    if (const std::optional<std::chrono::milliseconds> time = move_time(settings)) limits.deadline = start + *time;
    if (settings.max_memory && *settings.max_memory > 0) {
        limits.table_bytes = static_cast<std::size_t>(std::max<std::int64_t>(*settings.max_memory / 2, 1));
    }
    return limits;
}

}  // namespace Vornak::pbrain

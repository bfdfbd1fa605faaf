// The time manager: what a manager's INFO values leave the strong player
// for one move (tools/pbrain/time_control.h).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "tools/pbrain/time_control.h"

namespace Vornak::pbrain {
namespace {

using std::chrono::milliseconds;

// The hard and soft times from the move's start, the tables' bytes and
// whether the player searches by the clock.
TEST(TimeControl, LimitsFromTheManagersValues) {
    struct case_t {
        const char* name;
        std::optional<std::int64_t> turn, match, left, memory;
        std::optional<milliseconds> hard, soft;
        std::size_t table_bytes = 0;
    };
    const std::vector<case_t> cases = {
        {"no limits", {}, {}, {}, {}, std::nullopt, std::nullopt},
        // The turn less 20 ms and a tenth of it, at most 60 ms of that:
        // all of it is used, nothing saved.
        {"turn", 5000, {}, {}, {}, milliseconds(4920), std::nullopt},
        {"a short turn", 100, {}, {}, {}, milliseconds(70), std::nullopt},
        {"a turn within the margin", 20, {}, {}, {}, milliseconds(0), std::nullopt},
        {"play at once", 0, {}, {}, {}, milliseconds(0), std::nullopt},
        // A game's limit: a twentieth of what is left to aim at, a fifth at
        // most, both after the margin of that fifth; and within the turn.
        {"the game's time left", 5000, 180000, 30000, {}, milliseconds(4920), milliseconds(1496)},
        {"little time left", 5000, 180000, 3000, {}, milliseconds(584), milliseconds(146)},
        {"the game's time before time_left", {}, 60000, {}, {}, milliseconds(11984), milliseconds(2996)},
        {"time left without a game limit", 5000, 0, 300, {}, milliseconds(4920), std::nullopt},
        {"time left already gone", 5000, 180000, -40, {}, milliseconds(0), milliseconds(0)},
        {"time left alone", {}, {}, 100000, {}, milliseconds(19984), milliseconds(4996)},
        {"memory", {}, {}, {}, 64 << 20, std::nullopt, std::nullopt, 32 << 20},
        {"no memory limit", {}, {}, {}, 0, std::nullopt, std::nullopt, 0},
    };
    const auto start = move_limits_t::clock_t::now();
    for (const case_t& c : cases) {
        engine_settings_t s;
        s.timeout_turn = c.turn;
        s.timeout_match = c.match;
        s.time_left = c.left;
        s.max_memory = c.memory;
        const move_times_t times = move_times(s);
        EXPECT_EQ(times.hard, c.hard) << c.name;
        EXPECT_EQ(times.soft, c.soft) << c.name;
        for (const bool counted : {false, true}) {
            const move_limits_t limits = move_limits(s, counted, start);
            EXPECT_EQ(limits.clock.hard, c.hard ? std::optional(start + *c.hard) : std::nullopt) << c.name;
            EXPECT_EQ(limits.clock.soft, c.soft ? std::optional(start + *c.soft) : std::nullopt) << c.name;
            // A level asked for keeps its counted work; the clock only cuts it.
            EXPECT_EQ(limits.by_clock, c.hard.has_value() && !counted) << c.name;
            EXPECT_EQ(limits.table_bytes, c.table_bytes) << c.name;
        }
    }
}

}  // namespace
}  // namespace Vornak::pbrain

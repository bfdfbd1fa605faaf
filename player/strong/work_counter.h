// work_counter_t: the work a strong search may do, counted in stones placed.
//
// Every stone the search places (in the main search and in its threat
// searches alike) costs one unit; the level's budget is a number of units,
// so the same position and level cost the same work, and give the same
// move, on every machine. Two more things end a search early: a stop
// request (the window's Stop, or its closing) and, only where a tournament
// manager sets a time limit, a deadline on the steady clock. Both are
// looked at once every `poll_interval` units, so a search ends within a
// fraction of a millisecond of either (a few on a machine whose cores are
// all busy). Not thread-safe: one per search.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <stop_token>

namespace Vornak::strong {

class work_counter_t {
public:
    using clock_t = std::chrono::steady_clock;
    static constexpr std::uint64_t poll_interval = 256;

    void start(std::uint64_t budget, std::stop_token stop, std::optional<clock_t::time_point> deadline) noexcept;

    // Counts one unit; false once the search must end (and from then on).
    bool spend() noexcept {
        ++done;
        if (done > limit) ended = true;
        if (done % poll_interval == 0) poll();
        return !ended;
    }
    bool over() const noexcept { return ended; }
    // The search ended because it was stopped, not for lack of work or time.
    bool stopped() const noexcept { return stop_seen; }
    bool timed_out() const noexcept { return time_seen; }
    std::uint64_t spent() const noexcept { return done; }

private:
    void poll() noexcept;

    std::uint64_t done = 0;
    std::uint64_t limit = 0;
    bool ended = false;
    bool stop_seen = false;
    bool time_seen = false;
    std::stop_token stop_request;
    std::optional<clock_t::time_point> until;
};

}  // namespace Vornak::strong

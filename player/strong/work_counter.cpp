/*
 * Starts a search's work count and polls its stop token and deadline, latching either as an end
 * that lasts until the next start.
 */
#include "player/strong/work_counter.h"

#include <utility>

namespace Vornak::strong {

void work_counter_t::start(std::uint64_t budget, std::stop_token stop,
                           std::optional<clock_t::time_point> deadline) noexcept {
    done = 0;
    limit = budget;
    ended = false;
    stop_seen = false;
    time_seen = false;
    stop_request = std::move(stop);
    until = deadline;
    // Polled at once, so a stop or deadline already due refuses the first unit, not the 256th.
    poll();
}

void work_counter_t::poll() noexcept {
    if (stop_request.stop_requested()) {
        stop_seen = true;
        ended = true;
    }
    if (until && clock_t::now() >= *until) {
        time_seen = true;
        ended = true;
    }
}

}  // namespace Vornak::strong

// work_meter_t: the work a search does, and the budget it may not pass.
//
// Work is counted in units, not seconds, so that the same position gives
// the same move on every machine: a position evaluated is 1, a candidate
// listed 1, a template test what a test of its level costs
// (backwin_tests_t::fit_cost), a stone placed and taken back
// placement_cost. spend() throws spent_t once the pass's work is above its
// budget; add() counts without looking, for work whose pass is checked at
// the next spend(). total() is the work of every pass since reset(): the
// work signature sums it.
//
// One meter per search, used by its thread.
#pragma once

#include <cstdint>

namespace Vornak {

class work_meter_t {
public:
    // What a stone placed and taken back costs: it updates the lines and
    // answers round it, as much work as some dozens of template tests.
    static constexpr std::uint64_t placement_cost = 64;

    // Thrown by spend() past the pass's budget.
    struct spent_t {};

    void reset() noexcept { earlier = pass = 0; }
    void start_pass(std::uint64_t budget) noexcept {
        earlier += pass;
        limit = budget;
        pass = 0;
    }
    void add(std::uint64_t units) noexcept { pass += units; }
    void spend(std::uint64_t units) {
        add(units);
        if (pass > limit) throw spent_t{};
    }
    std::uint64_t total() const noexcept { return earlier + pass; }

private:
    std::uint64_t limit = 0;
    std::uint64_t pass = 0;
    // The work of the passes before this one.
    std::uint64_t earlier = 0;
};

}  // namespace Vornak

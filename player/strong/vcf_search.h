// vcf_search_t: wins by continuous fours ("victory by continuous fours").
//
// The attacker plays only fours, and the defender's every answer is forced:
// the one cell that completes the attacker's five. The attacker wins when
// it makes five, or two fives at once (a flex four or a double four). A
// defender's four, made by a forced answer, must be blocked at once, and
// the block must be a four itself for the attack to go on; a defender with
// two fives has won. This is the part of Allis's threat-space search that
// needs no guessing: every defender move is forced, so a win found is a
// proof on the board as it stands.
//
// Positions known to hold no win for the attacker within so many fours are
// remembered for the rest of the search (keyed by position and attacker),
// but only when they were searched to the end, not cut by the budget.
// Runs on the search's threat cache; every stone it places it takes back.
// Allocates only in attach(). Not thread-safe.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "model/step.h"
#include "player/strong/move_list.h"
#include "player/strong/threat_cache.h"
#include "player/strong/work_counter.h"

namespace Vornak::strong {

class vcf_search_t {
public:
    // The longest win looked for, in attacker moves.
    static constexpr int max_fours = 24;
    // Stones one search may stack on the position it starts from.
    static constexpr int max_plies = 2 * max_fours + 2;

    void attach(threat_cache_t& cache, work_counter_t& work);
    // Forgets what earlier searches remembered (the board layout changed).
    void new_search() noexcept;

    // True when `attacker`, to move, forces five by fours within `fours`
    // own moves (at most max_fours) and `budget` units of work.
    bool find(Step attacker, int fours, std::uint64_t budget);
    // The win last found: the attacker's and the defender's moves in
    // turn, the attacker's first, the five last (cell indices).
    std::span<const int> line() const noexcept { return std::span<const int>(found.data(), found_size); }

private:
    bool attack(int fours_left);
    bool play_four(int index, int fours_left);
    bool spend() noexcept;
    // The cell completing `side`'s five on a line through `index`, or -1.
    int five_on_lines(int index, Step side) const noexcept;
    void win_with(int last) noexcept;

    struct memo_t {
        std::uint64_t key = 0;
        std::uint16_t generation = 0;
        std::uint8_t fours = 0;
    };
    bool known_lost(std::uint64_t key, int fours) const noexcept;
    void remember_lost(std::uint64_t key, int fours) noexcept;

    threat_cache_t* cache = nullptr;
    work_counter_t* work = nullptr;
    Step attacker = krestik;
    std::uint64_t budget_left = 0;
    bool cut = false;
    std::array<move_list_t, max_fours + 1> lists{};
    std::array<int, max_plies + 1> current{};
    int current_size = 0;
    std::array<int, max_plies + 1> found{};
    std::size_t found_size = 0;
    std::vector<memo_t> memo;
    std::uint16_t generation = 0;
};

}  // namespace Vornak::strong

// vct_search_t: wins by continuous threats, fours and flex threes
// ("victory by continuous threats"), after Allis, van den Herik and
// Huntjens, "Go-Moku and threat-space search" (1993).
//
// The attacker plays only threats: a four, which the defender must block
// on its one cell, or a move that makes a flex three (a cell where one
// more stone makes a flex four), which the defender must meet at once. A
// flex three is met only by a stone on a line through one of the
// attacker's flex-four cells, within the four cells either side of it
// along that line, or by a four of the defender's own (which the attacker
// must block): a stone anywhere else leaves the flex four to be made, and
// nothing stops it then. So the defender's replies tried are all of those;
// the attacker wins only when every one of them loses, and a win found is a
// proof on the board as it stands, as for fours alone (vcf_search.h).
// Between threats, a win by fours is looked for first.
//
// `threes` bounds the attacker's flex threes along any line of play (its
// fours cost nothing, as a four's answer is forced); the work is bounded
// by a budget. Positions found won or lost within so many threes are
// remembered for the rest of the search, lost ones only when searched to
// the end. Runs on the search's threat cache; every stone it places it
// takes back. Allocates only in attach(). Not thread-safe.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/step.h"
#include "player/strong/move_list.h"
#include "player/strong/threat_cache.h"
#include "player/strong/vcf_search.h"
#include "player/strong/work_counter.h"

namespace Vornak::strong {

class vct_search_t {
public:
    // The most flex threes looked for along a line of play.
    static constexpr int max_threes = 8;
    // Stones one search may stack on the position it starts from.
    static constexpr int max_plies = 48;

    void attach(threat_cache_t& cache, work_counter_t& work, vcf_search_t& fours);
    // Forgets what earlier searches remembered (the board layout changed).
    void new_search() noexcept;

    // True when `attacker`, to move, forces five by continuous threats with
    // at most `threes` flex threes on any line and within `budget` units
    // of work.
    bool find(Step attacker, int threes, std::uint64_t budget);
    // The attacker's first move of the win last found.
    int first_move() const noexcept { return first; }
    // Stones of the longest line of the win last found, both sides'.
    int plies() const noexcept { return longest; }

private:
    bool attack(int threes);
    bool defend(int threes);
    bool spend() noexcept;
    void place(int index, Step side) noexcept;
    void take_back() noexcept;
    // The defender's replies to the attacker's flex threes, or false when
    // there are more than room for.
    bool defences(std::array<int, 128>& out, int& count) const noexcept;

    struct memo_t {
        std::uint64_t key = 0;
        std::uint16_t generation = 0;
        // Won within `won` threes (255: never seen won), lost within `lost`.
        std::uint8_t won = 255;
        std::uint8_t lost = 0;
        bool lost_known = false;
    };
    memo_t& memo_of(std::uint64_t key) noexcept;

    threat_cache_t* cache = nullptr;
    work_counter_t* work = nullptr;
    vcf_search_t* vcf = nullptr;
    Step attacker = krestik;
    std::uint64_t budget_left = 0;
    bool cut = false;
    int plies_now = 0;
    int longest = 0;
    int first = -1;
    std::array<move_list_t, max_plies / 2 + 2> lists{};
    std::vector<memo_t> memo;
    std::uint16_t generation = 0;
};

}  // namespace Vornak::strong

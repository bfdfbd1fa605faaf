/*
 * Looks for a forced win depth first on the shared threat cache: attack() judges a position with
 * the attacker to move, play_four() places a four and its forced answer, and the two call each
 * other until a win, a dead end or the budget ends the line. After attach() and new_search(),
 * find() may run many times, its calls sharing the lost positions remembered so far. A false from
 * find() can also mean that the budget ran out.
 */
#include "player/strong/vcf_search.h"

#include <algorithm>
#include <cassert>

#include "player/board/line_code.h"
#include "player/strong/zobrist.h"

namespace Vornak::strong {

namespace {

// 32 768 remembered positions: far more than a search's threat searches
// visit, in half a megabyte.
constexpr std::size_t memo_size = std::size_t{1} << 15;

// Keeps the attacker's positions apart from the defender's.
std::uint64_t attacker_key(Step side) noexcept { return side == krestik ? side_key : ~side_key; }

}  // namespace

void vcf_search_t::attach(threat_cache_t& on, work_counter_t& counter) {
    cache = &on;
    work = &counter;
    if (memo.size() != memo_size) memo.assign(memo_size, memo_t{});
}

void vcf_search_t::new_search() noexcept {
    if (++generation == 0) {
        std::fill(memo.begin(), memo.end(), memo_t{});
        generation = 1;
    }
}

bool vcf_search_t::find(Step side, int fours, std::uint64_t budget) {
    attacker = side;
    budget_left = budget;
    cut = false;
    current_size = 0;
    found_size = 0;
    return attack(std::min(fours, max_fours));
}

// The search's own budget is tested first, so once it is used up the shared counter is not
// charged. A four costs one unit and its forced answer another.
bool vcf_search_t::spend() noexcept {
    if (budget_left == 0 || !work->spend()) {
        cut = true;
        return false;
    }
    --budget_left;
    return true;
}

// A loss within more fours covers fewer: an entry for 6 answers a question about 4, but not one
// about 8.
bool vcf_search_t::known_lost(std::uint64_t key, int fours) const noexcept {
    const memo_t& m = memo[static_cast<std::size_t>(key) & (memo_size - 1)];
    return m.generation == generation && m.key == key && m.fours >= fours;
}

void vcf_search_t::remember_lost(std::uint64_t key, int fours) noexcept {
    memo[static_cast<std::size_t>(key) & (memo_size - 1)] =
        memo_t{key, generation, static_cast<std::uint8_t>(fours)};
}

int vcf_search_t::five_on_lines(int index, Step side) const noexcept {
    for (int d = 0; d < 4; ++d) {
        const int s = cache->step(d);
        for (int k = -line_code::radius; k <= line_code::radius; ++k) {
            const int c = index + k * s;
            if (k != 0 && cache->open(c) && cache->threat(c, side) == threat_t::five) return c;
        }
    }
    return -1;
}

// Copies the moves because current shrinks again as play_four() unwinds. With a and b played and c
// passed in, the line becomes a, b, c.
void vcf_search_t::win_with(int last) noexcept {
    std::copy(current.begin(), current.begin() + current_size, found.begin());
    found_size = static_cast<std::size_t>(current_size);
    if (last >= 0) found[found_size++] = last;
}

bool vcf_search_t::attack(int fours_left) {
    const Step defender = opposite(attacker);
    if (cache->count(attacker, threat_t::five) > 0) {
        win_with(cache->cell_of(attacker, threat_t::five));
        return true;
    }
    const int defender_fives = cache->count(defender, threat_t::five);
    if (defender_fives >= 2 || fours_left == 0) return false;
    if (defender_fives == 1) {
        // The defender's four must be blocked first; only a block that is
        // a four itself keeps the initiative.
        const int block = cache->cell_of(defender, threat_t::five);
        assert(block >= 0);
        if (block < 0 || cache->threat(block, attacker) < threat_t::four) return false;
        return play_four(block, fours_left);
    }
    // The checks for fives must come first: a defender's five would beat the flex four.
    if (cache->count(attacker, threat_t::flex_four) > 0) {
        win_with(cache->cell_of(attacker, threat_t::flex_four));
        return true;
    }
    const std::uint64_t key = cache->key() ^ attacker_key(attacker);
    if (known_lost(key, fours_left)) return false;

    // Each depth has its own list (24 fours left use list 0, 1 left uses list 23), because deeper
    // calls run while this one is still being walked.
    move_list_t& fours = lists[static_cast<std::size_t>(max_fours - fours_left)];
    fours.clear();
    for (const int c : cache->near_cells()) {
        if (!cache->open(c)) continue;
        const threat_t t = cache->threat(c, attacker);
        if (t < threat_t::four) continue;
        // A four that also makes a flex three wins at once unless the
        // forced answer is a four; try those first.
        const int bonus = t == threat_t::four_three ? 1 << 20 : 0;
        fours.add(c, bonus + cache->score(c, attacker) + cache->score(c, defender) / 2);
    }
    // Clearing the flag makes it speak for this position's moves alone; merging it back below
    // keeps the callers from remembering a loss that was not searched to the end.
    const bool cut_before = cut;
    cut = false;
    for (const move_t& m : fours) {
        if (play_four(m.index, fours_left)) return true;
        if (cut) break;
    }
    if (!cut) remember_lost(key, fours_left);
    cut = cut || cut_before;
    return false;
}

// Stones come off in reverse order whether or not the four wins, so the cache is left as it was
// found. With 1 four left at most 46 stones are stacked, so two more stay within the 50 of
// max_plies.
bool vcf_search_t::play_four(int index, int fours_left) {
    if (current_size + 2 > max_plies || !spend()) return false;
    const Step defender = opposite(attacker);
    cache->place(index, attacker);
    current[static_cast<std::size_t>(current_size++)] = index;
    bool win = false;
    const int fives = cache->count(attacker, threat_t::five);
    if (fives >= 2) {
        // Two cells complete a five; the defender has none of its own.
        win_with(cache->cell_of(attacker, threat_t::five));
        win = true;
    } else if (fives == 1 && spend()) {
        // The four's five lies on its lines: the attacker had none before.
        const int answer = five_on_lines(index, attacker);
        if (answer >= 0) {
            cache->place(answer, defender);
            current[static_cast<std::size_t>(current_size++)] = answer;
            win = attack(fours_left - 1);
            --current_size;
            cache->take_back();
        }
    }
    --current_size;
    cache->take_back();
    return win;
}

}  // namespace Vornak::strong

/*
 * Looks for a forced win by alternating attack, which needs one threat that wins, with defend,
 * which needs every listed reply to lose. Both work on one shared threat cache, and each stone
 * placed is taken back before the routine that placed it returns. A false answer may also mean
 * that the work ran out; cut marks that case and keeps attack from recording a loss. attach must
 * come before find, since it sizes the memo and sets the pointers used throughout.
 */
#include "player/strong/vct_search.h"

#include <algorithm>
#include <cassert>

#include "player/board/line_code.h"
#include "player/strong/zobrist.h"

namespace Vornak::strong {

namespace {

// 16 384 remembered positions, in 256 KiB.
constexpr std::size_t memo_size = std::size_t{1} << 14;

// Fours looked for between threats: a win by fours is short or not there.
constexpr int fours_between = 8;
// Work for each of those looks, at most.
constexpr std::uint64_t fours_work = 200;

// Keeps the attacker's positions apart from the defender's, and from the
// threat search by fours alone.
std::uint64_t attacker_key(Step side) noexcept {
    return mix64(side == krestik ? side_key + 1 : side_key + 2);
}

// Order of the attacker's threats: those that make two threats at once
// first, then fours, then the rest by what the cell makes.
int threat_order(threat_t t, int score) noexcept {
    // The bonuses keep the classes apart while score stays below 1 << 20: a four scoring 500 gets
    // 2 097 652, still ahead of a default move scoring 1 000 000.
    switch (t) {
        case threat_t::four_three: return (4 << 20) + score;
        case threat_t::double_three: return (3 << 20) + score;
        case threat_t::four: return (2 << 20) + score;
        default: return score;
    }
}

}  // namespace

void vct_search_t::attach(threat_cache_t& on, work_counter_t& counter, vcf_search_t& fours) {
    cache = &on;
    work = &counter;
    vcf = &fours;
    if (memo.size() != memo_size) memo.assign(memo_size, memo_t{});
}

void vct_search_t::new_search() noexcept {
    // The 16-bit counter wraps to 0 in the end. The table is cleared then, as an entry stamped 1
    // long ago would otherwise pass for a current one.
    if (++generation == 0) {
        std::fill(memo.begin(), memo.end(), memo_t{});
        generation = 1;
    }
}

vct_search_t::memo_t& vct_search_t::memo_of(std::uint64_t key) noexcept {
    // The low 14 bits pick the slot, so keys 5 and 16 389 share slot 5 and the later one evicts
    // the earlier. A reference from here may hold another position once memo_of runs again.
    memo_t& m = memo[static_cast<std::size_t>(key) & (memo_size - 1)];
    if (m.generation != generation || m.key != key) m = memo_t{key, generation};
    return m;
}

bool vct_search_t::spend() noexcept {
    // The search's own budget is tested first, so once it is used up nothing more is charged to
    // the shared counter.
    if (budget_left == 0 || !work->spend()) {
        cut = true;
        return false;
    }
    --budget_left;
    return true;
}

void vct_search_t::place(int index, Step side) noexcept {
    cache->place(index, side);
    ++plies_now;
}

void vct_search_t::take_back() noexcept {
    cache->take_back();
    --plies_now;
}

// Resets everything but the memo, so a later call in the same generation can build on positions
// already settled.
bool vct_search_t::find(Step side, int threes, std::uint64_t budget) {
    attacker = side;
    budget_left = budget;
    cut = false;
    plies_now = 0;
    longest = 0;
    first = -1;
    return attack(std::min(threes, max_threes));
}

bool vct_search_t::attack(int threes) {
    const Step defender = opposite(attacker);
    if (cache->count(attacker, threat_t::five) > 0) {
        longest = std::max(longest, plies_now + 1);
        if (plies_now == 0) first = cache->cell_of(attacker, threat_t::five);
        return true;
    }
    const int defender_fives = cache->count(defender, threat_t::five);
    // Two five cells cannot both be blocked. The depth test keeps room for a threat and its
    // answer: 46 stones pass, 48 do not.
    if (defender_fives >= 2 || plies_now + 2 > max_plies) return false;
    if (defender_fives == 1) {
        // The defender's four must be blocked; its threat answered, the
        // defender is to move again against whatever threats stand.
        const int block = cache->cell_of(defender, threat_t::five);
        assert(block >= 0);
        if (block < 0 || !spend()) return false;
        place(block, attacker);
        // Blocking costs no three, so the allowance passes on unchanged.
        const bool won = defend(threes);
        take_back();
        if (won && plies_now == 0) first = block;
        return won;
    }
    // The defender has no five cell here, so it cannot win first: flex four, any reply and the
    // five make three more stones.
    if (cache->count(attacker, threat_t::flex_four) > 0) {
        longest = std::max(longest, plies_now + 3);
        if (plies_now == 0) first = cache->cell_of(attacker, threat_t::flex_four);
        return true;
    }
    if (cache->count_from(attacker, threat_t::four) > 0) {
        const std::uint64_t before = work->spent();
        const bool won = vcf->find(attacker, fours_between, std::min(budget_left, fours_work));
        // Capped because the budget is unsigned: with 3 left and 5 spent it drops to 0 instead of
        // wrapping round.
        budget_left -= std::min(budget_left, work->spent() - before);
        if (won) {
            longest = std::max(longest, plies_now + static_cast<int>(vcf->line().size()));
            if (plies_now == 0) first = vcf->line()[0];
            return true;
        }
        if (work->over()) {
            cut = true;
            return false;
        }
    }
    if (threes == 0) return false;

    const std::uint64_t key = cache->key() ^ attacker_key(attacker);
    {
        // A win within 2 threes also holds for 3, and a loss with 3 allowed also holds for 2. At
        // the root a remembered win is not used, because the memo keeps no move to put in first.
        const memo_t& m = memo_of(key);
        if (m.won <= threes && plies_now > 0) return true;
        if (m.lost_known && m.lost >= threes) return false;
    }
    // attack runs at even depths only, so halving the depth gives each level its own list; a
    // shared one would be cleared by the recursion while still being walked.
    move_list_t& moves = lists[static_cast<std::size_t>(std::min(plies_now / 2, max_plies / 2 + 1))];
    moves.clear();
    for (const int c : cache->near_cells()) {
        if (!cache->open(c)) continue;
        const threat_t t = cache->threat(c, attacker);
        if (t < threat_t::flex_three) continue;
        moves.add(c, threat_order(t, cache->score(c, attacker) + cache->score(c, defender) / 2));
    }
    // Cleared so that the recording below judges this subtree alone; the earlier value is merged
    // back at the end.
    const bool cut_before = cut;
    cut = false;
    bool won = false;
    for (const move_t& m : moves) {
        if (!spend()) break;
        // Read before the stone goes down, while the cell is still open. A four keeps the
        // allowance, other threats use one: with threes at 1, a flex three leaves 0 for the rest
        // of the line.
        const bool is_four = cache->threat(m.index, attacker) >= threat_t::four;
        place(m.index, attacker);
        won = defend(is_four ? threes : threes - 1);
        take_back();
        if (won) {
            if (plies_now == 0) first = m.index;
            break;
        }
        if (cut) break;
    }
    // Fetched afresh, since positions met in the recursion may have taken this slot.
    memo_t& m = memo_of(key);
    if (won) {
        m.won = static_cast<std::uint8_t>(std::min<int>(m.won, threes));
    } else if (!cut) {
        // Reached only without a cut: moves left untried prove nothing. The widest allowance that
        // failed is kept.
        m.lost = static_cast<std::uint8_t>(std::max<int>(m.lost_known ? m.lost : 0, threes));
        m.lost_known = true;
    }
    cut = cut || cut_before;
    return won;
}

bool vct_search_t::defend(int threes) {
    const Step defender = opposite(attacker);
    // The defender is to move and completes its five before any threat counts.
    if (cache->count(defender, threat_t::five) > 0) return false;
    const int attacker_fives = cache->count(attacker, threat_t::five);
    // One block leaves the other cell open, so the block and the five add two stones.
    if (attacker_fives >= 2) {
        longest = std::max(longest, plies_now + 2);
        return true;
    }
    if (attacker_fives == 1) {
        const int block = cache->cell_of(attacker, threat_t::five);
        assert(block >= 0);
        if (block < 0 || !spend()) return false;
        place(block, defender);
        const bool won = attack(threes);
        take_back();
        return won;
    }
    // No flex four to be made: the attacker's last move threatened nothing
    // the defender must meet.
    if (cache->count(attacker, threat_t::flex_four) == 0) return false;
    std::array<int, 128> replies{};
    int count = 0;
    // More replies than the array holds means some would go untried, so no win is claimed.
    if (!defences(replies, count)) return false;
    for (int i = 0; i < count; ++i) {
        // A reply that could not be searched counts as a refutation, which keeps a win from being
        // reported without proof.
        if (!spend()) return false;
        place(replies[static_cast<std::size_t>(i)], defender);
        const bool won = attack(threes);
        take_back();
        if (!won) return false;
    }
    return true;
}

bool vct_search_t::defences(std::array<int, 128>& out, int& count) const noexcept {
    const Step defender = opposite(attacker);
    count = 0;
    const auto add = [&](int c) {
        // Duplicates are looked for before the room is checked, so a full list still accepts a
        // cell it already has.
        for (int i = 0; i < count; ++i) {
            if (out[static_cast<std::size_t>(i)] == c) return true;
        }
        if (count == static_cast<int>(out.size())) return false;
        out[static_cast<std::size_t>(count++)] = c;
        return true;
    };
    // The defender's own fours first: they are answered at once and most
    // often turn the attack.
    for (const int c : cache->near_cells()) {
        if (cache->open(c) && cache->threat(c, defender) >= threat_t::four && !add(c)) return false;
    }
    for (const int c : cache->near_cells()) {
        if (!cache->open(c) || cache->threat(c, attacker) < threat_t::flex_four) continue;
        if (!add(c)) return false;
        for (int d = 0; d < 4; ++d) {
            // Only the directions that make the four matter; a cell along another line through c
            // would not disturb it.
            if (cache->pattern(c, attacker, d) < line_pattern_t::four) continue;
            const int s = cache->step(d);
            for (int k = -line_code::radius; k <= line_code::radius; ++k) {
                const int q = c + k * s;
                if (k != 0 && cache->open(q) && !add(q)) return false;
            }
        }
    }
    return true;
}

}  // namespace Vornak::strong

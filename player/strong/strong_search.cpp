#include "player/strong/strong_search.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <span>

#include "player/board/line_code.h"

namespace Vornak::strong {

namespace {

constexpr int infinite = win_score + 1;
// Positional scores stay well inside the range of wins and losses.
constexpr int eval_limit = 20000;

constexpr int mate_in(std::size_t plies) noexcept { return win_score - static_cast<int>(plies); }

// Wins are stored relative to the node, so that they read right at
// whatever distance from the root the position comes up again.
int to_table(int score, std::size_t ply) noexcept {
    if (score > win_threshold) return score + static_cast<int>(ply);
    if (score < -win_threshold) return score - static_cast<int>(ply);
    return score;
}

int from_table(int score, std::size_t ply) noexcept {
    if (score > win_threshold) return score - static_cast<int>(ply);
    if (score < -win_threshold) return score + static_cast<int>(ply);
    return score;
}

// Order values of the moves the table and the killers name: before any
// other, whatever the threats.
constexpr int table_move_bonus = 1 << 28;
constexpr int killer_bonus = 1 << 20;
// Own threats come before the cells that only meet the opponent's.
constexpr int own_threat_bonus = 1 << 24;
// A fall of the best move's score from one pass to the next that makes the
// move critical to a search by the clock: about an open two's worth.
constexpr int critical_fall = 40;

}  // namespace

std::size_t strong_search_t::memory_bytes() const noexcept {
    // Board: content and four codes per cell, and nolik's view of the
    // codes when cells are blocked; cache: one record per cell.
    const std::size_t per_cell = 1 + 8 + (board.has_blocked() ? 8 : 0) + 8;
    return board.size() * per_cell + table.bytes() +
           lists.capacity() * sizeof(move_list_t) + (std::size_t{1} << 15) * 16;
}

void strong_search_t::load(const field_t& position, const rectT<int>& playable) {
    // On the open grid, stones far apart leave long stretches of empty
    // lines between them: the board squeezes them (axis_map.h).
    squeezed = false;
    if (playable == coded_board_t::whole_grid && !position.steps.empty()) {
        constexpr int band = reach + line_code::radius + 1;
        constexpr int gap = 2 * line_code::radius + 2;
        // Room by the block of 64, so that a stone more needs none.
        const std::size_t room = (position.steps.size() + 63) / 64 * 64;
        coordinates.reserve(room);
        squeezed_stones.reserve(room);
        coordinates.clear();
        for (const step_t& s : position.steps) coordinates.push_back(s.x);
        columns.build(coordinates, band, gap);
        coordinates.clear();
        for (const step_t& s : position.steps) coordinates.push_back(s.y);
        rows.build(coordinates, band, gap);
        squeezed = !columns.identity() || !rows.identity();
    }
    const std::vector<step_t>* stones = &position.steps;
    rectT<int> box = position.bounds;
    if (squeezed) {
        squeezed_stones.clear();
        box = rectT<int>();
        for (const step_t& s : position.steps) {
            const step_t at{static_cast<int>(columns.squeezed(s.x)), static_cast<int>(rows.squeezed(s.y)), s.side};
            squeezed_stones.push_back(at);
            box.extend(point_t{at.x, at.y});
        }
        stones = &squeezed_stones;
    }
    // Room for moves on each side of the box: up to the board's edge, and
    // never beyond `reach`.
    const auto room = [](std::int64_t distance) {
        return static_cast<int>(std::clamp<std::int64_t>(distance, 0, reach));
    };
    const int left = room(std::int64_t{box.x1} - playable.x1);
    const int right = room(std::int64_t{playable.x2} - box.x2);
    const int up = room(std::int64_t{box.y1} - playable.y1);
    const int down = room(std::int64_t{playable.y2} - box.y2);
    // The line codes of a cell reach `radius` further, where the cells
    // beyond a fixed board's edge read as blocked.
    const int margin = std::max({left, right, up, down}) + line_code::radius;
    // Room for the stones by the block, so that the next move's position,
    // a stone or two more, finds it already there.
    const std::size_t count = stones->size();
    const std::size_t room_for = (count + max_ply + 2 + 63) / 64 * 64;
    board.load(*stones, box, margin, room_for - count, playable);
    const rectT<int> area(box.x1 - left, box.y1 - up, box.x2 + right, box.y2 + down);
    cache.set_weights(limits.weights != nullptr ? *limits.weights : tuned_weights);
    if (squeezed) {
        // Stones go only where the line codes read as on the real board.
        cache.attach(board, area, room_for - count,
                     [this](point_t p) { return columns.near_stone(p.x, reach) && rows.near_stone(p.y, reach); });
    } else {
        cache.attach(board, area, room_for - count);
    }
}

const threat_cache_t& strong_search_t::load_position(const field_t& position, const rectT<int>& playable) {
    load(position, playable);
    return cache;
}

point_t strong_search_t::real_point(int index) const noexcept {
    const point_t p = board.point_of(index);
    if (!squeezed) return p;
    return point_t{static_cast<int>(columns.real(p.x)), static_cast<int>(rows.real(p.y))};
}

search_result_t strong_search_t::decided(int index, int score) {
    assert(index >= 0 && static_cast<std::size_t>(index) < board.size());
    search_result_t result;
    result.move = real_point(index);
    result.score = score;
    result.work = work.spent();
    return result;
}

void strong_search_t::prepare(const search_limits_t& given) {
    table.resize(std::min<std::uint64_t>(table_limit, 4 * given.work * sizeof(tt_entry_t)));
    vcf.attach(cache, work);
    vct.attach(cache, work, vcf);
    lists.resize(max_ply + 1);
    killers.resize(max_ply + 1);
}

bool strong_search_t::soft_time_up(bool critical) const {
    if (!time.soft) return false;
    const clock_t::time_point now = clock_t::now();
    clock_t::duration budget = *time.soft - started;
    if (critical) budget *= 3;
    if (time.hard) budget = std::min(budget, *time.hard - started);
    return (now - started) * 2 > budget;
}

search_result_t strong_search_t::run(const field_t& position, Step mover, const rectT<int>& playable,
                                     const search_limits_t& given, std::stop_token stop,
                                     const search_clock_t& clock) {
    started = clock_t::now();
    limits = given;
    time = clock;
    root_side = mover;
    work.start(limits.work, std::move(stop), clock.hard);
    if (position.steps.empty()) {
        // The game opens in the middle.
        search_result_t result;
        if (!playable.contains(0, 0)) {
            result.move = point_t{static_cast<int>((std::int64_t{playable.x1} + playable.x2) / 2),
                                  static_cast<int>((std::int64_t{playable.y1} + playable.y2) / 2)};
        }
        return result;
    }
    load(position, playable);
    prepare(limits);
    table.new_search();
    vcf.new_search();
    vct.new_search();
    std::fill(killers.begin(), killers.end(), std::array<int, 2>{-1, -1});

    const Step own = mover;
    const Step other = opposite(mover);
    // A count above 0 always has its cell among the near ones (every five
    // and four lies within two of a stone); best_cell() answers -1 only
    // if that failed, and the search then goes on.
    if (const int c = best_cell(own, threat_t::five); c >= 0) return decided(c, mate_in(1));
    if (const int c = best_cell(other, threat_t::five); c >= 0) {
        return decided(c, cache.count(other, threat_t::five) >= 2 ? -mate_in(2) : 0);
    }
    if (const int c = best_cell(own, threat_t::flex_four); c >= 0) return decided(c, mate_in(3));
    if (limits.root_vcf_work > 0 && cache.count_from(own, threat_t::four) > 0) {
        // The shortest win first: one four, then two, and so on.
        const std::uint64_t until = work.spent() + limits.root_vcf_work;
        for (int fours = 1; fours <= vcf_search_t::max_fours && work.spent() < until && !work.over(); ++fours) {
            if (vcf.find(own, fours, until - work.spent())) return decided(vcf.line()[0], mate_in(vcf.line().size()));
        }
    }
    if (limits.root_vct_work > 0 && !work.over()) {
        // The fewest threes first.
        const std::uint64_t until = work.spent() + limits.root_vct_work;
        for (int threes = 1; threes <= limits.vct_threes && work.spent() < until && !work.over(); ++threes) {
            if (vct.find(own, threes, until - work.spent()) && vct.first_move() >= 0) {
                return decided(vct.first_move(), mate_in(static_cast<std::size_t>(vct.plies())));
            }
        }
    }
    if (work.stopped()) {
        search_result_t result;
        result.stopped = true;
        return result;
    }

    move_list_t& moves = lists[0];
    generate(own, moves, -1, 0);
    // An opponent who wins by fours unless met: the moves after which it
    // still does are lost, proven so, and dropped; the cells of its win
    // are tried first. When every move loses, the search picks the one
    // that loses last.
    if (limits.defence_vcf_work > 0 && cache.count_from(other, threat_t::four) > 0 &&
        vcf.find(other, vcf_search_t::max_fours, limits.defence_vcf_work)) {
        move_list_t& holding = lists[1];
        holding.clear();
        const std::span<const int> line = vcf.line();
        const auto on_line = [&line](int c) { return std::find(line.begin(), line.end(), c) != line.end(); };
        const std::uint64_t per_move = std::max<std::uint64_t>(limits.defence_vcf_work / 8, 1);
        for (const move_t& m : moves) {
            if (work.over()) break;
            cache.place(m.index, own);
            const bool lost = vcf.find(other, vcf_search_t::max_fours, per_move);
            cache.take_back();
            if (!lost) holding.add(m.index, on_line(m.index) ? own_threat_bonus + m.value : m.value);
        }
        if (!holding.empty()) moves = holding;
    } else if (limits.defence_vct_work > 0 && cache.count_from(other, threat_t::flex_three) > 0 && !work.over() &&
               vct.find(other, limits.vct_threes, limits.defence_vct_work)) {
        // The same for a win by threats: the moves after which it still
        // stands are dropped, those that meet its first threat tried first.
        move_list_t& holding = lists[1];
        holding.clear();
        const int threat = vct.first_move();
        const std::uint64_t per_move = std::max<std::uint64_t>(limits.defence_vct_work / 8, 1);
        for (const move_t& m : moves) {
            if (work.over()) break;
            cache.place(m.index, own);
            const bool lost = vct.find(other, limits.vct_threes, per_move);
            cache.take_back();
            if (!lost) holding.add(m.index, m.index == threat ? own_threat_bonus + m.value : m.value);
        }
        if (!holding.empty()) moves = holding;
    }
    if (moves.empty()) {
        // No open cell near the stones: any open cell will do.
        for (std::size_t i = 0; i < board.size(); ++i) {
            if (cache.open(static_cast<int>(i))) return decided(static_cast<int>(i), 0);
        }
        // None at all: the board is full, and the answer means nothing.
        const step_t& last = position.steps.back();
        return squeezed ? decided(board.index(columns.squeezed(last.x), rows.squeezed(last.y)), 0)
                        : decided(board.index(last.x, last.y), 0);
    }
    if (moves.size() == 1) return decided(moves[0].index, 0);

    std::array<int, move_list_t::capacity> scores{};
    const bool threatened = cache.count_from(other, threat_t::double_three) > 0;
    int last_best = moves[0].index;
    int last_score = 0;
    int best = 0;
    // Until a pass has searched a move, nothing is known of the position.
    int best_score = 0;
    int finished_depth = 0;
    for (int depth = 1; depth <= limits.depth; ++depth) {
        int alpha = -infinite;
        int pass_best = -1;
        for (std::size_t i = 0; i < moves.size(); ++i) {
            if (!work.spend()) break;
            cache.place(moves[i].index, own);
            int v;
            if (i == 0) {
                v = -alpha_beta(depth - 1, -infinite, infinite, true);
            } else {
                v = -alpha_beta(depth - 1, -alpha - 1, -alpha, false);
                if (v > alpha && !work.over()) v = -alpha_beta(depth - 1, -infinite, -alpha, true);
            }
            cache.take_back();
            if (work.over()) break;
            scores[i] = v;
            if (v > alpha) {
                alpha = v;
                pass_best = static_cast<int>(i);
            }
        }
        if (work.stopped()) {
            search_result_t result;
            result.stopped = true;
            return result;
        }
        // A pass cut short still counts once its first move, the best of
        // the pass before, is searched: whatever beat it is better.
        if (pass_best >= 0) {
            best = pass_best;
            best_score = alpha;
        }
        if (work.over()) break;
        finished_depth = depth;
        // The next pass starts with the best move, the others by score;
        // equal scores keep their order (a sort in place: the list is short).
        for (std::size_t i = 1; i < moves.size(); ++i) {
            const move_t m = moves[i];
            const int s = scores[i];
            std::size_t j = i;
            for (; j > 0 && scores[j - 1] < s; --j) {
                moves[j] = moves[j - 1];
                scores[j] = scores[j - 1];
            }
            moves[j] = m;
            scores[j] = s;
        }
        best = 0;
        if (best_score > win_threshold || best_score < -win_threshold) break;
        // A move whose choice is not settled is worth more of the clock:
        // the best move changed, its score fell, or the opponent
        // threatens a win the move must meet.
        const bool critical =
            threatened || (finished_depth > 1 && (moves[0].index != last_best || best_score + critical_fall < last_score));
        last_best = moves[0].index;
        last_score = best_score;
        if (soft_time_up(critical)) break;
    }
    search_result_t result = decided(moves[static_cast<std::size_t>(best)].index, best_score);
    result.depth = finished_depth;
    return result;
}

int strong_search_t::alpha_beta(int depth, int alpha, int beta, bool pv) {
    assert(alpha < beta);
    const std::size_t ply = cache.plies();
    const Step own = side_at(ply);
    const Step other = opposite(own);
    if (cache.count(own, threat_t::five) > 0) return mate_in(ply + 1);
    const int fives = cache.count(other, threat_t::five);
    if (fives >= 2) return -mate_in(ply + 2);
    if (ply + 2 >= static_cast<std::size_t>(max_ply) - vcf_search_t::max_plies) return evaluate(own);
    if (fives == 1) {
        // The block is forced and costs no depth.
        const int block = cache.cell_of(other, threat_t::five);
        assert(block >= 0);
        if (block < 0) return evaluate(own);
        if (!work.spend()) return 0;
        cache.place(block, own);
        const int v = -alpha_beta(depth, -beta, -alpha, pv);
        cache.take_back();
        return v;
    }
    if (cache.count(own, threat_t::flex_four) > 0) return mate_in(ply + 3);
    if (depth <= 0) return leaf(own);

    // No score here can beat a five next move or lose faster than to one.
    alpha = std::max(alpha, -mate_in(ply + 2));
    beta = std::min(beta, mate_in(ply + 1));
    if (alpha >= beta) return alpha;

    const std::uint64_t key = cache.key();
    int table_move = -1;
    if (const tt_entry_t* e = table.probe(key)) {
        table_move = e->move;
        if (!pv && e->depth >= depth) {
            const int v = from_table(e->score, ply);
            if (e->bound == bound_t::exact || (e->bound == bound_t::lower && v >= beta) ||
                (e->bound == bound_t::upper && v <= alpha)) {
                return v;
            }
        }
    }
    move_list_t& moves = lists[ply];
    const int width = depth <= 2 && limits.leaf_width > 0 ? std::min(limits.width, limits.leaf_width) : limits.width;
    generate(own, moves, table_move, static_cast<std::size_t>(width));
    if (moves.empty()) return 0;
    const int alpha_before = alpha;
    int best = -infinite;
    int best_move = -1;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const int m = moves[i].index;
        const bool quiet = cache.threat(m, own) < threat_t::flex_three && cache.threat(m, other) < threat_t::flex_three;
        if (!work.spend()) return 0;
        cache.place(m, own);
        int v;
        if (i == 0) {
            v = -alpha_beta(depth - 1, -beta, -alpha, pv);
        } else {
            // Late quiet moves are looked at one move shallower first.
            const int reduction = depth >= 3 && i >= 3 && quiet ? 1 : 0;
            v = -alpha_beta(depth - 1 - reduction, -alpha - 1, -alpha, false);
            if (v > alpha && !work.over() && (reduction > 0 || (pv && v < beta))) {
                v = -alpha_beta(depth - 1, -beta, -alpha, pv);
            }
        }
        cache.take_back();
        if (work.over()) return 0;
        if (v > best) {
            best = v;
            best_move = m;
            if (v > alpha) {
                alpha = v;
                if (alpha >= beta) {
                    if (quiet && killers[ply][0] != m) {
                        killers[ply][1] = killers[ply][0];
                        killers[ply][0] = m;
                    }
                    break;
                }
            }
        }
    }
    const bound_t bound = best >= beta ? bound_t::lower : best > alpha_before ? bound_t::exact : bound_t::upper;
    table.store(key, best_move, to_table(best, ply), depth, bound);
    return best;
}

int strong_search_t::leaf(Step side) {
    // Inside the tree fours are moves like any other (and a forced block
    // costs no depth); only at a leaf is a win by fours looked for apart.
    if (limits.leaf_vcf_work > 0 && cache.count_from(side, threat_t::four) > 0 &&
        vcf.find(side, vcf_search_t::max_fours, limits.leaf_vcf_work)) {
        return mate_in(cache.plies() + vcf.line().size());
    }
    return evaluate(side);
}

int strong_search_t::evaluate(Step side) const noexcept {
    const std::int64_t v = cache.sum(relation_t::mover, side) - cache.sum(relation_t::waiting, opposite(side));
    return static_cast<int>(std::clamp<std::int64_t>(v, -eval_limit, eval_limit));
}

int strong_search_t::order_value(int index, Step side) const noexcept {
    return 3 * cache.score(index, side) + 2 * cache.score(index, opposite(side));
}

void strong_search_t::generate(Step side, move_list_t& moves, int tt_move, std::size_t width) {
    moves.clear();
    const Step other = opposite(side);
    const std::size_t ply = cache.plies();
    const std::array<int, 2> killer = killers[ply];
    const auto value = [&](int c, int base) {
        if (c == tt_move) return table_move_bonus + base;
        if (c == killer[0] || c == killer[1]) return killer_bonus + base;
        return base;
    };
    if (cache.count(other, threat_t::flex_four) > 0) {
        // The opponent wins in two: own fours, or a stone on its threat.
        for (const int c : cache.near_cells()) {
            if (cache.open(c) && cache.threat(c, side) >= threat_t::four) {
                moves.add(c, value(c, own_threat_bonus + order_value(c, side)));
            }
        }
        add_defences(side, [](threat_t t) { return t >= threat_t::flex_four; }, moves);
        return;
    }
    const bool threatened = limits.narrow_threats
                                ? cache.count(other, threat_t::double_three) + cache.count(other, threat_t::four_three) > 0
                                : cache.count_from(other, threat_t::double_three) > 0;
    if (threatened) {
        // The opponent wins in three: own threats that come first, or a
        // stone on its threat.
        for (const int c : cache.near_cells()) {
            if (cache.open(c) && cache.threat(c, side) >= threat_t::flex_three) {
                moves.add(c, value(c, own_threat_bonus + order_value(c, side)));
            }
        }
        if (limits.narrow_threats) {
            add_defences(side, [](threat_t t) { return t == threat_t::double_three || t == threat_t::four_three; },
                         moves);
        } else {
            add_defences(side, [](threat_t t) { return t >= threat_t::double_three; }, moves);
        }
        return;
    }
    if (width > 0) moves.keep_best(width);
    for (const int c : cache.near_cells()) {
        if (cache.open(c)) moves.add(c, value(c, order_value(c, side)));
    }
}

void strong_search_t::add_defences(Step side, bool (*threatens)(threat_t), move_list_t& moves) {
    const Step other = opposite(side);
    for (const int c : cache.near_cells()) {
        if (!cache.open(c) || !threatens(cache.threat(c, other))) continue;
        if (!moves.contains(c)) moves.add(c, order_value(c, side));
        for (int d = 0; d < 4; ++d) {
            if (cache.pattern(c, other, d) < line_pattern_t::flex_three) continue;
            const int s = cache.step(d);
            for (int k = -line_code::radius; k <= line_code::radius; ++k) {
                const int q = c + k * s;
                if (k != 0 && cache.open(q) && !moves.contains(q)) moves.add(q, order_value(q, side));
            }
        }
    }
}

int strong_search_t::best_cell(Step side, threat_t t) const noexcept {
    int best = -1;
    int best_value = std::numeric_limits<int>::min();
    for (const int c : cache.near_cells()) {
        if (!cache.open(c) || cache.threat(c, side) != t) continue;
        const int v = order_value(c, side);
        if (v > best_value) {
            best = c;
            best_value = v;
        }
    }
    return best;
}

}  // namespace Vornak::strong

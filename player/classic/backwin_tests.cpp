#include "player/classic/backwin_tests.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>
#include <utility>

#include "player/templates/node.h"
#include "player/templates/placement.h"

namespace Vornak {

namespace {

constexpr const int* pair_first = threat_tables_t::pair_first;
constexpr const int* pair_second = threat_tables_t::pair_second;
constexpr int digits = line_code::digits;

// The templates of a tree: the conditions on the path to every leaf that
// answers a number. False, with `out` incomplete, when a path is longer
// than any compilable template: such a level is walked, and a stored tree
// with long paths above many leaves cannot make the copies take memory
// quadratic in its size.
bool collect(const compare_tree::node_t& node, std::vector<step_t>& path,
             std::vector<std::vector<step_t>>& out) {
    const std::size_t mark = path.size();
    path.insert(path.end(), node.steps.begin(), node.steps.end());
    bool fits = path.size() <= backwin_tests_t::longest_template;
    if (fits && node.child.empty()) {
        if (node.template_number != -1) out.push_back(path);
    } else if (fits) {
        for (const compare_tree::node_ptr& c : node.child) {
            if (!(fits = collect(*c, path, out))) break;
        }
    }
    path.resize(mark);
    return fits;
}

// The conditions of a tree, every node's own: what a walk reads at most.
std::uint64_t condition_count(const compare_tree::node_t& node) {
    std::uint64_t n = 1 + node.steps.size();
    for (const compare_tree::node_ptr& c : node.child) n += condition_count(*c);
    return n;
}

// A template asks for one cell twice with different contents, or for a
// content no board cell holds: it never fits.
bool never_fits(const std::vector<step_t>& t) {
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i].side != empty && t[i].side != krestik && t[i].side != nolik) return true;
        if (i > 0 && t[i].x == t[i - 1].x && t[i].y == t[i - 1].y) return true;
    }
    return false;
}

}  // namespace

bool backwin_tests_t::same_roots(const compiled_t& c, const backtree_t& tree) noexcept {
    if (c.levels.size() != tree.level_count()) return false;
    for (std::size_t k = 0; k < c.levels.size(); ++k) {
        if (c.levels[k].root != tree.levels[k].tree.root) return false;
    }
    return true;
}

std::shared_ptr<const backwin_tests_t::compiled_t> backwin_tests_t::compile_all(const backtree_t& tree) {
    auto c = std::make_shared<compiled_t>();
    c->levels.resize(tree.level_count());
    bool all = true;
    for (std::size_t k = 0; k < c->levels.size(); ++k) {
        level_t& l = c->levels[k];
        l.root = tree.levels[k].tree.root;
        compile(l);
        all = all && l.compiled;
        c->asks_other = c->asks_other || l.asks_other;
    }
    if (all) {
        c->threats = std::make_unique<threat_tables_t>();
        for (const level_t& l : c->levels) add_threats(l, *c->threats);
    }
    return c;
}

void backwin_tests_t::sync(const backtree_t& tree) {
    if (compiled && same_roots(*compiled, tree)) return;
    // The last tree compiled in this process, shared by all searches; the
    // compiled form is read-only, the cache itself is locked.
    static std::mutex guard;
    static std::shared_ptr<const compiled_t> latest;
    const std::lock_guard<std::mutex> lock(guard);
    if (!latest || !same_roots(*latest, tree)) latest = compile_all(tree);
    compiled = latest;
    levels = compiled->levels.data();
    count = compiled->levels.size();
}

void backwin_tests_t::compile(level_t& l) {
    // A level without a root has no template: it compiles to tables that
    // never fit.
    std::vector<std::vector<step_t>> templates;
    std::vector<step_t> path;
    if (l.root) l.walk_cost = condition_count(*l.root);
    if (l.root && !collect(*l.root, path, templates)) return;
    std::vector<std::vector<std::array<int, 2>>> made;
    if (!sort_into_lines(l, templates, made)) return;
    group_by_shape(l, made);
    fill_tables(l);
    l.compiled = true;
    make_flags(l);
    if (!l.flagged) {
        // line_fits may try every paired condition and every wide part.
        for (const mask_t m : l.paired) l.table_cost += static_cast<std::uint64_t>(__builtin_popcountll(m));
        for (const auto& parts : l.wide) l.table_cost += parts.size();
    }
    if (l.flagged) {
        // The flags say all the search needs.
        for (auto& side : l.satisfied) {
            for (auto& table : side) std::vector<mask_t>().swap(table);
        }
    }
}

// Each template becomes its line conditions, one per direction it uses,
// numbered per direction (`made`: per template, its (direction, number)
// pairs). False when a template reaches off the lines or has no empty
// origin, or a direction has more conditions than a mask holds.
bool backwin_tests_t::sort_into_lines(level_t& l, std::vector<std::vector<step_t>>& templates,
                                      std::vector<std::vector<std::array<int, 2>>>& made) {
    std::array<std::map<line_t, int>, 4> numbers;
    for (std::vector<step_t>& t : templates) {
        std::sort(t.begin(), t.end());
        t.erase(std::unique(t.begin(), t.end()), t.end());
        if (never_fits(t)) continue;
        if (!std::binary_search(t.begin(), t.end(), step_t{0, 0, empty})) return false;
        std::array<line_t, 4> lines{};
        for (const step_t& s : t) {
            if (s.x == 0 && s.y == 0) continue;
            int d, digit;
            if (!line_code::place_of(s.x, s.y, d, digit)) return false;
            lines[d].care |= 3u << (2 * digit);
            lines[d].want |= static_cast<std::uint32_t>(s.side) << (2 * digit);
            l.asks_other = l.asks_other || s.side == nolik;
        }
        std::vector<std::array<int, 2>> parts;
        for (int d = 0; d < 4; ++d) {
            if (lines[d].care == 0) continue;
            auto [it, added] = numbers[d].try_emplace(lines[d], static_cast<int>(l.conditions[d].size()));
            if (added) l.conditions[d].push_back(lines[d]);
            if (l.conditions[d].size() > 64) return false;
            parts.push_back({d, it->second});
        }
        made.push_back(std::move(parts));
    }
    return true;
}

// Templates by the number of directions they use: none (the origin only),
// one, two (by direction pair), more.
void backwin_tests_t::group_by_shape(level_t& l, const std::vector<std::vector<std::array<int, 2>>>& made) {
    for (const auto& parts : made) {
        if (parts.empty()) {
            l.always = true;
        } else if (parts.size() == 1) {
            l.single[parts[0][0]] |= mask_t{1} << parts[0][1];
        } else if (parts.size() == 2) {
            const int p = threat_tables_t::pair_number(parts[0][0], parts[1][0]);
            l.paired[p] |= mask_t{1} << parts[0][1];
            l.partners[p][parts[0][1]] |= mask_t{1} << parts[1][1];
        } else {
            l.wide.push_back(parts);
        }
    }
}

// The tables: every code that satisfies a condition gets its bit. The
// condition fixes some digits; the others run through all contents.
// nolik reads the templates with 1 and 2 exchanged.
void backwin_tests_t::fill_tables(level_t& l) {
    for (int side = 0; side < 2; ++side) {
        for (int d = 0; d < 4; ++d) {
            std::vector<mask_t>& table = l.satisfied[side][d];
            table.assign(line_code::count, 0);
            for (std::size_t c = 0; c < l.conditions[d].size(); ++c) {
                const line_t& condition = l.conditions[d][c];
                int base = 0;
                int free_weights[digits];
                int free_count = 0;
                for (int digit = 0, weight = 1; digit < digits; ++digit, weight *= 3) {
                    if ((condition.care >> (2 * digit) & 3u) == 0) {
                        free_weights[free_count++] = weight;
                        continue;
                    }
                    int v = static_cast<int>(condition.want >> (2 * digit) & 3u);
                    if (side == 1 && v != 0) v = 3 - v;
                    base += v * weight;
                }
                int combinations = 1;
                for (int k = 0; k < free_count; ++k) combinations *= 3;
                for (int t = 0; t < combinations; ++t) {
                    int code = base;
                    for (int k = 0, rest = t; k < free_count; ++k, rest /= 3) {
                        code += rest % 3 * free_weights[k];
                    }
                    table[static_cast<std::size_t>(code)] |= mask_t{1} << c;
                }
            }
        }
    }
}

void backwin_tests_t::make_flags(level_t& l) {
    l.flagged = false;
    if (!l.wide.empty()) return;
    std::array<mask_t, 6> second{};
    l.pair_bits = 0;
    for (int p = 0; p < 6; ++p) {
        mask_t first = l.paired[p];
        if (first == 0) continue;
        second[p] = l.partners[p][static_cast<std::size_t>(__builtin_ctzll(first))];
        for (; first != 0; first &= first - 1) {
            if (l.partners[p][static_cast<std::size_t>(__builtin_ctzll(first))] != second[p]) return;
        }
        l.pair_bits = static_cast<std::uint16_t>(l.pair_bits | 1u << (1 + 2 * p));
    }
    for (int side = 0; side < 2; ++side) {
        for (int d = 0; d < 4; ++d) {
            const std::vector<mask_t>& satisfied = l.satisfied[side][d];
            std::vector<std::uint16_t>& table = l.flags[side][d];
            table.assign(satisfied.size(), 0);
            for (std::size_t code = 0; code < satisfied.size(); ++code) {
                const mask_t m = satisfied[code];
                unsigned f = (m & l.single[d]) != 0 ? 1u : 0u;
                for (int p = 0; p < 6; ++p) {
                    if (pair_first[p] == d && (m & l.paired[p]) != 0) f |= 1u << (1 + 2 * p);
                    if (pair_second[p] == d && (m & second[p]) != 0) f |= 1u << (2 + 2 * p);
                }
                table[code] = static_cast<std::uint16_t>(f);
            }
        }
    }
    l.flagged = true;
}

// The level's templates, widened to what threat_tables_t can hold: the
// second lines of a pair joined with all of its first lines, and a
// template of three or four lines by its first two.
void backwin_tests_t::add_threats(const level_t& l, threat_tables_t& threats) {
    if (l.always) threats.add_anywhere();
    auto each = [](mask_t set, auto&& f) {
        for (; set != 0; set &= set - 1) f(static_cast<std::size_t>(__builtin_ctzll(set)));
    };
    for (int d = 0; d < 4; ++d) {
        each(l.single[d], [&](std::size_t c) { threats.add_single(d, l.conditions[d][c]); });
    }
    for (int p = 0; p < 6; ++p) {
        mask_t seconds = 0;
        each(l.paired[p], [&](std::size_t c) {
            threats.add_first(p, l.conditions[pair_first[p]][c]);
            seconds |= l.partners[p][c];
        });
        each(seconds, [&](std::size_t c) { threats.add_second(p, l.conditions[pair_second[p]][c]); });
    }
    for (const auto& parts : l.wide) {
        const int p = threat_tables_t::pair_number(parts[0][0], parts[1][0]);
        threats.add_first(p, l.conditions[parts[0][0]][static_cast<std::size_t>(parts[0][1])]);
        threats.add_second(p, l.conditions[parts[1][0]][static_cast<std::size_t>(parts[1][1])]);
    }
}

bool backwin_tests_t::line_fits(const level_t& l, Step side, const search_board_t::codes_t& code) noexcept {
    if (l.always) return true;
    const auto& table = l.satisfied[side == nolik ? 1 : 0];
    const mask_t m[4] = {table[0][code[0]], table[1][code[1]], table[2][code[2]],
                         table[3][code[3]]};
    if (((m[0] & l.single[0]) | (m[1] & l.single[1]) | (m[2] & l.single[2]) |
         (m[3] & l.single[3])) != 0) {
        return true;
    }
    for (int p = 0; p < 6; ++p) {
        mask_t first = m[pair_first[p]] & l.paired[p];
        const mask_t second = m[pair_second[p]];
        while (first != 0) {
            if ((l.partners[p][static_cast<std::size_t>(__builtin_ctzll(first))] & second) != 0) return true;
            first &= first - 1;
        }
    }
    for (const auto& parts : l.wide) {
        bool all = true;
        for (const auto& part : parts) all = all && (m[part[0]] >> part[1] & 1) != 0;
        if (all) return true;
    }
    return false;
}

bool backwin_tests_t::tree_fits(const compare_tree::node_t* node, bool swap,
                                const search_board_t& board, point_t p) noexcept {
    if (node == nullptr) return false;
    // Cells outside the playable area fit no condition; uncovered ones are
    // empty.
    const auto read = [&board](int x, int y) {
        if (!board.playable(x, y)) return static_cast<Step>(search_board_t::blocked);
        return board.covers(x, y) ? static_cast<Step>(board.at(board.index(x, y))) : empty;
    };
    return node->match_with(read, placement_t::identity(p.x, p.y), swap) != -1;
}

}  // namespace Vornak

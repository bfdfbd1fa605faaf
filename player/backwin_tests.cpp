#include "player/backwin_tests.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

namespace Vornak {

namespace {

// Direction pairs d1 < d2 in the order of the pair numbers.
constexpr int pair_first[6] = {0, 0, 0, 1, 1, 2};
constexpr int pair_second[6] = {1, 2, 3, 2, 3, 3};

int pair_number(int d1, int d2) {
    for (int p = 0; p < 6; ++p) {
        if (pair_first[p] == d1 && pair_second[p] == d2) return p;
    }
    return -1;
}

// Direction and digit of a line code that hold the offset (dx, dy), or
// false when the offset is on none of the four lines within the radius.
bool line_digit(int dx, int dy, int& direction, int& digit) {
    int k;
    if (dy == 0) {
        direction = 0;
        k = dx;
    } else if (dx == 0) {
        direction = 1;
        k = dy;
    } else if (dx == dy) {
        direction = 2;
        k = dx;
    } else if (std::int64_t{dx} == -std::int64_t{dy}) {  // -dy overflows for the lowest int
        direction = 3;
        k = dx;
    } else {
        return false;
    }
    constexpr int r = search_board_t::radius;
    if (k < -r || k > r || k == 0) return false;
    digit = k < 0 ? k + r : k + r - 1;
    return true;
}

// The most conditions a compilable template has: the origin and every
// cell of the four lines within the radius.
constexpr std::size_t longest_template = 1 + 8 * search_board_t::radius;

// The templates of a tree: the conditions on the path to every leaf that
// answers a number. False, with `out` incomplete, when a path is longer
// than any compilable template: such a level is walked, and a stored tree
// with long paths above many leaves cannot make the copies take memory
// quadratic in its size.
bool collect(const compare_tree::node_t& node, std::vector<step_t>& path,
             std::vector<std::vector<step_t>>& out) {
    const std::size_t mark = path.size();
    path.insert(path.end(), node.steps.begin(), node.steps.end());
    bool fits = path.size() <= longest_template;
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

// A line condition: for each of the 2 * radius digits, 2 bits of `care`
// and the wanted content in the same 2 bits of `want`.
struct line_condition_t {
    std::uint32_t care = 0;
    std::uint32_t want = 0;
    auto operator<=>(const line_condition_t&) const = default;
};

}  // namespace

bool backwin_tests_t::same_roots(const compiled_t& c, const backtree_t& tree) noexcept {
    if (c.size() != tree.level_count()) return false;
    for (std::size_t k = 0; k < c.size(); ++k) {
        if (c[k].root != tree.levels[k].tree.root) return false;
    }
    return true;
}

std::shared_ptr<const backwin_tests_t::compiled_t> backwin_tests_t::compile_all(const backtree_t& tree) {
    auto c = std::make_shared<compiled_t>(tree.level_count());
    for (std::size_t k = 0; k < c->size(); ++k) {
        (*c)[k].root = tree.levels[k].tree.root;
        compile((*c)[k]);
    }
    return c;
}

void backwin_tests_t::sync(const backtree_t& tree) {
    if (compiled && same_roots(*compiled, tree)) return;
    // The last tree compiled in this process, shared by all players.
    static std::shared_ptr<const compiled_t> latest;
    if (!latest || !same_roots(*latest, tree)) latest = compile_all(tree);
    compiled = latest;
    levels = compiled->data();
    count = compiled->size();
}

void backwin_tests_t::compile(level_t& l) {
    l.compiled = false;
    l.flagged = false;
    if (!l.root) return;
    std::vector<std::vector<step_t>> templates;
    std::vector<step_t> path;
    if (!collect(*l.root, path, templates)) return;

    constexpr int digits = 2 * search_board_t::radius;
    std::array<std::map<line_condition_t, int>, 4> numbers;
    std::array<std::vector<line_condition_t>, 4> conditions;
    std::vector<std::vector<std::array<int, 2>>> made;  // per template: (direction, condition)
    for (std::vector<step_t>& t : templates) {
        std::sort(t.begin(), t.end());
        t.erase(std::unique(t.begin(), t.end()), t.end());
        bool never = false;
        for (std::size_t i = 0; i < t.size(); ++i) {
            // A cell asked for twice with different contents, or a content
            // no board cell holds: the template never fits.
            if (t[i].side != empty && t[i].side != krestik && t[i].side != nolik) never = true;
            if (i > 0 && t[i].x == t[i - 1].x && t[i].y == t[i - 1].y) never = true;
        }
        if (never) continue;
        if (!std::binary_search(t.begin(), t.end(), step_t{0, 0, empty})) return;
        std::array<line_condition_t, 4> lines{};
        for (const step_t& s : t) {
            if (s.x == 0 && s.y == 0) continue;
            int d, digit;
            if (!line_digit(s.x, s.y, d, digit)) return;
            lines[d].care |= 3u << (2 * digit);
            lines[d].want |= static_cast<std::uint32_t>(s.side) << (2 * digit);
        }
        std::vector<std::array<int, 2>> parts;
        for (int d = 0; d < 4; ++d) {
            if (lines[d].care == 0) continue;
            auto [it, added] = numbers[d].try_emplace(lines[d], static_cast<int>(conditions[d].size()));
            if (added) conditions[d].push_back(lines[d]);
            if (conditions[d].size() > 64) return;
            parts.push_back({d, it->second});
        }
        made.push_back(std::move(parts));
    }

    l.always = false;
    l.single.fill(0);
    l.paired.fill(0);
    for (auto& p : l.partners) p.fill(0);
    l.wide.clear();
    for (const auto& parts : made) {
        if (parts.empty()) {
            l.always = true;
        } else if (parts.size() == 1) {
            l.single[parts[0][0]] |= mask_t{1} << parts[0][1];
        } else if (parts.size() == 2) {
            const int p = pair_number(parts[0][0], parts[1][0]);
            l.paired[p] |= mask_t{1} << parts[0][1];
            l.partners[p][parts[0][1]] |= mask_t{1} << parts[1][1];
        } else {
            l.wide.push_back(parts);
        }
    }

    // The tables: every code that satisfies a condition gets its bit. The
    // condition fixes some digits; the others run through all contents.
    // nolik reads the templates with 1 and 2 exchanged.
    for (int side = 0; side < 2; ++side) {
        for (int d = 0; d < 4; ++d) {
            std::vector<mask_t>& table = l.satisfied[side][d];
            table.assign(search_board_t::code_count, 0);
            for (std::size_t c = 0; c < conditions[d].size(); ++c) {
                int base = 0;
                int free_weights[digits];
                int free_count = 0;
                for (int digit = 0, weight = 1; digit < digits; ++digit, weight *= 3) {
                    if ((conditions[d][c].care >> (2 * digit) & 3u) == 0) {
                        free_weights[free_count++] = weight;
                        continue;
                    }
                    int v = static_cast<int>(conditions[d][c].want >> (2 * digit) & 3u);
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
    l.compiled = true;
    make_flags(l);
    if (l.flagged) {
        // The flags say all the search needs.
        for (auto& side : l.satisfied) {
            for (auto& table : side) std::vector<mask_t>().swap(table);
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

bool backwin_tests_t::line_fits(const level_t& l, bool swap, const search_board_t& board,
                                int index) noexcept {
    if (board.at(index) != empty) return false;
    if (l.always) return true;
    const std::uint16_t* code = board.codes(index);
    const auto& table = l.satisfied[swap ? 1 : 0];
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

namespace {

int walk(const compare_tree::node_t& node, bool swap, const search_board_t& board, point_t p) noexcept {
    for (const step_t& s : node.steps) {
        const std::int64_t x = std::int64_t{p.x} + s.x;
        const std::int64_t y = std::int64_t{p.y} + s.y;
        // Cells outside the playable area fit no condition; uncovered ones
        // are empty.
        if (!board.playable(x, y)) return -1;
        const int content = board.covers(x, y) ? int{board.at(board.index(x, y))} : int{empty};
        const int want = swap ? opposite(s.side) : s.side;
        if (content != want) return -1;
    }
    if (node.child.empty()) return node.template_number;
    for (const compare_tree::node_ptr& c : node.child) {
        const int r = walk(*c, swap, board, p);
        if (r != -1) return r;
    }
    return -1;
}

}  // namespace

bool backwin_tests_t::tree_fits(const compare_tree::node_t* node, bool swap,
                                const search_board_t& board, point_t p) noexcept {
    return node != nullptr && walk(*node, swap, board, p) != -1;
}

}  // namespace Vornak

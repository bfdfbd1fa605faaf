// backwin_tests_t: the levels of the back-win tree in the form the
// computer player's search tests them, answering only whether some
// template of a level fits (which one does not matter to the search).
//
// A level whose templates all ask for an empty origin and otherwise only
// for cells its line codes cover (line_code.h), is compiled into tables indexed by the cells' line codes: for each
// direction and side, the set of line conditions a code satisfies; a
// template fits when all of its line conditions do. When the templates on
// two directions join every condition of a set on the one direction with
// every condition of a set on the other (as the level joins threats), the
// sets reduce to flags and a test is four table reads and two masks. Any
// other level is tested by walking its tree as compare_tree does. All
// three give the answer of the tree for every position. When every level
// is compiled, threats() gives the tables with which a search board keeps
// the cells where templates may fit (threat_tables_t).
//
// sync() picks up the compiled form of the tree's current levels. It is
// compiled once per tree and shared by every search of the process: the
// compiled form is never changed, and the process's cache of the last one
// is taken under a lock, so searches on distinct threads may sync at once
// as long as nobody changes the trees they read meanwhile. A build or a
// read makes new root nodes, which sync() notices. The compiled roots are
// kept alive, so an address is never mistaken for a newer tree. A
// backwin_tests_t is used by one thread at a time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/point.h"
#include "model/step.h"
#include "player/board/line_code.h"
#include "player/classic/backtree.h"
#include "player/classic/search_board.h"
#include "player/classic/threat_tables.h"
#include "player/templates/compare_tree.h"

namespace Vornak {

class backwin_tests_t {
public:
    // The most conditions a compilable template has: the origin and every
    // cell its line codes cover.
    static constexpr std::size_t longest_template = 1 + line_code::cells;

    void sync(const backtree_t& tree);

    std::size_t level_count() const noexcept { return count; }

    // True when a template of `level` fits for `side` with its origin on p,
    // the cell `index` of `board`.
    bool fits(std::size_t level, Step side, const search_board_t& board, int index,
              point_t p) const noexcept {
        const level_t& l = levels[level];
        if (l.compiled && (!board.has_blocked() || !l.asks_other)) {
            if (board.at(index) != empty) return false;
            const search_board_t::codes_t code = board.codes_for(index, side);
            return l.flagged ? flag_fits(l, side, code) : line_fits(l, side, code);
        }
        return tree_fits(l.root.get(), side == nolik, board, p);
    }

    // What one fits() of `level` costs, in units of a table test: 1 in
    // flag form, else 1 more for each paired condition and each part of a
    // template on three or four lines line_fits may try; a level that is
    // walked costs its tree's conditions.
    std::uint64_t fit_cost(std::size_t level, bool blocked) const noexcept {
        const level_t& l = levels[level];
        return l.compiled && (!blocked || !l.asks_other) ? l.table_cost : l.walk_cost;
    }

    // No template of any level asks for a stone of the side tested for:
    // placing a stone can only stop the other side's templates fitting.
    bool stones_only_block() const noexcept { return compiled && compiled->threats && !compiled->asks_other; }

    // The tables a search board tracks threats with, or null when some
    // level is not compiled, or when `blocked` cells must be read and some
    // level asks for a stone of the other side (which a blocked cell is
    // read as).
    const threat_tables_t* threats(bool blocked) const noexcept {
        if (!compiled || !compiled->threats) return nullptr;
        return blocked && compiled->asks_other ? nullptr : compiled->threats.get();
    }

private:
    using mask_t = std::uint64_t;
    using line_t = threat_tables_t::line_t;

    // Every tree a file may hold (stored_tree_bounds) compiles: its
    // templates ask for no cell beyond the line codes, no path is longer
    // than a compilable template, and a level's patterns on one line fit
    // in a mask.
    static_assert(stored_tree_bounds::reach <= line_code::radius);
    static_assert(stored_tree_bounds::path <= longest_template);
    static_assert(stored_tree_bounds::patterns_per_line <= 8 * sizeof(mask_t));

    struct level_t {
        compare_tree::node_ptr root;
        bool compiled = false;
        // Some template asks for a stone of the side not tested.
        bool asks_other = false;
        // A template with no condition but the empty origin.
        bool always = false;
        // The distinct line conditions of each direction, by number.
        std::array<std::vector<line_t>, 4> conditions;
        // [side][direction][code]: the line conditions the code satisfies.
        std::array<std::array<std::vector<mask_t>, 4>, 2> satisfied;
        // Line conditions that make a template on their own.
        std::array<mask_t, 4> single{};
        // Templates on two directions d1 < d2, pair number 0..5: for each
        // condition of d1, the conditions of d2 it makes a template with.
        std::array<mask_t, 6> paired{};
        std::array<std::array<mask_t, 64>, 6> partners{};
        // Templates on three or four directions: (direction, condition).
        std::vector<std::vector<std::array<int, 2>>> wide;
        // See fit_cost.
        std::uint64_t table_cost = 1;
        std::uint64_t walk_cost = 1;

        // Flag form, when every direction pair joins all of one set with
        // all of another and nothing spans three directions. Per side,
        // direction and code: bit 0 a single-direction template, bit
        // 1 + 2p the first set of pair p, bit 2 + 2p its second set.
        bool flagged = false;
        std::array<std::array<std::vector<std::uint16_t>, 4>, 2> flags;
        // Bits 1 + 2p of the pairs that have templates.
        std::uint16_t pair_bits = 0;
    };

    static bool flag_fits(const level_t& l, Step side, const search_board_t::codes_t& code) noexcept {
        if (l.always) return true;
        const auto& table = l.flags[side == nolik ? 1 : 0];
        const unsigned f = table[0][code[0]] | table[1][code[1]] | table[2][code[2]] |
                           table[3][code[3]];
        return ((f & 1u) | (f & (f >> 1) & l.pair_bits)) != 0;
    }
    static bool line_fits(const level_t& l, Step side, const search_board_t::codes_t& code) noexcept;
    static bool tree_fits(const compare_tree::node_t* node, bool swap,
                          const search_board_t& board, point_t p) noexcept;

    // Compiling a level, step by step; each step may find that the level
    // cannot be compiled and leave it to the tree walk.
    static void compile(level_t& l);
    static bool sort_into_lines(level_t& l, std::vector<std::vector<step_t>>& templates,
                                std::vector<std::vector<std::array<int, 2>>>& made);
    static void group_by_shape(level_t& l, const std::vector<std::vector<std::array<int, 2>>>& made);
    static void fill_tables(level_t& l);
    static void make_flags(level_t& l);
    static void add_threats(const level_t& l, threat_tables_t& threats);

    struct compiled_t {
        std::vector<level_t> levels;
        // Null unless every level is compiled.
        std::unique_ptr<threat_tables_t> threats;
        bool asks_other = false;
    };
    static bool same_roots(const compiled_t& c, const backtree_t& tree) noexcept;
    static std::shared_ptr<const compiled_t> compile_all(const backtree_t& tree);

    std::shared_ptr<const compiled_t> compiled;
    const level_t* levels = nullptr;
    std::size_t count = 0;
};

}  // namespace Vornak

// backwin_tests_t: the levels of the back-win tree in the form the
// computer player's search tests them, answering only whether some
// template of a level fits (which one does not matter to the search).
//
// A level whose templates all ask for an empty origin and otherwise only
// for cells on the four lines through it, at most search_board_t::radius
// away, is compiled into tables indexed by the cells' line codes: for each
// direction and side, the set of line conditions a code satisfies; a
// template fits when all of its line conditions do. When the templates on
// two directions join every condition of a set on the one direction with
// every condition of a set on the other (as the level joins threats), the
// sets reduce to flags and a test is four table reads and two masks. Any
// other level is tested by walking its tree as compare_tree does. All
// three give the answer of the tree for every position.
//
// sync() picks up the compiled form of the tree's current levels. It is
// compiled once per tree and shared by every player of the process (all on
// one thread); a build or a read makes new root nodes, which sync()
// notices. The compiled roots are kept alive, so an address is never
// mistaken for a newer tree.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/point.h"
#include "model/step.h"
#include "player/backtree.h"
#include "player/search_board.h"
#include "player/templates/compare_tree.h"

namespace Vornak {

class backwin_tests_t {
public:
    void sync(const backtree_t& tree);

    std::size_t level_count() const noexcept { return count; }

    // True when a template of `level` fits for `side` with its origin on p,
    // the cell `index` of `board`.
    bool fits(std::size_t level, Step side, const search_board_t& board, int index,
              point_t p) const noexcept {
        const level_t& l = levels[level];
        const bool swap = side == nolik;
        if (l.flagged && !board.has_blocked()) return flag_fits(l, swap, board, index);
        if (l.compiled && !board.has_blocked()) return line_fits(l, swap, board, index);
        return tree_fits(l.root.get(), swap, board, p);
    }

private:
    using mask_t = std::uint64_t;

    struct level_t {
        compare_tree::node_ptr root;
        bool compiled = false;
        // A template with no condition but the empty origin.
        bool always = false;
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

        // Flag form, when every direction pair joins all of one set with
        // all of another and nothing spans three directions. Per side,
        // direction and code: bit 0 a single-direction template, bit
        // 1 + 2p the first set of pair p, bit 2 + 2p its second set.
        bool flagged = false;
        std::array<std::array<std::vector<std::uint16_t>, 4>, 2> flags;
        // Bits 1 + 2p of the pairs that have templates.
        std::uint16_t pair_bits = 0;
    };

    static bool flag_fits(const level_t& l, bool swap, const search_board_t& board,
                          int index) noexcept {
        if (board.at(index) != empty) return false;
        if (l.always) return true;
        const std::uint16_t* code = board.codes(index);
        const auto& table = l.flags[swap ? 1 : 0];
        const unsigned f = table[0][code[0]] | table[1][code[1]] | table[2][code[2]] |
                           table[3][code[3]];
        return ((f & 1u) | (f & (f >> 1) & l.pair_bits)) != 0;
    }
    static bool line_fits(const level_t& l, bool swap, const search_board_t& board,
                          int index) noexcept;
    static bool tree_fits(const compare_tree::node_t* node, bool swap,
                          const search_board_t& board, point_t p) noexcept;
    static void compile(level_t& l);
    static void make_flags(level_t& l);

    using compiled_t = std::vector<level_t>;
    static bool same_roots(const compiled_t& c, const backtree_t& tree) noexcept;
    static std::shared_ptr<const compiled_t> compile_all(const backtree_t& tree);

    std::shared_ptr<const compiled_t> compiled;
    const level_t* levels = nullptr;
    std::size_t count = 0;
};

}  // namespace Vornak

// The search's move lists: a list that keeps only the best n moves holds
// the same moves, in the same order, as one that keeps them all and is cut
// to its first n; ties go to the move added first either way, so the
// search's choice does not depend on how its lists were trimmed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "player/strong/move_list.h"

namespace Vornak::strong {
namespace {

std::vector<move_t> first_of(const move_list_t& list, std::size_t n) {
    std::vector<move_t> moves;
    for (std::size_t i = 0; i < list.size() && i < n; ++i) moves.push_back(list[i]);
    return moves;
}

std::string text_of(const std::vector<move_t>& moves) {
    std::string text;
    for (const move_t& m : moves) text += std::to_string(m.index) + ":" + std::to_string(m.value) + " ";
    return text;
}

TEST(MoveList, KeepingTheBestIsTheFullListCut) {
    struct case_t {
        const char* name;
        std::size_t keep;
        std::vector<int> values;
    };
    std::vector<case_t> cases = {
        {"fewer moves than kept", 16, {5, 1, 9}},
        {"ties at the cut", 3, {4, 7, 4, 4, 7, 4, 1}},
        {"rising values", 4, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"all equal", 2, {3, 3, 3, 3}},
        {"keep one", 1, {2, 8, 8, 1}},
        {"keep none is keep one", 0, {6, 9}},
    };
    // Beyond the list's capacity, with many ties.
    std::mt19937 random(7);
    std::vector<int> many;
    for (int i = 0; i < 150; ++i) many.push_back(static_cast<int>(random() % 12));
    cases.push_back({"150 moves, keep 10", 10, many});
    cases.push_back({"150 moves, keep 16", 16, many});
    cases.push_back({"150 moves, keep more than the list holds", 100, many});

    for (const case_t& c : cases) {
        move_list_t all;
        move_list_t best;
        best.keep_best(c.keep);
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            all.add(static_cast<int>(i), c.values[i]);
            best.add(static_cast<int>(i), c.values[i]);
        }
        const std::size_t kept = std::max<std::size_t>(c.keep, 1);
        EXPECT_EQ(text_of(first_of(best, move_list_t::capacity)), text_of(first_of(all, kept))) << c.name;
    }
}

TEST(MoveList, ClearLiftsTheLimit) {
    move_list_t list;
    list.keep_best(2);
    for (int i = 0; i < 5; ++i) list.add(i, i);
    EXPECT_EQ(list.size(), 2u);
    list.clear();
    for (int i = 0; i < 70; ++i) list.add(i, 0);
    EXPECT_EQ(list.size(), move_list_t::capacity);
}

}  // namespace
}  // namespace Vornak::strong

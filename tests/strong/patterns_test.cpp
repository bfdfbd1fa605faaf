// Line patterns read from line codes, the threat class of a cell's four
// lines, and both seen through the search board at the edge of a board of
// fixed size.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "model/field.h"
#include "player/board/coded_board.h"
#include "player/board/line_code.h"
#include "player/strong/cell_threat.h"
#include "player/strong/line_pattern.h"
#include "player/strong/threat_cache.h"

namespace Vornak::strong {
namespace {

// Nine cells of a line, the stone's cell in the middle ('.'): 'x' a stone
// of the side asked about, 'o' one of the other side, '#' a blocked cell
// (the other side's, as codes_for reads it), '.' empty; the code of side
// `side`'s view.
std::uint16_t code_of(const std::string& line, int side) {
    int code = 0;
    for (int digit = 0; digit < line_code::digits; ++digit) {
        const char c = line[static_cast<std::size_t>(line_code::radius + line_code::offset_of(digit))];
        code += (c == 'x' ? side : c == 'o' || c == '#' ? 3 - side : 0) * line_code::weights[digit];
    }
    return static_cast<std::uint16_t>(code);
}

TEST(LinePatterns, ShapesThroughTheCell) {
    struct line_case {
        const char* line;
        line_pattern_t expected;
    };
    const std::vector<line_case> cases = {
        {"xxxx.....", line_pattern_t::five},
        {"..xx.xx..", line_pattern_t::five},
        {"xxxx.xxxx", line_pattern_t::five},  // nine in a row: five or more wins
        {".xxx.....", line_pattern_t::flex_four},
        {"...x.xx..", line_pattern_t::flex_four},  // an open four once filled
        {"oxxx.....", line_pattern_t::four},
        {"#xxx.....", line_pattern_t::four},
        {"xx.x.....", line_pattern_t::four},
        {"xxx..oxxx", line_pattern_t::four},
        {".x.x.x.x.", line_pattern_t::flex_four},  // x.xxx.x: a five on each side
        {"...x.x...", line_pattern_t::flex_three},
        {"..x..x...", line_pattern_t::flex_three},
        {".o.x.x.o.", line_pattern_t::three},  // o.xxx.o: no room for an open four
        {"...x.o...", line_pattern_t::two},
        {"...x.....", line_pattern_t::flex_two},
        {".........", line_pattern_t::flex_one},
        {"...o.....", line_pattern_t::one},  // room for one five only
        {"..o...o..", line_pattern_t::dead},
        {"..#...#..", line_pattern_t::dead},
    };
    const line_pattern_table_t& table = line_patterns();
    for (const line_case& c : cases) {
        for (int side = 1; side <= 2; ++side) {
            SCOPED_TRACE(std::string(c.line) + " side " + std::to_string(side));
            EXPECT_EQ(table.at(code_of(c.line, side), side), c.expected);
        }
    }
}

TEST(CellThreats, FourLinesMakeOneClass) {
    using p = line_pattern_t;
    struct class_case {
        std::array<p, 4> lines;
        threat_t expected;
    };
    const std::vector<class_case> cases = {
        {{p::five, p::four, p::dead, p::dead}, threat_t::five},
        {{p::dead, p::flex_four, p::two, p::dead}, threat_t::flex_four},
        {{p::four, p::dead, p::four, p::dead}, threat_t::flex_four},  // two fours: two cells to block
        {{p::four, p::flex_three, p::dead, p::dead}, threat_t::four_three},
        {{p::four, p::three, p::flex_two, p::dead}, threat_t::four},
        {{p::flex_three, p::dead, p::dead, p::flex_three}, threat_t::double_three},
        {{p::flex_three, p::three, p::dead, p::dead}, threat_t::flex_three},
        {{p::three, p::two, p::dead, p::dead}, threat_t::three},
        {{p::dead, p::dead, p::dead, p::dead}, threat_t::none},
    };
    for (const class_case& c : cases) {
        EXPECT_EQ(threat_of(c.lines), c.expected);
        pattern_key_t key = 0;
        for (int d = 0; d < 4; ++d) key = with_pattern(key, d, c.lines[static_cast<std::size_t>(d)]);
        EXPECT_EQ(cell_threats().at(key), c.expected);
    }
}

// Three stones against the left edge of a fixed board make a four with the
// next stone, where in the open they make a flex four; for either side.
TEST(CellThreats, TheEdgeOfAFixedBoardBlocksLikeAStone) {
    const rectT<int> board_area(0, 0, 14, 14);
    for (const Step side : {krestik, nolik}) {
        field_t board;
        board.set_steps({{0, 7, side}, {1, 7, side}, {2, 7, side}, {7, 2, opposite(side)}});
        for (const bool fixed : {true, false}) {
            SCOPED_TRACE(std::string(side == krestik ? "krestik" : "nolik") + (fixed ? " on a fixed board" : " in the open"));
            coded_board_t copy;
            copy.load(board, 20, 4, fixed ? board_area : coded_board_t::whole_grid);
            threat_cache_t cache;
            cache.attach(copy, fixed ? board_area : rectT<int>(-10, -10, 20, 20), 4);
            EXPECT_EQ(cache.threat(copy.index(3, 7), side), fixed ? threat_t::four : threat_t::flex_four);
            // Beyond the edge nothing is open.
            EXPECT_EQ(cache.open(copy.index(-1, 7)), !fixed);
        }
    }
}

}  // namespace
}  // namespace Vornak::strong

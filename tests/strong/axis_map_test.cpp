// The squeezed board of stones far apart: the axis maps keep the stones'
// bands and squeeze the stretches between them, and a board laid out on
// the squeezed points reads the same line codes as the real board
// wherever the search may place a stone.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "player/board/coded_board.h"
#include "player/board/line_code.h"
#include "player/strong/axis_map.h"

namespace Vornak::strong {
namespace {

constexpr int band = 29;
constexpr int gap = 10;
constexpr int reach = band - line_code::radius - 1;

TEST(AxisMap, KeepsTheBandsAndSqueezesTheStretches) {
    struct case_t {
        const char* name;
        std::vector<int> coordinates;
        bool identity;
        // Each coordinate's squeezed place, in the order given.
        std::vector<std::int64_t> places;
    };
    const std::vector<case_t> cases = {
        {"one stone", {5}, true, {5}},
        {"stones within two bands and a gap", {0, 68, 30}, true, {0, 68, 30}},
        {"one stretch squeezed", {0, 69}, false, {0, 68}},
        {"far apart, in any order", {2022, -7, 0, 2022}, false, {68, -7, 0, 68}},
        {"at the ends of the grid", {-2147483647, 2147483647}, false, {-2147483647, -2147483647 + 68}},
    };
    for (const case_t& c : cases) {
        axis_map_t map;
        map.build(c.coordinates, band, gap);
        EXPECT_EQ(map.identity(), c.identity) << c.name;
        for (std::size_t i = 0; i < c.coordinates.size(); ++i) {
            const std::int64_t x = c.coordinates[i];
            EXPECT_EQ(map.squeezed(x), c.places[i]) << c.name << " " << x;
            // Within a band both ways, the map is a shift and goes back.
            for (const int k : {-band, -reach, -1, 0, 1, reach, band}) {
                if (x + k < -2147483647 || x + k > 2147483647) continue;
                EXPECT_EQ(map.real(map.squeezed(x + k)), x + k) << c.name << " " << x << " " << k;
                EXPECT_EQ(map.squeezed(x + k), map.squeezed(x) + k) << c.name << " " << x << " " << k;
            }
            EXPECT_TRUE(map.near_stone(map.squeezed(x) + reach, reach)) << c.name;
            EXPECT_TRUE(map.near_stone(map.squeezed(x) - reach, reach)) << c.name;
        }
    }
    // Between two bands, the gap is near no stone.
    axis_map_t map;
    map.build({0, 1000}, band, gap);
    EXPECT_FALSE(map.near_stone(reach + 1, reach));
    EXPECT_FALSE(map.near_stone(map.squeezed(1000) - reach - 1, reach));
    EXPECT_FALSE(map.near_stone(-reach - 1, reach));
}

// Clusters of stones far apart, with stones placed near them as a search
// places them: every cell within `reach` of a stone's column and row reads
// the same codes on the squeezed board as on the real one.
TEST(AxisMap, SqueezedBoardReadsTheRealCodes) {
    std::mt19937 random(11);
    const std::vector<point_t> centres = {{0, 0}, {150, -20}, {40, 300}, {400, 310}};
    for (int round = 0; round < 6; ++round) {
        std::vector<step_t> stones;
        for (const point_t& c : centres) {
            for (int n = 0; n < 6; ++n) {
                const point_t p{c.x + static_cast<int>(random() % 9) - 4, c.y + static_cast<int>(random() % 9) - 4};
                bool taken = false;
                for (const step_t& s : stones) taken = taken || (s.x == p.x && s.y == p.y);
                if (!taken) stones.push_back(step_t{p.x, p.y, stones.size() % 2 == 0 ? krestik : nolik});
            }
        }
        std::vector<int> xs;
        std::vector<int> ys;
        for (const step_t& s : stones) {
            xs.push_back(s.x);
            ys.push_back(s.y);
        }
        axis_map_t columns;
        axis_map_t rows;
        columns.build(xs, band, gap);
        rows.build(ys, band, gap);
        ASSERT_FALSE(columns.identity());
        ASSERT_FALSE(rows.identity());
        // Search stones within reach of the stones' lines, on both boards.
        rectT<int> real_box;
        rectT<int> squeezed_box;
        std::vector<step_t> squeezed;
        for (const step_t& s : stones) {
            squeezed.push_back(step_t{static_cast<int>(columns.squeezed(s.x)), static_cast<int>(rows.squeezed(s.y)), s.side});
        }
        const std::size_t first_stones = stones.size();
        for (int n = 0; n < 20; ++n) {
            // Within reach of the lines of a stone of the position, where
            // the search keeps its stones.
            const step_t near = stones[random() % first_stones];
            const point_t p{near.x + static_cast<int>(random() % (2 * reach + 1)) - reach,
                            near.y + static_cast<int>(random() % (2 * reach + 1)) - reach};
            bool taken = false;
            for (const step_t& s : stones) taken = taken || (s.x == p.x && s.y == p.y);
            if (taken) continue;
            const step_t real{p.x, p.y, n % 2 == 0 ? krestik : nolik};
            squeezed.push_back(step_t{static_cast<int>(columns.squeezed(p.x)), static_cast<int>(rows.squeezed(p.y)), real.side});
            stones.push_back(real);
        }
        for (const step_t& s : stones) real_box.extend(point_t{s.x, s.y});
        for (const step_t& s : squeezed) squeezed_box.extend(point_t{s.x, s.y});
        coded_board_t real_board;
        real_board.load(stones, real_box, band + line_code::radius, 0);
        coded_board_t squeezed_board;
        squeezed_board.load(squeezed, squeezed_box, band + line_code::radius, 0);
        int compared = 0;
        for (int y = squeezed_box.y1 - reach; y <= squeezed_box.y2 + reach; ++y) {
            if (!rows.near_stone(y, reach)) continue;
            for (int x = squeezed_box.x1 - reach; x <= squeezed_box.x2 + reach; ++x) {
                if (!columns.near_stone(x, reach)) continue;
                const int i = real_board.index(columns.real(x), rows.real(y));
                const int j = squeezed_board.index(x, y);
                ASSERT_EQ(real_board.at(i), squeezed_board.at(j)) << x << ", " << y;
                for (int d = 0; d < line_code::lines; ++d) {
                    ASSERT_EQ(real_board.codes(i)[d], squeezed_board.codes(j)[d]) << x << ", " << y << " line " << d;
                }
                ++compared;
            }
        }
        EXPECT_GT(compared, 4 * 49 * 49);
        EXPECT_LT(squeezed_board.size(), real_board.size() / 2);
    }
}

}  // namespace
}  // namespace Vornak::strong

// The threat cache kept up to date stone by stone equals one worked out
// from scratch, in the open and on a board of fixed size (whose edge cells
// read as the other side's stones), and its position keys depend on the
// stones only.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "model/field.h"
#include "player/board/coded_board.h"
#include "player/strong/threat_cache.h"

namespace Vornak::strong {
namespace {

struct setup_t {
    const char* name;
    rectT<int> playable;
    // Where stones may go: the playable area near the opening.
    rectT<int> area;
};

// Both caches agree on every cell of the area and on every sum.
void expect_same(const coded_board_t& a, const threat_cache_t& ca, const coded_board_t& b,
                 const threat_cache_t& cb, const rectT<int>& area) {
    for (const Step side : {krestik, nolik}) {
        for (int t = static_cast<int>(threat_t::one); t < threat_count; ++t) {
            ASSERT_EQ(ca.count(side, static_cast<threat_t>(t)), cb.count(side, static_cast<threat_t>(t)))
                << "side " << side << " class " << t;
        }
        ASSERT_EQ(ca.total(side), cb.total(side)) << "side " << side;
    }
    for (int y = area.y1; y <= area.y2; ++y) {
        for (int x = area.x1; x <= area.x2; ++x) {
            const int i = a.index(x, y);
            const int j = b.index(x, y);
            ASSERT_EQ(ca.open(i), cb.open(j)) << x << ", " << y;
            for (const Step side : {krestik, nolik}) {
                ASSERT_EQ(ca.threat(i, side), cb.threat(j, side)) << x << ", " << y;
                ASSERT_EQ(ca.score(i, side), cb.score(j, side)) << x << ", " << y;
            }
        }
    }
}

TEST(ThreatCache, StoneByStoneEqualsFromScratch) {
    const std::vector<setup_t> setups = {
        {"open grid", coded_board_t::whole_grid, rectT<int>(-8, -8, 8, 8)},
        {"fixed board", rectT<int>(-7, -7, 7, 7), rectT<int>(-7, -7, 7, 7)},
    };
    for (const setup_t& s : setups) {
        SCOPED_TRACE(s.name);
        field_t position;
        position.set_steps({{0, 0, krestik}, {1, 0, nolik}, {-7, -7, krestik}, {7, 6, nolik}});
        coded_board_t board;
        board.load(position, 14, 200, s.playable);
        threat_cache_t cache;
        cache.attach(board, s.area, 200);
        const std::uint64_t first_key = cache.key();

        std::mt19937 random(7);
        std::vector<step_t> placed;
        for (int round = 0; round < 400; ++round) {
            if (!placed.empty() && (random() % 3 == 0 || placed.size() > 60)) {
                cache.take_back();
                placed.pop_back();
            } else {
                // A random open cell of the area, nearer the stones more often.
                const std::span<const int> near = cache.near_cells();
                int index = near[random() % near.size()];
                if (random() % 4 == 0) {
                    index = board.index(s.area.x1 + static_cast<int>(random() % 17), s.area.y1 + static_cast<int>(random() % 15));
                }
                if (!cache.open(index)) continue;
                const Step side = placed.size() % 2 == 0 ? nolik : krestik;
                cache.place(index, side);
                const point_t p = board.point_of(index);
                placed.push_back(step_t{p.x, p.y, side});
            }
            field_t now = position;
            for (const step_t& st : placed) now.set_step(point_t{st.x, st.y}, st.side);
            coded_board_t fresh_board;
            fresh_board.load(now, 14, 0, s.playable);
            threat_cache_t fresh;
            fresh.attach(fresh_board, s.area, 0);
            SCOPED_TRACE("round " + std::to_string(round));
            expect_same(board, cache, fresh_board, fresh, s.area);
            ASSERT_TRUE(cache.consistent());
        }
        while (!placed.empty()) {
            cache.take_back();
            placed.pop_back();
        }
        EXPECT_EQ(cache.key(), first_key);
    }
}

TEST(ThreatCache, AStoneBehindItsBackIsSeen) {
    field_t position;
    position.set_steps({{0, 0, krestik}, {1, 1, nolik}});
    coded_board_t board;
    board.load(position, 10, 8);
    threat_cache_t cache;
    cache.attach(board, rectT<int>(-5, -5, 6, 6), 8);
    cache.place(board.index(1, 0), krestik);
    EXPECT_TRUE(cache.consistent());
    // The board changed without the cache: its threats are stale.
    const rectT<int> saved = board.bounds;
    board.set_step(point_t{-1, 0}, nolik);
    EXPECT_FALSE(cache.consistent());
    board.undo_step(saved);
    EXPECT_TRUE(cache.consistent());
    cache.take_back();
    EXPECT_TRUE(cache.consistent());
}

TEST(ThreatCache, KeysDependOnTheStonesNotTheirOrder) {
    field_t position;
    position.set_steps({{0, 0, krestik}, {1, 1, nolik}});
    coded_board_t board;
    board.load(position, 10, 8);
    threat_cache_t cache;
    cache.attach(board, rectT<int>(-5, -5, 6, 6), 8);
    const int a = board.index(2, 0);
    const int b = board.index(0, 3);
    cache.place(a, krestik);
    cache.place(b, nolik);
    const std::uint64_t one_way = cache.key();
    cache.take_back();
    cache.take_back();
    cache.place(b, nolik);
    cache.place(a, krestik);
    EXPECT_EQ(cache.key(), one_way);
    cache.take_back();
    cache.take_back();
    // The same cells with the sides swapped are another position.
    cache.place(a, nolik);
    cache.place(b, krestik);
    EXPECT_NE(cache.key(), one_way);
}

}  // namespace
}  // namespace Vornak::strong

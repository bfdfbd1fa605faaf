// Core values: rectangle growth, the name table, the step order and the
// exact exception messages.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "model/exceptions.h"
#include "model/rect.h"
#include "model/step.h"
#include "model/step_record.h"

namespace Vornak {
namespace {

// The low corner starts at the top of the int range and the high corner at the bottom, so the
// rectangle is inside out until a point is added. The bottom is -2147483647, one above INT_MIN.
TEST(RectTest, EmptyStateUsesNegatedMaximumNotMinimum) {
    const rectT<int> r;
    EXPECT_EQ(r.x1, 2147483647);
    EXPECT_EQ(r.y1, 2147483647);
    EXPECT_EQ(r.x2, -2147483647);
    EXPECT_EQ(r.y2, -2147483647);
    EXPECT_TRUE(r.is_empty());
    EXPECT_FALSE(r.contains(0, 0));
    // This point equals the low corner, so a test against that corner alone would accept it.
    EXPECT_FALSE(r.contains(INT_MAX, INT_MAX));
}

TEST(RectTest, ExtendGrowsExactlyAndNeverShrinks) {
    rectT<int> r;
    // The first point replaces all four starting values: 5 is below 2147483647 and above
    // -2147483647, so it becomes both x1 and x2.
    r.extend(point_t{5, -3});
    EXPECT_EQ(r, (rectT<int>{5, -3, 5, -3}));
    // Here 2 lowers x1 from 5 and 4 raises y2 from -3, while x2 and y1 stay.
    r.extend(point_t{2, 4});
    EXPECT_EQ(r, (rectT<int>{2, -3, 5, 4}));
    r.extend(point_t{3, 0});
    EXPECT_EQ(r, (rectT<int>{2, -3, 5, 4}));
}

TEST(StepTest, NameTableListsFourNamesThenEnds) {
    const struct { int value; const char* name; } expected[] = {
        {0, "empty"}, {1, "krestik"}, {2, "nolik"}, {3, "undefined"}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(step_names[i].value, expected[i].value);
        EXPECT_STREQ(step_names[i].name, expected[i].name);
    }
    // The null name marks the end, so code walking the table needs no separate count.
    EXPECT_EQ(step_names[4].name, nullptr);
}

TEST(StepTest, OppositeSwapsOnlyTheTwoSides) {
    EXPECT_EQ(opposite(krestik), nolik);
    EXPECT_EQ(opposite(nolik), krestik);
    EXPECT_EQ(opposite(empty), empty);
    EXPECT_EQ(opposite(undefined), undefined);
}

TEST(StepRecordTest, FreshRecordHasNoSideAndOrderIsXThenYThenSide) {
    EXPECT_EQ(step_t{}.side, empty);
    // x decides alone: -1 is below 0, although y and side are both greater on the left.
    EXPECT_LT((step_t{-1, 9, nolik}), (step_t{0, -9, krestik}));
    EXPECT_LT((step_t{0, -1, nolik}), (step_t{0, 0, empty}));
    EXPECT_LT((step_t{0, 0, krestik}), (step_t{0, 0, nolik}));
    EXPECT_EQ((step_t{1, 2, nolik}), (step_t{1, 2, nolik}));
    EXPECT_NE((step_t{1, 2, nolik}), (step_t{1, 2, krestik}));
}

TEST(ExceptionTest, MessagesAreExact) {
    const struct {
        // Held by value as the base type, so the finished message has to be stored in e_exception
        // itself.
        e_exception error;
        const char* message;
    } cases[] = {
        {e_invalid_step(static_cast<Step>(7)), "Invalid step 7"},
        {e_invalid_step(empty), "Invalid step 0"},
        {e_invalid_step(static_cast<Step>(-1)), "Invalid step -1"},
        {e_invalid_step(nolik), "Invalid step 2"},
        {e_point_busy(0, 0), "Point (0;0)"},
        {e_point_busy(3, -2), "Point (3;-2)"},
        {e_point_busy(INT_MIN, INT_MAX), "Point (-2147483648;2147483647)"},
        {e_exception("any text"), "any text"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.error.message, c.message);
}

TEST(ExceptionTest, DerivedTypesAreCaughtAsTheBaseWithTheSameMessage) {
    try {
        throw e_point_busy(4, 5);
    } catch (const e_exception& e) {
        EXPECT_EQ(e.message, "Point (4;5)");
        return;
    }
    FAIL() << "not caught as e_exception";
}

}  // namespace
}  // namespace Vornak

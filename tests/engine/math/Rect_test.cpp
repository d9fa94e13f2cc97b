/*
 * Checks Rect at its boundaries: which edges count as inside, when two rectangles overlap, how
 * negative sizes behave, and what the edge setters keep fixed.
 */
#include "engine/math/Rect.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Rect, ContainsIncludesMinimumEdgesOnly) {
    Rect r{10, 20, 30, 40};
    struct Case {
        Vector2 point;
        bool inside;
    };
    const Case cases[] = {
        {{10, 20}, true},      {{39.999f, 59.999f}, true}, {{40, 30}, false},     {{20, 60}, false},
        {{9.999f, 30}, false}, {{25, 40}, true},           {{25, 19.99f}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(r.Contains(c.point), c.inside) << c.point.x << ", " << c.point.y;
    }
    // The Vector3 form ignores z.
    EXPECT_TRUE(r.Contains(Vector3{15, 25, -100}));
}

TEST(Rect, OverlapsNeedsSharedInterior) {
    Rect r{0, 0, 10, 10};
    EXPECT_TRUE(r.Overlaps({5, 5, 10, 10}));
    EXPECT_TRUE(r.Overlaps({2, 2, 1, 1}));
    EXPECT_FALSE(r.Overlaps({10, 0, 5, 5})) << "touching edges";
    EXPECT_FALSE(r.Overlaps({0, -5, 10, 5})) << "touching edges";
    EXPECT_FALSE(r.Overlaps({20, 20, 1, 1}));
}

TEST(Rect, NegativeSizesOnlyCountWhenAllowed) {
    // A size of -10 from (10, 10) covers 0 to 10 on both axes, the area Normalized gives back with
    // positive sizes.
    Rect inverted{10, 10, -10, -10};
    EXPECT_FALSE(inverted.Contains({5, 5}));
    EXPECT_TRUE(inverted.Contains({5, 5}, true));
    EXPECT_FALSE(inverted.Overlaps({2, 2, 2, 2}));
    EXPECT_TRUE(inverted.Overlaps({2, 2, 2, 2}, true));
    EXPECT_EQ(inverted.Normalized(), (Rect{0, 0, 10, 10}));
}

TEST(Rect, EdgesAndCentre) {
    Rect r = Rect::MinMaxRect(-2, 1, 4, 9);
    EXPECT_EQ(r, (Rect{-2, 1, 6, 8}));
    EXPECT_EQ(r.center(), (Vector2{1, 5}));
    EXPECT_EQ(r.max(), (Vector2{4, 9}));
    // Moving the left edge keeps the right one at 4, so the width drops from 6 to 4.
    r.SetXMin(0);
    EXPECT_FLOAT_EQ(r.xMax(), 4.0f);
    EXPECT_FLOAT_EQ(r.width, 4.0f);
    r.SetYMax(5);
    EXPECT_FLOAT_EQ(r.height, 4.0f);
    // The size is kept: 10 - 4 / 2 puts both minimum edges at 8.
    r.SetCenter({10, 10});
    EXPECT_EQ(r, (Rect{8, 8, 4, 4}));
}

}  // namespace
}  // namespace engine

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"

using app::AutoPlayer;
using app::RoadView;
using app::SeenObject;
using Kind = SeenObject::Kind;

namespace {

SeenObject At(Kind kind, float x, float z, float width = 1.6f) {
    return SeenObject{kind, x, z, width};
}

RoadView Road(std::vector<SeenObject> objects, float carX = 0.0f) {
    return RoadView{carX, -6.0f, std::move(objects)};
}

struct LaneCase {
    const char* name;
    RoadView view;
    int current;
    int expected;
};

class ChooseLaneTest : public ::testing::TestWithParam<LaneCase> {};

TEST_P(ChooseLaneTest, PicksTheLaneWithTheFarthestThreat) {
    const auto& c = GetParam();
    EXPECT_EQ(AutoPlayer::ChooseLane(c.view, c.current), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ChooseLaneTest,
    ::testing::Values(
        LaneCase{"empty road: stays", Road({}), 2, 2},
        LaneCase{"far threat ahead: stays rather than weave", Road({At(Kind::Threat, 0, 70)}), 2, 2},
        LaneCase{"car ahead: moves to a neighbour lane", Road({At(Kind::Threat, 0, 6)}), 2, 1},
        LaneCase{"blocked left: goes right", Road({At(Kind::Threat, 0, 6), At(Kind::Threat, -2, 10)}), 2, 3},
        LaneCase{"a car beside closes the way across",
                 Road({At(Kind::Threat, 0, 8), At(Kind::Threat, -2, -6), At(Kind::Threat, 2, -5),
                       At(Kind::Threat, -4, 40), At(Kind::Threat, 4, 40)}),
                 2, 2},
        LaneCase{"passes through a free lane to the farthest",
                 Road({At(Kind::Threat, 0, 5), At(Kind::Threat, -2, 8), At(Kind::Threat, -4, 9),
                       At(Kind::Threat, 2, 30)}),
                 2, 4},
        LaneCase{"a wide barrier closes two lanes", Road({At(Kind::Threat, -1, 6, 4.0f)}), 2, 3},
        LaneCase{"pick-up before the next threat is worth a lane", Road({At(Kind::Pickup, 2, 12)}), 2, 3},
        LaneCase{"pick-up behind a threat is not", Road({At(Kind::Pickup, 2, 20), At(Kind::Threat, 2, 14)}),
                 2, 2},
        LaneCase{"lines up with a boss far ahead", Road({At(Kind::Boss, 4, 25, 3.0f)}), 2, 4},
        LaneCase{"a boss too close is dodged", Road({At(Kind::Boss, 0, -1, 3.0f)}), 2, 0},
        LaneCase{"an out-of-range lane is read as the nearest edge", Road({}), 9, 4}),
    [](const ::testing::TestParamInfo<LaneCase>& p) {
        std::string n = p.param.name;
        for (auto& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(AutoPlayerTest, FreeDistanceIsZeroBesideTheCarAndIgnoresWhatIsBehind) {
    auto free = AutoPlayer::FreeAhead(
        Road({At(Kind::Threat, 2, -5), At(Kind::Threat, -2, -12), At(Kind::Threat, 4, 16)}));
    EXPECT_FLOAT_EQ(free[3], 0.0f);   // beside the car
    EXPECT_FLOAT_EQ(free[1], 80.0f);  // long behind: gone
    EXPECT_FLOAT_EQ(free[4], 22.0f);
    EXPECT_FLOAT_EQ(free[0], 80.0f);
}

}  // namespace

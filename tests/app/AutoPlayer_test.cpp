/*
 * Gives the lane planner hand-made views of the road and checks which lane it picks, how long each
 * lane stays free and which point it steers to next. The helpers build a view with the car at z -6
 * and a road speed of 10, and things ahead come towards lower z. Lanes are 2 apart and numbered 0
 * to 4 from x -4 to x 4. The planner is called through static functions with the view as input, so
 * a second step is tested by passing the car's new x.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/LanePlanner.h"

using app::LanePlanner;
using app::RoadView;
using app::SeenObject;
using Kind = SeenObject::Kind;

namespace {

// NaN rather than 0, because 0 is a real measurement: a thing that stands still never arrives,
// while an unmeasured one is taken to come with the road.
constexpr float kUnmeasured = std::numeric_limits<float>::quiet_NaN();

// A thing on the road; an unmeasured speed is taken as the road's (10 here).
SeenObject At(Kind kind, float x, float z, float width = 1.6f, float speed = kUnmeasured,
              float length = 3.2f) {
    SeenObject o;
    o.kind = kind;
    o.x = x;
    o.z = z;
    o.width = width;
    o.length = length;
    o.speed = speed;
    return o;
}

SeenObject Aged(SeenObject o, float age) {
    o.age = age;
    return o;
}

// The default limit of 4.5 keeps all five lane centres on the road. A limit of 2.5 leaves only
// those at x -2, 0 and 2.
RoadView Road(std::vector<SeenObject> objects, float carX = 0.0f, float limitX = 4.5f) {
    RoadView v;
    v.carX = carX;
    v.carZ = -6.0f;
    v.objects = std::move(objects);
    v.roadSpeed = 10.0f;
    v.limitX = limitX;
    return v;
}

struct SteerCase {
    const char* name;
    RoadView view;
    int side;  // where the plan heads: -1 a lane to the left or more, 0 the car's lane, 1 to the right
};

// Only the side is compared, not the exact lane, so a case still holds if the planner prefers
// another lane on the same side.
class SteerTest : public ::testing::TestWithParam<SteerCase> {};

TEST_P(SteerTest, HeadsAwayFromWhatComesAndTowardsWhatPays) {
    const auto& c = GetParam();
    const int lane = LanePlanner::ChooseLane(c.view);
    // Turns x into a lane number: x 0 gives 0 + 2 = 2, and x 4 gives 2 + 2 = 4.
    const int carLane = static_cast<int>(std::lround(c.view.carX / 2.0f)) + 2;
    const int side = lane < carLane ? -1 : lane > carLane ? 1 : 0;
    EXPECT_EQ(side, c.side) << c.name << " (heads for lane " << lane << ", steers to "
                            << LanePlanner::ChooseX(c.view) << ")";
}

// Several cases differ only in speed. The missile at z 25 has its near end at 24.2 and must cover
// 28.2 to reach the car's front with its margin at -4: at 60 that takes about 0.47 s, at the
// road's 10 it would take 2.8 s. The idle one has speed 0 and never gets there.
INSTANTIATE_TEST_SUITE_P(
    Table, SteerTest,
    ::testing::Values(
        SteerCase{"empty road: stays", Road({}), 0},
        SteerCase{"far threat ahead: stays rather than weave", Road({At(Kind::Threat, 0, 70)}), 0},
        SteerCase{"car ahead, left lane taken: goes right at once",
                  Road({At(Kind::Threat, 0, 6), At(Kind::Threat, -2, 8)}), 1},
        SteerCase{"cars beside close the way: stays until the own lane's car is near",
                  Road({At(Kind::Threat, 0, 30), At(Kind::Threat, -2, -6), At(Kind::Threat, 2, -6)}), 0},
        SteerCase{"passes through free lanes to the one that stays free",
                  Road({At(Kind::Threat, 0, 5), At(Kind::Threat, -2, 8), At(Kind::Threat, -4, 9),
                        At(Kind::Threat, 4, 9)}),
                  1},
        SteerCase{"a wide barrier closes two lanes", Road({At(Kind::Threat, -1, 6, 4.0f, kUnmeasured, 0.6f)}),
                  1},
        SteerCase{"a missile in flight down the lane", Road({At(Kind::Threat, 0, 25, 0.6f, 60.0f, 1.6f)}),
                  -1},
        SteerCase{"an idle missile far ahead does not come",
                  Road({At(Kind::Threat, 0, 24, 0.6f, 0.0f, 1.6f)}), 0},
        SteerCase{"something catching up from behind", Road({At(Kind::Threat, 0, -14, 1.6f, -12.0f)}), -1},
        SteerCase{"a missile sign in the lane: leaves it", Road({At(Kind::Warning, 0, 4, 0.6f)}), -1},
        SteerCase{"a sign in the next lane about to fire: keeps clear of it",
                  Road({Aged(At(Kind::Warning, 2.0f, 4, 0.6f), 1.0f)}), -1},
        SteerCase{"a pick-up in the next lane with nothing behind it", Road({At(Kind::Pickup, 2, 4)}), 1},
        SteerCase{"a pick-up behind a threat is not worth it",
                  Road({At(Kind::Pickup, 2, 20), At(Kind::Threat, 2, 14)}), 0},
        SteerCase{"lines up with a boss ahead", Road({At(Kind::Boss, 4, 25, 3.0f, 0.0f, 4.5f)}), 1},
        SteerCase{"a boss beside the car is dodged", Road({At(Kind::Boss, -2, -6, 3.0f, 0.0f, 4.5f)}), 1},
        SteerCase{"on a deck the outer lanes are off the road", Road({}, 4.0f, 2.5f), -1}),
    [](const ::testing::TestParamInfo<SteerCase>& p) {
        // A test name may hold only letters, digits and underscores, and must be unique within the
        // suite. Two case names that differ only in punctuation would become the same name here.
        std::string n = p.param.name;
        for (auto& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(AutoPlayerTest, FreeTimeIsZeroBesideTheCarAndIgnoresWhatIsBehindOrStill) {
    // One lane for each situation: lane 3 beside the car, lane 1 behind it, lane 4 ahead, lane 0
    // ahead but still, and lane 2 empty.
    auto free = LanePlanner::FreeAhead(Road({At(Kind::Threat, 2, -5), At(Kind::Threat, -2, -14),
                                             At(Kind::Threat, 4, 16), At(Kind::Threat, -4, 10, 1.6f, 0.0f)}));
    ASSERT_EQ(free.size(), 5u);
    EXPECT_FLOAT_EQ(free[3], 0.0f);                   // beside the car
    // At z -14 and moving with the road it only gets farther away, so the lane counts as free for
    // the whole horizon.
    EXPECT_FLOAT_EQ(free[1], LanePlanner::kHorizon);  // behind and going
    // The near end (16 - 1.6) meets the car's front with its margin (-6 + 1.6 + 0.4) at the road's speed.
    EXPECT_NEAR(free[4], (14.4f + 4.0f) / 10.0f, 1e-4f);
    EXPECT_FLOAT_EQ(free[0], LanePlanner::kHorizon);  // not coming
    EXPECT_FLOAT_EQ(free[2], LanePlanner::kHorizon);
}

TEST(AutoPlayerTest, MeasuredSpeedWinsOverTheRoadsAndASignClosesItsLane) {
    auto free = LanePlanner::FreeAhead(
        Road({At(Kind::Threat, 0, 16, 1.6f, 40.0f), At(Kind::Warning, -4, 4, 0.6f), At(Kind::Pickup, 4, 0)}));
    // 18.4 units at the measured 40 take 0.46 s; at the road's 10 it would be 1.84 s.
    EXPECT_NEAR(free[2], (14.4f + 4.0f) / 40.0f, 1e-4f);
    // The sign's lane counts as closed at once, although the sign at z 4 is still ahead of the
    // car.
    EXPECT_FLOAT_EQ(free[0], 0.0f);
    EXPECT_FLOAT_EQ(free[4], LanePlanner::kHorizon);  // a pick-up is no threat
}

TEST(AutoPlayerTest, DodgesEarlyAndStepsOneHalfLaneAtATime) {
    // Within a second of the car ahead the bot is already on its way, not waiting for the last moment.
    EXPECT_FLOAT_EQ(LanePlanner::ChooseX(Road({At(Kind::Threat, 0, 6), At(Kind::Threat, -2, 8)})), 1.0f);
    // The same road seen from where the first step led. ChooseX returns the next point half a lane
    // on, not the final lane: 0 to 1, then 1 to 2, the centre of lane 3.
    EXPECT_FLOAT_EQ(LanePlanner::ChooseX(Road({At(Kind::Threat, 0, 6), At(Kind::Threat, -2, 8)}, 1.0f)),
                    2.0f);
    EXPECT_FLOAT_EQ(LanePlanner::ChooseX(Road({})), 0.0f);
    // An outer lane has one way out only: on an empty road the car comes in from it.
    EXPECT_EQ(LanePlanner::ChooseLane(Road({}, -4.0f)), 1);
}

}  // namespace

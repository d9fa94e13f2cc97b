#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/LanePlanner.h"
#include "app/SignForecast.h"

using app::LanePlanner;
using app::RoadView;
using app::SeenObject;
using app::SignForecast;
using Kind = SeenObject::Kind;

namespace {

// The bot drives a small road of its own here: the hazards move as the run moves them, the car follows the
// finger at its pace, and a hit is any overlap of the car's body with a hazard's, without the plan's margins.
constexpr float kRoad = 40.0f;          // units a second, a run speed of 16
constexpr float kMissileSpeed = 48.0f;  // three times the run speed
constexpr float kStepTime = 0.6f;       // sign to flight at that speed
// The lowest run speed, 8: the road at 20, missiles at 24, a second from sign to flight. A missile then takes
// 0.2 s to pass the car, and a sweep's next lane comes 0.3 s after.
constexpr float kSlowRun = 8.0f;
constexpr float kCarZ = -5.0f;
constexpr float kMissileStart = 30.0f;  // where a group's missiles wait
constexpr float kDt = 1.0f / 60.0f;

float LaneX(int lane) {
    return LanePlanner::kLanes[static_cast<size_t>(lane)];
}

struct Hazard {
    bool missile = false;
    float x = 0.0f;
    float z = 0.0f;
    float width = 1.8f;  // a barrier a lane wide
    float length = 0.6f;
    float signAt = 0.0f;  // a missile's sign shows then; it flies kStepTime later
    int group = 0;        // missiles of one group: the later ones wait while the first fire
};

Hazard Barrier(int lane, float arrival) {
    Hazard h;
    h.x = LaneX(lane);
    // The near end meets the car's front then.
    h.z = kCarZ + LanePlanner::kCarHalfLength + h.length * 0.5f + kRoad * arrival;
    return h;
}

Hazard Missile(int lane, float signAt, int group = 0) {
    Hazard h;
    h.missile = true;
    h.x = LaneX(lane);
    h.z = kMissileStart;
    h.width = 0.6f;
    h.length = 1.6f;
    h.signAt = signAt;
    h.group = group;
    return h;
}

// A missile already in flight, its sign long shown, that reaches the car's front after the arrival time.
Hazard Flying(int lane, float arrival) {
    Hazard h = Missile(lane, -kStepTime - 1.0f);
    h.z = kCarZ + LanePlanner::kCarHalfLength + h.length * 0.5f + kMissileSpeed * arrival;
    return h;
}

struct Outcome {
    bool hit = false;
    float at = 0.0f;
    float carX = 0.0f;
};

Outcome Drive(std::vector<Hazard> hazards, int carLane, float run = kRoad / 2.5f) {
    const float road = 2.5f * run;
    const float missileSpeed = 3.0f * run;
    const float stepTime = std::clamp(8.0f / run, 0.6f, 1.1f);
    float carX = LaneX(carLane);
    std::vector<float> groupStart(8, 1e9f);
    for (const auto& h : hazards)
        if (h.missile)
            groupStart[static_cast<size_t>(h.group)] =
                std::min(groupStart[static_cast<size_t>(h.group)], h.signAt);
    for (float t = 0.0f; t < 6.0f; t += kDt) {
        RoadView view;
        view.carX = carX;
        view.carZ = kCarZ;
        view.roadSpeed = road;
        for (const auto& h : hazards) {
            // A missile is seen through its sign, in flight too.
            if (!h.missile) {
                SeenObject o;
                o.kind = Kind::Threat;
                o.x = h.x;
                o.z = h.z;
                o.width = h.width;
                o.length = h.length;
                o.speed = road;
                view.objects.push_back(o);
            }
            if (!h.missile) continue;
            const bool started = t >= groupStart[static_cast<size_t>(h.group)];
            if (t < h.signAt && !started) continue;
            SeenObject sign;
            sign.kind = Kind::Warning;
            sign.x = h.x;
            sign.z = h.z;
            sign.width = h.width;
            sign.length = h.length;
            sign.age = t - h.signAt;
            sign.flying = t >= h.signAt + stepTime;
            if (t < h.signAt) {
                // As the bot guesses it from the group's signs that have shown.
                std::vector<SignForecast::Sign> shown;
                std::vector<float> waiting;
                for (const auto& other : hazards) {
                    if (!other.missile || other.group != h.group) continue;
                    if (t >= other.signAt)
                        shown.push_back({other.x, t - other.signAt});
                    else
                        waiting.push_back(other.x);
                }
                const float showsIn = SignForecast::ShowsIn(shown, waiting, h.x);
                sign.waiting = showsIn < 0.0f;
                sign.age = sign.waiting ? 0.0f : -showsIn;
            }
            view.objects.push_back(sign);
        }
        const float wanted = LanePlanner::ChooseX(view);
        const float step = LanePlanner::kFingerSpeed * kDt;
        carX += std::clamp(wanted - carX, -step, step);
        for (auto& h : hazards) {
            if (!h.missile)
                h.z -= road * kDt;
            else if (t >= h.signAt + stepTime)
                h.z -= missileSpeed * kDt;
            if (std::fabs(h.x - carX) < h.width * 0.5f + LanePlanner::kCarHalfWidth &&
                std::fabs(h.z - kCarZ) < h.length * 0.5f + LanePlanner::kCarHalfLength)
                return {true, t, carX};
        }
    }
    return {false, 0.0f, carX};
}

struct HazardCase {
    std::string name;
    std::vector<Hazard> hazards;
    int carLane;
    float run = kRoad / 2.5f;
};

void PrintTo(const HazardCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<HazardCase> HazardCases() {
    std::vector<HazardCase> cases;
    for (int l = 0; l < 5; ++l) {
        const std::string in = "lane" + std::to_string(l);
        // One hazard in the car's own lane: a barrier, a missile whose sign shows now or later, a missile
        // already on its way.
        cases.push_back({"barrier_near_" + in, {Barrier(l, 0.4f)}, l});
        cases.push_back({"barrier_far_" + in, {Barrier(l, 2.0f)}, l});
        cases.push_back({"missile_sign_now_" + in, {Missile(l, 0.0f)}, l});
        cases.push_back({"missile_sign_later_" + in, {Missile(l, 1.5f)}, l});
        cases.push_back({"missile_flying_near_" + in, {Flying(l, 0.3f)}, l});
        cases.push_back({"missile_flying_far_" + in, {Flying(l, 0.7f)}, l});
        // A wall with one gap, the car two lanes from it (or at the far edge): it must cross to the gap.
        const int from = (l + 2) % 5;
        std::vector<Hazard> wall, missiles;
        for (int k = 0; k < 5; ++k)
            if (k != l) {
                wall.push_back(Barrier(k, 0.9f));
                missiles.push_back(Missile(k, 0.0f));
            }
        cases.push_back({"barrier_wall_gap_" + in, wall, from});
        cases.push_back({"missile_row_gap_" + in, missiles, from});
        // A sweep across every lane, a sign every 0.3 s from one edge: the car must get behind it.
        std::vector<Hazard> sweep, back;
        for (int k = 0; k < 5; ++k) {
            sweep.push_back(Missile(k, 0.3f * static_cast<float>(k)));
            back.push_back(Missile(4 - k, 0.3f * static_cast<float>(k)));
        }
        cases.push_back({"missile_sweep_rightwards_from_" + in, sweep, l});
        cases.push_back({"missile_sweep_leftwards_from_" + in, back, l});
        // The same at the lowest speed: the lanes' windows come close together, and the only way behind the
        // sweep is across a lane just after its missile, just before the next lane's.
        cases.push_back({"slow_missile_sweep_rightwards_from_" + in, sweep, l, kSlowRun});
        cases.push_back({"slow_missile_sweep_leftwards_from_" + in, back, l, kSlowRun});
    }
    return cases;
}

class HazardTest : public ::testing::TestWithParam<HazardCase> {};

TEST_P(HazardTest, TheCarGetsOutOfTheWayInTime) {
    const auto& c = GetParam();
    const auto outcome = Drive(c.hazards, c.carLane, c.run);
    EXPECT_FALSE(outcome.hit) << c.name << ": hit at " << outcome.at << " s, car at x " << outcome.carX;
}

INSTANTIATE_TEST_SUITE_P(Table, HazardTest, ::testing::ValuesIn(HazardCases()),
                         [](const ::testing::TestParamInfo<HazardCase>& p) { return p.param.name; });

// What hurts and what kills, when there is no way past without a hit.
RoadView Boxed(std::vector<SeenObject> extra, float life = 1.0f) {
    RoadView v;
    v.carX = 0.0f;
    v.carZ = kCarZ;
    v.roadSpeed = kRoad;
    v.life = life;
    for (int k = 0; k < 5; ++k) {
        if (k == 3) continue;  // the gap
        SeenObject b;
        b.kind = Kind::Threat;
        b.x = LaneX(k);
        b.z = 20.0f;
        b.width = 1.8f;
        b.length = 0.6f;
        b.speed = kRoad;
        v.objects.push_back(b);
    }
    v.objects.insert(v.objects.end(), extra.begin(), extra.end());
    return v;
}

SeenObject InTheGap(Kind kind, float width, float speed) {
    SeenObject o;
    o.kind = kind;
    o.x = LaneX(3);
    o.z = 19.0f;
    o.width = width;
    o.length = kind == Kind::Shot ? 0.6f : 3.2f;
    o.speed = speed;
    return o;
}

TEST(LanePlannerTest, ATrafficCarOrAShotInTheOnlyGapIsBetterThanABarrier) {
    // A crash with a car or a shot costs life; a barrier costs the run.
    EXPECT_EQ(LanePlanner::ChooseLane(Boxed({InTheGap(Kind::Traffic, 1.6f, 16.0f)})), 3);
    EXPECT_EQ(LanePlanner::ChooseLane(Boxed({InTheGap(Kind::Shot, 0.3f, 16.0f)})), 3);
    // A stream of shots is still crossed: each step under fire costs once, however many shots.
    std::vector<SeenObject> stream;
    for (int i = 0; i < 12; ++i) {
        auto s = InTheGap(Kind::Shot, 0.3f, 16.0f);
        s.z = 12.0f + 0.8f * static_cast<float>(i);
        stream.push_back(s);
    }
    EXPECT_EQ(LanePlanner::ChooseLane(Boxed(stream)), 3);
}

TEST(LanePlannerTest, OnADeckTheRailsHoldTheCar) {
    // Held at the right rail (x 2.5) with a missile coming down lane 2: the way out is inwards, not to
    // lane 4 beyond the rail.
    RoadView v;
    v.carX = 2.5f;
    v.carZ = kCarZ;
    v.roadSpeed = kRoad;
    v.limitX = 2.5f;
    v.limitFrom = 0.0f;
    v.limitUntil = 3.0f;
    SeenObject m;
    m.kind = Kind::Threat;
    m.x = LaneX(3);
    m.z = 15.0f;
    m.width = 0.6f;
    m.length = 1.6f;
    m.speed = kMissileSpeed;
    v.objects = {m};
    EXPECT_LT(LanePlanner::ChooseX(v), 2.0f);
}

}  // namespace

namespace {

TEST(SignForecastTest, ALayoutKeepsThePaceOfItsSignsOutwardsFromTheNewest) {
    using S = SignForecast::Sign;
    const std::vector<float> waiting = {0.0f, 2.0f, 4.0f};
    // A sweep from the left, 0.3 s a lane, its second sign 0.1 s ago.
    const std::vector<S> sweep = {{-4.0f, 0.4f}, {-2.0f, 0.1f}};
    EXPECT_NEAR(SignForecast::ShowsIn(sweep, waiting, 0.0f), 0.2f, 1e-5f);
    EXPECT_NEAR(SignForecast::ShowsIn(sweep, waiting, 2.0f), 0.5f, 1e-5f);
    EXPECT_NEAR(SignForecast::ShowsIn(sweep, waiting, 4.0f), 0.8f, 1e-5f);
    // Overdue: any moment now.
    EXPECT_FLOAT_EQ(SignForecast::ShowsIn({{{-4.0f, 1.0f}, {-2.0f, 0.7f}}}, waiting, 0.0f), 0.0f);
    // One sign, or a volley shown together: no pace to go by.
    EXPECT_LT(SignForecast::ShowsIn({{{-4.0f, 0.3f}}}, waiting, 0.0f), 0.0f);
    EXPECT_LT(SignForecast::ShowsIn({{{-4.0f, 0.3f}, {0.0f, 0.3f}, {4.0f, 0.29f}}}, {{-2.0f, 2.0f}}, 2.0f),
              0.0f);
    EXPECT_LT(SignForecast::ShowsIn({}, waiting, 0.0f), 0.0f);
}

}  // namespace

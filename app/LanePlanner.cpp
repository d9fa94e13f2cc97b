#include "app/LanePlanner.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace app {

namespace {

// Room kept beside a threat, and in front of and behind the car. A missile's lane is known from its sign:
// less room is kept beside it, or a sweep at a low speed leaves no way behind it.
constexpr float kMargin = 0.2f;
constexpr float kMissileMargin = 0.05f;
constexpr float kDepthMargin = 0.4f;
// The plan: the car's place across the road in steps of one unit (a half lane), and time in the steps
// the finger takes to move it one unit, as far ahead as the screen shows at speed.
constexpr int kPlaces = 9;
constexpr float kStep = 1.0f / LanePlanner::kFingerSpeed;
constexpr int kSteps = 48;
// Seen speeds are rounded to physics steps: a thing is taken to come this much sooner and go this much later.
constexpr float kTimeSlack = 0.03f;
// A missile flies once its sign has shown for the step time (8 over the run's speed, within 0.6 and 1.1 s;
// the road passes at 2.5 times the run's speed) and comes down its lane at three times the run's speed. The
// bot counts it a little early and late, as frames and the sign's first sight round the time: later than
// early, as the sign is seen a frame after it shows and the missile sets off a frame or two after its time.
// Once on its way, where it is is seen: its time is known (the physics steps only shorten it).
constexpr float kWarningEarly = 0.03f;
constexpr float kWarningLate = 0.05f;
constexpr float kFlyingSlack = 0.0f;
// A missile's place is known from its sign, not measured: less room is kept in front of and behind the car.
constexpr float kMissileDepthMargin = 0.05f;
// A homing missile's sign slides after the car, this many units a second, until its missile flies.
constexpr float kHomingSlide = 2.0f;
// Worth of a plan: a step survived outweighs everything else; then pick-ups, lining up with a boss,
// keeping clear of close calls, resting in a middle lane rather than between two or at the edge, and
// moving little.
constexpr float kDeath = -1000.0f;
constexpr float kPerStepAlive = 10.0f;
constexpr float kPickup = 6.0f;
// A step in the path of enemy fire, or of a traffic car, with a full life bar: worse than a close call, and a
// whole plan of them still better than a deadly crash. With less life a hit weighs more, as the life left
// (never taken below a tenth): near the end, a hit is as bad as a crash.
constexpr float kUnderFire = 15.0f;
constexpr float kInTraffic = 80.0f;
constexpr float kLeastLife = 0.1f;
constexpr float kBossPerSecond = 4.0f;
constexpr float kBetweenLanes = 0.05f;
constexpr float kPerMove = 0.1f;
constexpr float kCloseCall = 4.0f;  // a step in a place that is taken within kCloseSteps steps
constexpr int kCloseSteps = 16;
constexpr float kBeside = 0.5f;  // a step beside a taken place
constexpr float kEdge = 0.2f;
// Where the plan heads: its place this many steps on.
constexpr int kHeadingSteps = 12;

bool Overlaps(float objectX, float halfWidth, float laneX) {
    return std::fabs(objectX - laneX) < halfWidth + LanePlanner::kCarHalfWidth + kMargin;
}

// How far from the thing's middle the car's middle touches it, with the room kept.
float Reach(const SeenObject& o, float halfWidth) {
    return halfWidth + LanePlanner::kCarHalfWidth +
           (o.kind == SeenObject::Kind::Warning ? kMissileMargin : kMargin);
}

int NearestLane(float x) {
    int best = 0;
    for (int l = 1; l < 5; ++l)
        if (std::fabs(LanePlanner::kLanes[l] - x) < std::fabs(LanePlanner::kLanes[best] - x)) best = l;
    return best;
}

// When the thing overlaps the car's stretch of road, in seconds from now: [in, out]. False when it never
// does (behind and going, or ahead and not coming).
bool Window(const SeenObject& o, const RoadView& view, float& in, float& out) {
    const float nearEnd = o.z - o.length * 0.5f;
    const float farEnd = o.z + o.length * 0.5f;
    const float carFront = view.carZ + LanePlanner::kCarHalfLength + kDepthMargin;
    const float carBack = view.carZ - LanePlanner::kCarHalfLength - kDepthMargin;
    const float v = std::isnan(o.speed) ? view.roadSpeed : o.speed;  // towards -z
    constexpr float kStill = 0.5f;
    if (nearEnd <= carFront && farEnd >= carBack) {
        in = 0.0f;
        out = v > kStill ? (farEnd - carBack) / v : v < -kStill ? (carFront - nearEnd) / -v : 1e9f;
        return true;
    }
    if (nearEnd > carFront) {
        if (v <= kStill) return false;
        in = (nearEnd - carFront) / v;
        out = (farEnd - carBack) / v;
        return true;
    }
    if (v >= -kStill) return false;
    in = (carBack - farEnd) / -v;
    out = (carFront - nearEnd) / -v;
    return true;
}

// Seconds until the missile of a lane sign flies.
float Launch(const SeenObject& o, const RoadView& view) {
    if (o.flying) return 0.0f;
    const float run = view.roadSpeed / 2.5f;
    const float stepTime = o.stepTime > 0.0f ? o.stepTime
                           : run > 0.0f      ? std::clamp(8.0f / run, 0.6f, 1.1f)
                                             : 1.1f;
    return std::max(0.0f, stepTime - (o.waiting ? 0.0f : o.age));
}

// When the missile of a lane sign overlaps the car's stretch of road, in seconds from now. False when it
// cannot reach the car (it waits behind it).
bool WarningWindow(const SeenObject& o, const RoadView& view, float& in, float& out) {
    const float v = 3.0f * view.roadSpeed / 2.5f;
    const float nearEnd = o.z - o.length * 0.5f;
    const float farEnd = o.z + o.length * 0.5f;
    const float carFront = view.carZ + LanePlanner::kCarHalfLength + kMissileDepthMargin;
    const float carBack = view.carZ - LanePlanner::kCarHalfLength - kMissileDepthMargin;
    if (v <= 0.0f || farEnd < carBack) return false;
    const float launch = Launch(o, view);
    const float early = o.flying ? kFlyingSlack : kWarningEarly;
    const float late = o.flying ? kFlyingSlack : kWarningLate;
    in = std::max(0.0f, launch + std::max(0.0f, nearEnd - carFront) / v - early);
    out = o.waiting ? 1e9f : launch + (farEnd - carBack) / v + late;
    return true;
}

float HalfWidth(const SeenObject& o, const RoadView& view) {
    if (o.kind != SeenObject::Kind::Warning || !o.homing) return o.width * 0.5f;
    return o.width * 0.5f + kHomingSlide * (Launch(o, view) + kWarningLate);
}

float PlaceX(int p) {
    return static_cast<float>(p - kPlaces / 2);
}

// A step of the plan is worked out for a few more places than the road has, all of them taken, so that the
// compiler can do a step's places side by side.
constexpr int kPlanWidth = 12;
static_assert(kPlanWidth >= kPlaces && kPlanWidth <= 32);

// Which of the plan's steps each place is taken in, in which steps a move from it to the next place on either
// side runs into something, and what being there at a step is worth. A move takes the car across the road
// during the step: it meets what is beside its path only while it is beside it, so that a missile's lane
// is crossed just behind it or just before the next of a sweep. Fixed-size, on the stack: the bot plans
// every frame.
struct Plan {
    std::array<uint64_t, kPlaces> taken{};    // per place, bit i: step i
    std::array<uint64_t, kPlaces> toLeft{};   // per place, bit i: moving to the place on its left in step i
    std::array<uint64_t, kPlaces> toRight{};  // ... and to the right
    // Per step, bit p: place p (and the places past the road, and the moves off it).
    std::array<uint32_t, kSteps + 1> takenAt{};
    std::array<uint32_t, kSteps + 1> leftAt{};
    std::array<uint32_t, kSteps + 1> rightAt{};
    std::array<std::array<float, kPlanWidth>, kSteps + 1> worth;  // [step][place]

    bool Taken(int p, int i) const { return ((taken[static_cast<size_t>(p)] >> i) & 1u) != 0; }
};

constexpr uint64_t kAllSteps = (uint64_t{1} << (kSteps + 1)) - 1;
static_assert(kSteps + 1 <= 64, "a place's steps fit one word");

// Steps first to last, as bits; none when last < first.
uint64_t StepBits(int first, int last) {
    if (first > last) return 0;
    return (kAllSteps >> (kSteps - last)) & ~((uint64_t{1} << first) - 1);
}

int StepOf(float seconds) {
    return static_cast<int>(std::floor(std::min(seconds, 1e6f) / kStep));
}

// The steps in which a move from x one unit along dir (-1 or 1) meets a thing in [in, out] seconds whose
// middle is within reach of the car's middle at objectX: while the car is within reach during the step.
uint64_t MoveSteps(float x, int dir, float objectX, float reach, float in, float out) {
    const float a = x - objectX;
    // Within reach while |a + dir * s| < reach, s the part of the step gone.
    const float lo = std::max(0.0f, dir > 0 ? -reach - a : a - reach);
    const float hi = std::min(1.0f, dir > 0 ? reach - a : a + reach);
    if (lo >= hi) return 0;
    const int first = static_cast<int>(std::ceil(std::min(in, 1e6f) / kStep - hi));
    const int last = static_cast<int>(std::floor(std::min(out, 1e6f) / kStep - lo));
    return StepBits(std::max(0, first), std::min(kSteps - 1, last));
}

// What a step costs that many steps before its place is taken (1..kCloseSteps).
constexpr std::array<float, kCloseSteps + 1> CloseCallCosts() {
    std::array<float, kCloseSteps + 1> costs{};
    for (int d = 1; d <= kCloseSteps; ++d)
        costs[static_cast<size_t>(d)] =
            kCloseCall * static_cast<float>(kCloseSteps + 1 - d) / static_cast<float>(kCloseSteps);
    return costs;
}
constexpr auto kCloseCallCost = CloseCallCosts();

void Occupancy(const RoadView& view, Plan& plan) {
    std::array<float, kPlanWidth> start{};
    for (int p = 0; p < kPlaces; ++p) {
        // An outer lane has one way out only. Between two lanes the car is in the way of both.
        const float cost = (p % 2 != 0 ? kBetweenLanes : 0.0f) + (std::fabs(PlaceX(p)) > 2.5f ? kEdge : 0.0f);
        start[static_cast<size_t>(p)] = 0.0f - cost;
    }
    plan.worth.fill(start);
    // Per place, bit i: in the path of a shot, or of a traffic car, at step i.
    std::array<uint64_t, kPlaces> fire{};
    std::array<uint64_t, kPlaces> traffic{};
    for (const auto& o : view.objects) {
        if (o.kind == SeenObject::Kind::Boss) {
            // Lined up with it, the car's fire hits it.
            const int p = std::clamp(static_cast<int>(std::lround(o.x)) + kPlaces / 2, 0, kPlaces - 1);
            for (auto& row : plan.worth)
                row[static_cast<size_t>(p)] += kBossPerSecond * kStep;
        }
        float in = 0.0f, out = 0.0f;
        if (!(o.kind == SeenObject::Kind::Warning ? WarningWindow(o, view, in, out)
                                                  : Window(o, view, in, out)))
            continue;
        if (in > kStep * static_cast<float>(kSteps)) continue;
        const float halfWidth = HalfWidth(o, view);
        if (o.kind == SeenObject::Kind::Pickup) {
            // Spread over the steps it takes to pass, so that it counts once.
            const int first = std::max(0, StepOf(in));
            const int last = std::min(kSteps, StepOf(out));
            if (first > last) continue;
            const float share = kPickup / static_cast<float>(last - first + 1);
            for (int p = 0; p < kPlaces; ++p) {
                if (!Overlaps(o.x, halfWidth, PlaceX(p))) continue;
                for (int i = first; i <= last; ++i)
                    plan.worth[static_cast<size_t>(i)][static_cast<size_t>(p)] += share;
            }
            continue;
        }
        // A sign's times are known from the road's speed; what is measured from frame to frame less so.
        const float slack = o.kind == SeenObject::Kind::Warning ? 0.0f : kTimeSlack;
        in -= slack;
        out += slack;
        const uint64_t steps = StepBits(std::max(0, StepOf(in)), std::min(kSteps, StepOf(out)));
        const float reach = Reach(o, halfWidth);
        const bool soft = o.kind == SeenObject::Kind::Shot || o.kind == SeenObject::Kind::Traffic;
        auto& marks = o.kind == SeenObject::Kind::Shot      ? fire
                      : o.kind == SeenObject::Kind::Traffic ? traffic
                                                            : plan.taken;
        for (int p = 0; p < kPlaces; ++p) {
            const auto pp = static_cast<size_t>(p);
            if (std::fabs(o.x - PlaceX(p)) < reach) marks[pp] |= steps;
            if (soft) continue;
            if (p > 0) plan.toLeft[pp] |= MoveSteps(PlaceX(p), -1, o.x, reach, in, out);
            if (p + 1 < kPlaces) plan.toRight[pp] |= MoveSteps(PlaceX(p), 1, o.x, reach, in, out);
        }
    }
    // Beyond the rails of a deck the car is held at them: no place to be, nor to move to or from, while on
    // it.
    if (view.limitX < PlaceX(kPlaces - 1)) {
        const uint64_t onDeck = StepBits(std::max(0, StepOf(view.limitFrom - kTimeSlack)),
                                         std::min(kSteps, StepOf(view.limitUntil + kTimeSlack)));
        auto beyond = [&](int p) { return std::fabs(PlaceX(p)) > view.limitX + 0.01f; };
        for (int p = 0; p < kPlaces; ++p) {
            const auto pp = static_cast<size_t>(p);
            if (beyond(p)) plan.taken[pp] |= onDeck;
            if (p > 0 && (beyond(p) || beyond(p - 1))) plan.toLeft[pp] |= onDeck;
            if (p + 1 < kPlaces && (beyond(p) || beyond(p + 1))) plan.toRight[pp] |= onDeck;
        }
    }
    // In a car's or a shot's path, once a step however many come: a stream of shots is crossed as readily
    // as one.
    const float life = std::max(kLeastLife, std::isfinite(view.life) ? std::min(view.life, 1.0f) : 1.0f);
    const float underFire = kUnderFire / life;
    const float inTraffic = kInTraffic / life;
    for (int p = 0; p < kPlaces; ++p) {
        const auto pp = static_cast<size_t>(p);
        for (uint64_t cells = (fire[pp] | traffic[pp]) & ~plan.taken[pp]; cells != 0; cells &= cells - 1) {
            const int i = std::countr_zero(cells);
            const uint64_t bit = uint64_t{1} << i;
            plan.worth[static_cast<size_t>(i)][pp] -= (traffic[pp] & bit) != 0 ? inTraffic : underFire;
        }
    }
    // Close calls cost: a place shortly before something takes it, and a place right beside one taken, so
    // that the car gets out of the way early rather than at the last step.
    for (int p = 0; p < kPlaces; ++p) {
        auto hard = [&](int q) {
            return plan.taken[static_cast<size_t>(q)] | traffic[static_cast<size_t>(q)];
        };
        const uint64_t own = hard(p);
        const uint64_t beside = (p > 0 ? hard(p - 1) : 0) | (p + 1 < kPlaces ? hard(p + 1) : 0);
        // Steps with something taking the place within kCloseSteps steps after them.
        uint64_t soon = own >> 1;
        soon |= soon >> 1;
        soon |= soon >> 2;
        soon |= soon >> 4;
        soon |= soon >> 8;
        static_assert(kCloseSteps == 16, "the shifts above reach kCloseSteps steps ahead");
        for (uint64_t cells = (soon | beside) & ~own & kAllSteps; cells != 0; cells &= cells - 1) {
            const int i = std::countr_zero(cells);
            const uint64_t bit = uint64_t{1} << i;
            float& w = plan.worth[static_cast<size_t>(i)][static_cast<size_t>(p)];
            if (soon & bit) w -= kCloseCallCost[static_cast<size_t>(std::countr_zero(own >> (i + 1)) + 1)];
            if (beside & bit) w -= kBeside;
        }
    }
    constexpr uint32_t kPastTheRoad = ((uint32_t{1} << kPlanWidth) - 1) & ~((uint32_t{1} << kPlaces) - 1);
    // No way off the road's edges.
    plan.takenAt.fill(kPastTheRoad);
    plan.leftAt.fill(kPastTheRoad | 1u);
    plan.rightAt.fill(kPastTheRoad | (uint32_t{1} << (kPlaces - 1)));
    auto byStep = [](const std::array<uint64_t, kPlaces>& perPlace,
                     std::array<uint32_t, kSteps + 1>& perStep) {
        for (int p = 0; p < kPlaces; ++p)
            for (uint64_t cells = perPlace[static_cast<size_t>(p)]; cells != 0; cells &= cells - 1)
                perStep[static_cast<size_t>(std::countr_zero(cells))] |= uint32_t{1} << p;
    };
    byStep(plan.taken, plan.takenAt);
    byStep(plan.toLeft, plan.leftAt);
    byStep(plan.toRight, plan.rightAt);
}

}  // namespace

std::vector<float> LanePlanner::FreeAhead(const RoadView& view) {
    std::vector<float> free(5, LanePlanner::kHorizon);
    for (const auto& o : view.objects) {
        if (o.kind == SeenObject::Kind::Pickup) continue;
        float in = 0.0f, out = 0.0f;
        if (o.kind == SeenObject::Kind::Warning) {
            in = 0.0f;
        } else if (!Window(o, view, in, out)) {
            continue;
        }
        for (int l = 0; l < 5; ++l)
            if (Overlaps(o.x, o.width * 0.5f, LanePlanner::kLanes[l]))
                free[static_cast<size_t>(l)] =
                    std::min(free[static_cast<size_t>(l)], std::min(in, LanePlanner::kHorizon));
    }
    return free;
}

namespace {

// Best worth from each place at a step on, with a place that cannot be moved into beyond each edge (index
// 1 is place 0), so that the plan needs no bounds checks.
using Row = std::array<float, kPlanWidth + 2>;
constexpr float kNoWay = -std::numeric_limits<float>::infinity();

// Bit q: place q, for testing a step's taken places side by side.
constexpr std::array<uint32_t, kPlanWidth> kPlaceBits = [] {
    std::array<uint32_t, kPlanWidth> bits{};
    for (size_t q = 0; q < kPlanWidth; ++q)
        bits[q] = uint32_t{1} << q;
    return bits;
}();

float DeathAt(int i) {
    // Hit here: dying later is still better than dying sooner.
    return kDeath + kPerStepAlive * static_cast<float>(i);
}

// The ways on from place p at step i, each worth `here` and the best from step i + 1 on where it goes: stay,
// or move one unit aside; none where it runs into something.
struct Ways {
    float stay;
    float left;
    float right;
};

Ways WaysFrom(const Plan& plan, int i, const Row& after, float here, int p) {
    const auto ii = static_cast<size_t>(i);
    const uint32_t bit = uint32_t{1} << p;
    const auto at = static_cast<size_t>(p + 1);
    return {(plan.takenAt[ii] & bit) != 0 ? kNoWay : here + after[at],
            (plan.leftAt[ii] & bit) != 0 ? kNoWay : here + after[at - 1] - kPerMove,
            (plan.rightAt[ii] & bit) != 0 ? kNoWay : here + after[at + 1] - kPerMove};
}

// Where the best way goes: staying on a tie, then the left.
int Pick(const Ways& w, int p) {
    float b = w.stay;
    int to = p;
    if (w.left > b) {
        b = w.left;
        to = p - 1;
    }
    if (w.right > b) to = p + 1;
    return to;
}

// One step of the plan, backwards: the best worth from each place on, given the best from the next step on
// (`after`). WaysFrom for every place at once, without branches; a place with no way on is a death here.
// Four places a lane where the processor has them: the same sums in the same order, so the same bits.
void BestStep(const std::array<float, kPlanWidth>& worth, uint32_t taken, uint32_t left, uint32_t right,
              float death, const Row& after, Row& row) {
    row[0] = row[kPlanWidth + 1] = kNoWay;
#if defined(__SSE2__)
    static_assert(kPlanWidth % 4 == 0);
    const __m128 alive = _mm_set1_ps(kPerStepAlive);
    const __m128 move = _mm_set1_ps(kPerMove);
    const __m128 noWay = _mm_set1_ps(kNoWay);
    const __m128 dead = _mm_set1_ps(death);
    const __m128i zero = _mm_setzero_si128();
    const __m128i takenBits = _mm_set1_epi32(static_cast<int>(taken));
    const __m128i leftBits = _mm_set1_epi32(static_cast<int>(left));
    const __m128i rightBits = _mm_set1_epi32(static_cast<int>(right));
    // All ones where the place's bit is clear: the way is open.
    auto open = [&](__m128i bits, __m128i places) {
        return _mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(bits, places), zero));
    };
    auto pick = [](__m128 mask, __m128 yes, __m128 no) {
        return _mm_or_ps(_mm_and_ps(mask, yes), _mm_andnot_ps(mask, no));
    };
    for (size_t q = 0; q < kPlanWidth; q += 4) {
        const __m128i places = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&kPlaceBits[q]));
        const __m128 here = _mm_add_ps(alive, _mm_loadu_ps(&worth[q]));
        const __m128 stay =
            pick(open(takenBits, places), _mm_add_ps(here, _mm_loadu_ps(&after[q + 1])), noWay);
        const __m128 toLeft =
            pick(open(leftBits, places), _mm_sub_ps(_mm_add_ps(here, _mm_loadu_ps(&after[q])), move), noWay);
        const __m128 toRight = pick(open(rightBits, places),
                                    _mm_sub_ps(_mm_add_ps(here, _mm_loadu_ps(&after[q + 2])), move), noWay);
        // max(a, b) is a > b ? a : b, as below.
        const __m128 b = _mm_max_ps(toRight, _mm_max_ps(toLeft, stay));
        _mm_storeu_ps(&row[q + 1], pick(_mm_cmpgt_ps(b, noWay), b, dead));
    }
#else
    for (size_t q = 0; q < kPlanWidth; ++q) {
        const float here = kPerStepAlive + worth[q];
        const float stay = (taken & kPlaceBits[q]) != 0 ? kNoWay : here + after[q + 1];
        const float toLeft = (left & kPlaceBits[q]) != 0 ? kNoWay : here + after[q] - kPerMove;
        const float toRight = (right & kPlaceBits[q]) != 0 ? kNoWay : here + after[q + 2] - kPerMove;
        float b = toLeft > stay ? toLeft : stay;
        b = toRight > b ? toRight : b;
        row[q + 1] = b > kNoWay ? b : death;
    }
#endif
}

// The best plan's place the given step (1..kHeadingSteps) from now.
int PlanPlace(const RoadView& view, int step) {
    Plan plan;
    Occupancy(view, plan);
    // Planned backwards from the last step. Step 0 is where the car is, so it is not planned.
    std::array<Row, kSteps + 1> best;
    {
        const uint32_t taken = plan.takenAt[kSteps];
        Row& last = best[kSteps];
        last[0] = last[kPlanWidth + 1] = kNoWay;
        for (size_t q = 0; q < kPlanWidth; ++q)
            last[q + 1] =
                (taken & kPlaceBits[q]) != 0 ? DeathAt(kSteps) : kPerStepAlive + plan.worth[kSteps][q];
    }
    for (int i = kSteps - 1; i >= 1; --i) {
        const auto ii = static_cast<size_t>(i);
        const uint32_t taken = plan.takenAt[ii];
        const uint32_t left = plan.leftAt[ii];
        const uint32_t right = plan.rightAt[ii];
        BestStep(plan.worth[ii], taken, left, right, DeathAt(i), best[ii + 1], best[ii]);
    }
    // From where the car is. What takes its place now may be what it is escaping: a move out of it needs
    // only the place it goes to free now.
    // On a deck, held at its rails, the car is at the outermost place within them.
    const float rail = view.limitFrom <= 0.0f ? std::floor(view.limitX + 0.01f) : PlaceX(kPlaces - 1);
    int place = std::clamp(static_cast<int>(std::lround(std::clamp(view.carX, -rail, rail))) + kPlaces / 2, 0,
                           kPlaces - 1);
    {
        Ways w = WaysFrom(plan, 0, best[1], 0.0f, place);
        const uint32_t taken = plan.takenAt[0];
        if ((taken >> place) & 1u) {
            w.stay = DeathAt(0);
            if (place > 0 && !((taken >> (place - 1)) & 1u))
                w.left = best[1][static_cast<size_t>(place)] - kPerMove;
            if (place + 1 < kPlaces && !((taken >> (place + 1)) & 1u))
                w.right = best[1][static_cast<size_t>(place + 2)] - kPerMove;
        }
        place = Pick(w, place);
    }
    // On along the plan: the same choice as when it was planned.
    for (int i = 1; i < step; ++i) {
        const auto ii = static_cast<size_t>(i);
        place = Pick(WaysFrom(plan, i, best[ii + 1],
                              kPerStepAlive + plan.worth[ii][static_cast<size_t>(place)], place),
                     place);
    }
    return place;
}

}  // namespace

float LanePlanner::ChooseX(const RoadView& view) {
    // The plan's next step: the finger gets there in a step at its own pace.
    return PlaceX(PlanPlace(view, 1));
}

int LanePlanner::ChooseLane(const RoadView& view) {
    return NearestLane(PlaceX(PlanPlace(view, kHeadingSteps)));
}

}  // namespace app

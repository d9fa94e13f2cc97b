#include "app/AutoPlayer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Journal.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiDriver.h"
#include "game/bosses/Chefe3SubTiro.h"
#include "game/bosses/Chefe3Tiro.h"
#include "game/bosses/TiroChefe1Tutorial.h"
#include "game/bosses/TiroChefe2.h"
#include "game/car/MoveCarro.h"
#include "game/enemy/Bomba.h"
#include "game/enemy/MoveMissil.h"
#include "game/enemy/TiroInimigo.h"
#include "game/finalbosses/Chefe6Tiro.h"
#include "game/finalbosses/Chefe8Tiro.h"
#include "game/finalbosses/Chefe9Bomba.h"
#include "game/finalbosses/Chefe9Tiro.h"
#include "game/finalbosses/MoveTiroChefe.h"
#include "game/foundation/ControlaGasolina.h"
#include "game/foundation/ControlaGemas.h"
#include "game/foundation/SaveGame.h"
#include "game/ladder/BombaPreChefe2.h"
#include "game/ladder/TiroPreChefe2.h"
#include "game/ladder/TiroPreChefe3.h"
#include "game/menus/ControlaMapa.h"
#include "game/menus/ControlaMenu.h"
#include "game/menus/TutorialMenu.h"
#include "game/run/ControlaGameplay.h"
#include "game/run/VariaveisUsuario.h"
#include "game/runscreens/ControlaGUIGP.h"
#include "game/runscreens/ControlaXP.h"
#include "game/runscreens/RetornoGameplay.h"
#include "game/ui/Prompt.h"
#include "game/ui/PromptUI.h"

namespace app {

namespace {

constexpr float kCarHalfWidth = 0.8f;
constexpr float kCarHalfLength = 1.6f;
// Room kept beside a threat, and in front of and behind the car.
constexpr float kMargin = 0.2f;
constexpr float kDepthMargin = 0.4f;
// The plan: the car's place across the road in steps of one unit (a half lane), and time in the steps
// the finger takes to move it one unit, as far ahead as the screen shows at speed.
constexpr int kPlaces = 9;
constexpr float kStep = 1.0f / AutoPlayer::kFingerSpeed;
constexpr int kSteps = 48;
// Seen speeds are rounded to physics steps: a thing is taken to come this much sooner and go this much later.
constexpr float kTimeSlack = 0.03f;
// How long a thing gone from sight is still reckoned with.
constexpr double kForgetAfter = 0.3;
// Bodies this wide are bosses: the bot lines up with them instead of dodging them.
constexpr float kBossWidth = 2.6f;
// A sign that slides after the car (a homing missile) may slide this much further before its missile
// flies: about a second at its pace.
constexpr float kWarningDrift = 2.4f;
// A missile flies some time after its sign shows (at least this long): its lane may be crossed until
// then, and always for a moment.
constexpr float kWarningLead = 0.6f;
constexpr float kWarningCrossing = 0.2f;
// Worth of a plan: a step survived outweighs everything else; then pick-ups, lining up with a boss,
// keeping clear of close calls, resting in a middle lane rather than between two or at the edge, and
// moving little.
constexpr float kDeath = -1000.0f;
constexpr float kPerStepAlive = 10.0f;
constexpr float kPickup = 6.0f;
constexpr float kBossPerSecond = 4.0f;
constexpr float kBetweenLanes = 0.05f;
constexpr float kPerMove = 0.1f;
constexpr float kCloseCall = 4.0f;  // a step in a place that is taken within kCloseSteps steps
constexpr int kCloseSteps = 16;
constexpr float kBeside = 0.5f;  // a step beside a taken place
constexpr float kOffRoad = 20.0f;
constexpr float kEdge = 0.2f;
// Where the plan heads: its place this many steps on.
constexpr int kHeadingSteps = 12;
// The road's lateral limit on a raised deck, and how early the bot keeps within it before the deck.
constexpr float kDeckLimit = 2.5f;
constexpr float kDeckLead = 0.8f;

bool Overlaps(float objectX, float halfWidth, float laneX) {
    return std::fabs(objectX - laneX) < halfWidth + kCarHalfWidth + kMargin;
}

int NearestLane(float x) {
    int best = 0;
    for (int l = 1; l < 5; ++l)
        if (std::fabs(AutoPlayer::kLanes[l] - x) < std::fabs(AutoPlayer::kLanes[best] - x)) best = l;
    return best;
}

// When the thing overlaps the car's stretch of road, in seconds from now: [in, out]. False when it never
// does (behind and going, or ahead and not coming).
bool Window(const SeenObject& o, const RoadView& view, float& in, float& out) {
    const float nearEnd = o.z - o.length * 0.5f;
    const float farEnd = o.z + o.length * 0.5f;
    const float carFront = view.carZ + kCarHalfLength + kDepthMargin;
    const float carBack = view.carZ - kCarHalfLength - kDepthMargin;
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

constexpr std::string_view kTagEnemy = "Inimigo";
constexpr std::string_view kTagObstacle = "Obstaculos";
constexpr std::string_view kTagPickup = "Bonus";
constexpr std::string_view kTagUntagged = "Untagged";

float PlaceX(int p) {
    return static_cast<float>(p - kPlaces / 2);
}

// A step of the plan is worked out for a few more places than the road has, all of them taken, so that the
// compiler can do a step's places side by side.
constexpr int kPlanWidth = 12;
static_assert(kPlanWidth >= kPlaces && kPlanWidth <= 32);

// Which of the plan's steps each place is taken in, and what being there at a step is worth. Fixed-size, on
// the stack: the bot plans every frame.
struct Plan {
    std::array<uint64_t, kPlaces> taken{};       // per place, bit i: step i
    std::array<uint32_t, kSteps + 1> takenAt{};  // per step, bit p: place p (and the places past the road)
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
        // Beyond the rails (on a deck) the car is held at them: no place to plan for. An outer lane has one
        // way out only. Between two lanes the car is in the way of both.
        const float cost = (std::fabs(PlaceX(p)) > view.limitX + 0.01f ? kOffRoad : 0.0f) +
                           (p % 2 != 0 ? kBetweenLanes : 0.0f) + (std::fabs(PlaceX(p)) > 2.5f ? kEdge : 0.0f);
        start[static_cast<size_t>(p)] = 0.0f - cost;
    }
    plan.worth.fill(start);
    for (const auto& o : view.objects) {
        if (o.kind == SeenObject::Kind::Boss) {
            // Lined up with it, the car's fire hits it.
            const int p = std::clamp(static_cast<int>(std::lround(o.x)) + kPlaces / 2, 0, kPlaces - 1);
            for (auto& row : plan.worth)
                row[static_cast<size_t>(p)] += kBossPerSecond * kStep;
        }
        float in = 0.0f, out = 0.0f;
        if (o.kind == SeenObject::Kind::Warning) {
            in = std::max(kWarningCrossing, kWarningLead - o.age);
            out = 1e9f;
        } else if (!Window(o, view, in, out)) {
            continue;
        }
        if (in > kStep * static_cast<float>(kSteps)) continue;
        const float halfWidth = o.width * 0.5f;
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
        const uint64_t steps =
            StepBits(std::max(0, StepOf(in - kTimeSlack)), std::min(kSteps, StepOf(out + kTimeSlack)));
        for (int p = 0; p < kPlaces; ++p)
            if (Overlaps(o.x, halfWidth, PlaceX(p))) plan.taken[static_cast<size_t>(p)] |= steps;
    }
    // Close calls cost: a place shortly before something takes it, and a place right beside one taken, so
    // that the car gets out of the way early rather than at the last step.
    for (int p = 0; p < kPlaces; ++p) {
        const uint64_t own = plan.taken[static_cast<size_t>(p)];
        const uint64_t beside = (p > 0 ? plan.taken[static_cast<size_t>(p - 1)] : 0) |
                                (p + 1 < kPlaces ? plan.taken[static_cast<size_t>(p + 1)] : 0);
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
    plan.takenAt.fill(kPastTheRoad);
    for (int p = 0; p < kPlaces; ++p)
        for (uint64_t cells = plan.taken[static_cast<size_t>(p)]; cells != 0; cells &= cells - 1)
            plan.takenAt[static_cast<size_t>(std::countr_zero(cells))] |= uint32_t{1} << p;
}

}  // namespace

std::vector<float> AutoPlayer::FreeAhead(const RoadView& view) {
    std::vector<float> free(5, kHorizon);
    for (const auto& o : view.objects) {
        if (o.kind == SeenObject::Kind::Pickup) continue;
        float in = 0.0f, out = 0.0f;
        if (o.kind == SeenObject::Kind::Warning) {
            in = 0.0f;
        } else if (!Window(o, view, in, out)) {
            continue;
        }
        for (int l = 0; l < 5; ++l)
            if (Overlaps(o.x, o.width * 0.5f, kLanes[l]))
                free[static_cast<size_t>(l)] = std::min(free[static_cast<size_t>(l)], std::min(in, kHorizon));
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

// The best from step i + 1 on, for moving into each place at step i: none where something takes it then
// (the car is partly there during the step already).
Row Open(const Plan& plan, int i, const Row& after) {
    const uint32_t taken = plan.takenAt[static_cast<size_t>(i)];
    Row open;
    open[0] = kNoWay;
    open[kPlanWidth + 1] = kNoWay;
    for (size_t q = 0; q < kPlanWidth; ++q) {
        const float a = after[q + 1];
        open[q + 1] = (taken & kPlaceBits[q]) != 0 ? kNoWay : a;
    }
    return open;
}

// From a free place: stay, or move one unit aside. The worth of the best; where it goes in `to` (staying on a
// tie, then the left).
float BestMove(const Row& open, const Row& after, float here, int p, int& to) {
    const auto at = static_cast<size_t>(p + 1);
    float b = here + after[at];
    to = p;
    const float left = here + open[at - 1] - kPerMove;
    if (left > b) {
        b = left;
        to = p - 1;
    }
    const float right = here + open[at + 1] - kPerMove;
    if (right > b) {
        b = right;
        to = p + 1;
    }
    return b;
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
        const float death = DeathAt(i);
        // Places whose left and whose right neighbour is taken at this step (the edges' neighbours are
        // blocked in the rows already).
        const uint32_t takenLeft = taken << 1;
        const uint32_t takenRight = taken >> 1;
        const Row& after = best[ii + 1];
        Row& row = best[ii];
        row[0] = row[kPlanWidth + 1] = kNoWay;
        // BestMove for every place at once, without branches.
        for (size_t q = 0; q < kPlanWidth; ++q) {
            const float here = kPerStepAlive + plan.worth[ii][q];
            const float stay = here + after[q + 1];
            const float toLeft = after[q];
            const float toRight = after[q + 2];
            const float left = here + ((takenLeft & kPlaceBits[q]) != 0 ? kNoWay : toLeft) - kPerMove;
            const float right = here + ((takenRight & kPlaceBits[q]) != 0 ? kNoWay : toRight) - kPerMove;
            float b = left > stay ? left : stay;
            b = right > b ? right : b;
            row[q + 1] = (taken & kPlaceBits[q]) != 0 ? death : b;
        }
    }
    // From where the car is, whatever takes that place now (it may be what the car is escaping).
    int place = std::clamp(static_cast<int>(std::lround(view.carX)) + kPlaces / 2, 0, kPlaces - 1);
    {
        const Row open = Open(plan, 0, best[1]);
        const auto at = static_cast<size_t>(place + 1);
        float b = best[1][at];
        int to = place;
        if (open[at - 1] - kPerMove > b) {
            b = open[at - 1] - kPerMove;
            to = place - 1;
        }
        if (open[at + 1] - kPerMove > b) to = place + 1;
        place = to;
    }
    // On along the plan: the same choice as when it was planned.
    for (int i = 1; i < step; ++i) {
        if (plan.Taken(place, i)) continue;
        const auto ii = static_cast<size_t>(i);
        const Row open = Open(plan, i, best[ii + 1]);
        int to = place;
        BestMove(open, best[ii + 1], kPerStepAlive + plan.worth[ii][static_cast<size_t>(place)], place, to);
        place = to;
    }
    return place;
}

}  // namespace

float AutoPlayer::ChooseX(const RoadView& view) {
    // The plan's next step: the finger gets there in a step at its own pace.
    return PlaceX(PlanPlace(view, 1));
}

int AutoPlayer::ChooseLane(const RoadView& view) {
    return NearestLane(PlaceX(PlanPlace(view, kHeadingSteps)));
}

AutoPlayer::Track& AutoPlayer::Follow(const void* key, float z, double now) {
    auto [it, fresh] = tracks_.try_emplace(key, Track{});
    auto& t = it->second;
    const double dt = now - t.seen;
    const float instant = dt > 0.0 ? static_cast<float>((t.z - z) / dt) : 0.0f;
    // A thing seen again after a gap, or sent back up the road from its pool, is measured afresh.
    if (fresh || dt <= 0.0 || dt > 0.1 || instant < -100.0f || instant > 400.0f) {
        t = Track{z, now, z, now, std::numeric_limits<float>::quiet_NaN()};
        return t;
    }
    // Things move in physics steps, not frames: the speed is taken over a tenth of a second, unless it
    // jumps (a missile that sets off).
    if (now - t.refSeen >= 0.099) {
        t.speed = static_cast<float>((t.refZ - z) / (now - t.refSeen));
        t.refZ = z;
        t.refSeen = now;
    } else if (std::isnan(t.speed) ? std::fabs(instant) > 1.0f
                                   : std::fabs(instant) > 1.5f * std::fabs(t.speed) + 5.0f) {
        t.speed = instant;
    }
    t.z = z;
    t.seen = now;
    return t;
}

void AutoPlayer::Index(MoveCarro& carro) {
    // The run makes its objects on its first frames and none during play: the scene is searched again only
    // when its object count changes, or for a new run scene (a new car).
    const size_t count = engine::World::Get().objectCount();
    if (indexedFor_.get() == &carro && count == indexedCount_) return;
    indexedFor_ = &carro;
    indexedCount_ = count;
    colliders_.clear();
    for (auto* col : engine::GameObject::FindObjectsOfType<engine::Collider>(true)) {
        auto& go = col->gameObject();
        const bool shot = go.GetComponent<TiroInimigo>() || go.GetComponent<MoveTiroChefe>() ||
                          go.GetComponent<TiroChefe2>() || go.GetComponent<Chefe3Tiro>() ||
                          go.GetComponent<Chefe3SubTiro>() || go.GetComponent<Chefe6Tiro>() ||
                          go.GetComponent<Chefe8Tiro>() || go.GetComponent<Chefe9Tiro>() ||
                          go.GetComponent<Chefe9Bomba>() || go.GetComponent<Bomba>() ||
                          go.GetComponent<BombaPreChefe2>() || go.GetComponent<TiroPreChefe2>() ||
                          go.GetComponent<TiroPreChefe3>() || go.GetComponent<TiroChefe1Tutorial>();
        const auto& tag = go.tag();
        if (shot || tag == "Inimigo" || tag == "Obstaculos" || tag == "Bonus")
            colliders_.push_back({col, shot});
    }
    missiles_.clear();
    for (auto* missil : engine::GameObject::FindObjectsOfType<MoveMissil>(true))
        missiles_.emplace_back(missil);
    decks_.clear();
    for (auto* go : engine::detail::AllGameObjects())
        if (go->CompareTag("Ponte")) decks_.emplace_back(go);
}

bool AutoPlayer::Look(const engine::Camera& camera, double now) {
    auto* carro = MoveCarro::Instance.get();
    auto* body = carro ? carro->transRigid.get() : nullptr;
    if (!body) return false;
    RoadView& view = view_;
    view.objects.clear();
    const auto carPosition = body->position();
    view.carX = carPosition.x;
    view.carZ = carPosition.z;
    view.roadSpeed = RoadView{}.roadSpeed;
    view.limitX = RoadView{}.limitX;
    if (auto* gameplay = ControlaGameplay::Instance.get()) view.roadSpeed = 2.5f * gameplay->velocidade;
    const auto projection = camera.projection();
    const auto& screen = projection.rect;
    auto onScreen = [&](const engine::Vector3& world) {
        auto p = projection.WorldToScreenPoint(world);
        return p.z > 0.0f && p.x >= screen.x - 40.0f && p.x <= screen.x + screen.width + 40.0f &&
               p.y >= screen.y - 40.0f && p.y <= screen.y + screen.height + 40.0f;
    };

    Index(*carro);
    for (const auto& watched : colliders_) {
        auto* col = watched.collider.get();
        if (!col || !col->enabled() || !col->gameObject().activeInHierarchy()) continue;
        const std::string_view tag = col->gameObject().tag();
        const bool enemy = tag == kTagEnemy;
        SeenObject::Kind kind;
        if (enemy) {
            kind = SeenObject::Kind::Threat;  // or a boss, by its size below
        } else if (tag == kTagObstacle || (tag == kTagUntagged && watched.shot)) {
            // Shots and bombs are untagged, so that the car's own fire passes through them.
            kind = SeenObject::Kind::Threat;
        } else if (tag == kTagPickup) {
            kind = SeenObject::Kind::Pickup;
        } else {
            continue;
        }
        const auto bounds = col->bounds();
        const auto size = bounds.size();
        if (enemy && size.x >= kBossWidth) kind = SeenObject::Kind::Boss;
        if (!onScreen(bounds.center)) continue;
        SeenObject o;
        o.kind = kind;
        o.x = bounds.center.x;
        o.z = bounds.center.z;
        o.width = std::max(0.2f, size.x);
        o.length = std::max(0.2f, size.z);
        auto& track = Follow(col, bounds.center.z, now);
        o.speed = track.speed;
        track.last = o;
        view.objects.push_back(o);
    }

    // A threat just gone from sight (a frame without it, or out past the screen's edge by the car) is
    // taken to be still there for a moment, where its pace would have brought it.
    auto& remembered = remembered_;
    remembered.clear();
    for (auto it = tracks_.begin(); it != tracks_.end();) {
        const double gone = now - it->second.seen;
        if (gone > kForgetAfter) {
            it = tracks_.erase(it);
            continue;
        }
        const auto& last = it->second.last;
        if (gone > 0.0 && last.kind == SeenObject::Kind::Threat) {
            SeenObject o = last;
            const float v = std::isnan(o.speed) ? view.roadSpeed : o.speed;
            o.z -= v * static_cast<float>(gone);
            remembered.push_back(o);
        }
        ++it;
    }
    // In a fixed order: the plan adds up what it sees.
    std::sort(remembered.begin(), remembered.end(),
              [](const SeenObject& a, const SeenObject& b) { return a.x != b.x ? a.x < b.x : a.z < b.z; });
    view.objects.insert(view.objects.end(), remembered.begin(), remembered.end());

    // A missile's lane sign. One that slides after the car (homing) may slide on until its missile flies.
    for (const auto& ref : missiles_) {
        auto* missil = ref.get();
        if (!missil || !missil->gameObject().activeInHierarchy()) continue;
        auto* sign = missil->aviso.get();
        if (!sign) continue;
        const auto p = sign->transform().position();
        if (!sign->activeInHierarchy() || sign->transform().lossyScale().x < 0.05f || !onScreen(p)) {
            signs_.erase(sign);
            continue;
        }
        float width = 0.6f;
        SeenObject o;
        o.kind = SeenObject::Kind::Warning;
        o.x = p.x;
        o.z = p.z;
        // Where and when the sign first showed: one that has moved since follows the car.
        auto [it, fresh] = signs_.try_emplace(sign, Sign{p.x, now});
        if (!fresh && std::fabs(it->second.x - p.x) > 0.01f) width += 2.0f * kWarningDrift;
        o.age = static_cast<float>(now - it->second.since);
        o.width = width;
        view.objects.push_back(o);
    }

    // A raised deck over the road: the car is held within the deck's rails while on it.
    for (const auto& ref : decks_) {
        auto* go = ref.get();
        if (!go || !go->activeInHierarchy() || !go->CompareTag("Ponte")) continue;
        auto* r = go->GetComponent<engine::MeshRenderer>();
        if (!r) continue;
        const auto b = r->bounds();
        // Low and narrower than the road: a deck the car drives on, not an overpass.
        if (b.center.y > 2.0f || b.size().x > 10.0f || b.size().z < 10.0f) continue;
        const float nearEnd = b.center.z - b.size().z * 0.5f;
        const float farEnd = b.center.z + b.size().z * 0.5f;
        if (view.carZ + kCarHalfLength + kDeckLead * view.roadSpeed >= nearEnd && view.carZ <= farEnd)
            view.limitX = kDeckLimit;
    }
    return true;
}

bool AutoPlayer::TouchPoint(const engine::Camera& camera, float worldX, engine::Vector3& screen) const {
    screen = camera.WorldToScreenPoint({worldX, touchHit_.y, touchHit_.z});
    return screen.z > 0.0f;
}

void AutoPlayer::Quit() {
    if (quitting_) return;
    engine::Journal::Record("autoplay", nlohmann::ordered_json{{"event", "quit"}});
    quitting_ = true;
    engine::Application::Quit();
}

void AutoPlayer::Screens(ControlaGUIGP& gui, double now, const ScriptTargets& targets) {
    using Tela = ControlaGUIGP::TelaID;
    if (gui.morreu && gui.qualTela == Tela::Morto) {
        if (deathScreenAt_ < 0.0) deathScreenAt_ = now;
        // A look at the offer first, as a player would; then the gems if they are enough, else the countdown
        // runs out.
        auto* gemas = ControlaGemas::Instance.get();
        const bool afford = gemas && gemas->gemaAtual >= gui.valorContinueAtual;
        if (afford && now - deathScreenAt_ >= kLookAtOffer && targets.tap &&
            targets.tap("GUIGP/TelaMorto/TelaContinue/BotaoGema")) {
            engine::Journal::Record(
                "autoplay", nlohmann::ordered_json{{"event", "revive"}, {"gems", gui.valorContinueAtual}});
        }
        return;
    }
    deathScreenAt_ = -1.0;
    const bool results =
        gui.qualTela == Tela::Final_1 || gui.qualTela == Tela::Final_2 || gui.qualTela == Tela::Final_3;
    if (results && !resultsSeen_ && gui.telaFinal && gui.telaFinal->activeSelf()) {
        resultsSeen_ = true;
        engine::Journal::Record("autoplay", nlohmann::ordered_json{{"event", "results"}});
    }
}

void AutoPlayer::NewRun() {
    fingerDown_ = false;
    endedAt_ = -1.0;
    over_ = false;
    completed_ = false;
    started_ = false;
    deathScreenAt_ = -1.0;
    resultsSeen_ = false;
    tracks_.clear();
    signs_.clear();
    indexedFor_.reset();
    indexedCount_ = 0;
}

bool AutoPlayer::TapAfterLook(const char* path, double now, const ScriptTargets& targets) {
    if (!engine::ui::UiDriver::CanTap(path)) {
        if (lookingAt_ == path) lookingAt_.clear();
        return false;
    }
    if (lookingAt_ != path) {
        lookingAt_ = path;
        lookingSince_ = now;
    }
    if (now - lookingSince_ < kLookAtMenu || !targets.tap || !targets.tap(path)) return false;
    lookingAt_.clear();
    return true;
}

bool AutoPlayer::Prompts(double now, const ScriptTargets& targets) {
    auto note = [](const char* event) {
        engine::Journal::Record("autoplay", nlohmann::ordered_json{{"event", event}});
    };
    if (auto* xp = ControlaXP::Instance.get(); xp && xp->IsPassouNivelOpened()) {
        const std::string prompt = kLevelUp;
        if (TapAfterLook((prompt + "/Balao").c_str(), now, targets)) {
            note("collect_level");
        } else if (TapAfterLook((prompt + "/Fechar").c_str(), now, targets)) {
            note("close_prompt");
        }
        return true;
    }
    // The boss map: every beaten rival in view is collected, then the map is closed (in the tutorial its
    // close button comes after the guided scroll, and starts the next training run).
    auto* stack = PromptUI::Instance.get();
    if (auto* map = stack ? dynamic_cast<ControlaMapa*>(stack->Top()) : nullptr) {
        for (const auto& collect : map->coletasRivais) {
            auto* go = collect.get();
            if (!go || !go->activeInHierarchy()) continue;
            const std::string button = engine::ui::UiDriver::PathOf(*go) + "/Botao";
            if (TapAfterLook(button.c_str(), now, targets)) note("collect_rival");
            if (engine::ui::UiDriver::CanTap(button)) return true;
        }
        if (TapAfterLook(kMapClose, now, targets)) note("close_map");
        return true;
    }
    auto* frame = Prompt::Instance.get();
    if (frame && frame->aberto()) {
        if (MissionDialog(now, targets)) return true;
        if (TapAfterLook(kStagePrize, now, targets)) {
            note("collect_stage");
        } else if (frame->podeFechar && TapAfterLook(kFrameClose, now, targets)) {
            note("close_prompt");
        }
        return true;
    }
    return false;
}

void AutoPlayer::Menu(double now, const ScriptTargets& targets) {
    if (Prompts(now, targets)) return;
    auto note = [](const char* event) {
        engine::Journal::Record("autoplay", nlohmann::ordered_json{{"event", event}});
    };
    // Quiet: nothing settling, no dialog, a unit in the tank (or none needed). An empty tank is waited out;
    // the shopping comes first, once the settlement is done.
    auto* stack = PromptUI::Instance.get();
    auto* xp = ControlaXP::Instance.get();
    auto* settlement = RetornoGameplay::Instance.get();
    auto* fuel = ControlaGasolina::Instance.get();
    const bool settling = (xp && xp->trava && xp->trava->activeSelf()) ||
                          (settlement && settlement->lente && settlement->lente->activeSelf()) ||
                          SaveGame::Instance().Load<int32_t>("passouFase", 0) != 0;
    if (settling) return;
    const bool dialog = stack && stack->OpenedPromptsCount() > 0;
    const bool empty = fuel && fuel->qtdGasolina <= 0;
    // Finished stages and slots first: what they pay may buy the next upgrade.
    if (!dialog && Collect(now, targets)) return;
    if (!dialog && !empty && Garage(now)) return;
    if (Compras(now, targets) || dialog || empty) return;
    // Play stands on the home screen; another screen (the tutorial's missions step) is left by its tab first.
    if (auto* bar = ControlaMenu::Instance.get(); bar && bar->qualBotaoAtual != ControlaMenu::kAbaInicio) {
        if (TapAfterLook(kHomeTab, now, targets)) note("home");
        return;
    }
    if (TapAfterLook(kPlay, now, targets)) note("play");
}

void AutoPlayer::Update(double now, const ScriptTargets& targets) {
    const double dt = lastFrame_ < 0.0 ? 0.0 : now - lastFrame_;
    lastFrame_ = now;
    const std::string& scene = engine::SceneManager::activeSceneName();
    if (!sceneKnown_) {
        sceneKnown_ = true;
        fromMenu_ = scene != "Gameplay";
    }
    if (scene == "Menu") {
        if (!inMenu_) {
            inMenu_ = true;
            runAsked_ = false;
            collectSince_ = -1.0;
            collectGaveUp_ = false;
            lastTutorialTap_ = now;
            followTutorial_ = false;
            powerUpBought_ = false;
            tutorialKnown_ = false;
        }
        // Decided once the menu's tutorial is there: the scene's objects may come a frame after its name.
        if (fromMenu_ && !tutorialKnown_ && TutorialMenu::Instance) {
            tutorialKnown_ = true;
            followTutorial_ = SaveGame::Instance().Load<int32_t>("tutorial", 0) < TutorialMenu::kFinalizado;
            if (followTutorial_)
                engine::Journal::Record("autoplay", nlohmann::ordered_json{{"event", "tutorial_follow"}});
        }
        const bool tutorial = followTutorial_ || !TutorialTarget().empty();
        // The results lead to the menu: a bot started on a run is done there; one started in the menu (or the
        // boot scene) goes on, following the tutorial while it runs.
        if (!fromMenu_) {
            if (started_ || playedRun_) Quit();
            return;
        }
        if (started_) NewRun();
        if (tutorial) {
            if (!Prompts(now, targets)) Tutorial(now, targets);
        } else {
            Menu(now, targets);
        }
        return;
    }
    inMenu_ = false;
    auto* carro = MoveCarro::Instance.get();
    auto* variaveis = VariaveisUsuario::Instance.get();
    auto* camera = engine::Camera::main();
    if (!carro || !variaveis || !camera || !targets.touch) return;

    const bool over = carro->faseCompleta || variaveis->acabou || !variaveis->vivo;
    if (over != over_) {
        // What the bot saw, in the journal: a watcher (and the tests) can tell how the run went.
        const char* what = !over ? "car_back" : carro->faseCompleta ? "stage_complete" : "car_down";
        engine::Journal::Record("autoplay", nlohmann::ordered_json{{"event", what}});
        over_ = over;
        completed_ = over && carro->faseCompleta;
    }
    if (over) {
        if (fingerDown_) {
            engine::Vector3 screen;
            TouchPoint(*camera, fingerX_, screen);
            targets.touch(3, screen.x, screen.y, 0);
            fingerDown_ = false;
        }
        if (endedAt_ < 0.0) endedAt_ = now;
        auto* gui = ControlaGUIGP::Instance.get();
        // The screens take the run to the menu (the intro run through its last instruction); a run scene
        // without them has nothing that will.
        if (gui) {
            Screens(*gui, now, targets);
        } else if (now - endedAt_ >= kQuitAfterEnd) {
            Quit();
        }
        return;
    }
    endedAt_ = -1.0;

    if (!fingerDown_) {
        auto* body = carro->transRigid.get();
        if (!body) return;
        const auto carPosition = body->position();
        const auto screen = camera->WorldToScreenPoint(carPosition);
        engine::RaycastHit hit;
        const int mask = engine::LayerMask::GetMask({"Touch"});
        if (!engine::Physics::Raycast(camera->ScreenPointToRay(screen), 1000.0f, mask, hit)) return;
        touchHit_ = hit.point;
        offsetX_ = hit.point.x - carPosition.x;
        fingerX_ = hit.point.x;
        targets.touch(0, screen.x, screen.y, 0);
        fingerDown_ = true;
        if (!started_) {
            engine::Journal::Record("autoplay", nlohmann::ordered_json{{"event", "first_touch"}});
            started_ = true;
            playedRun_ = true;
        }
        return;
    }

    if (!Look(*camera, now)) return;
    const float wantedX = ChooseX(view_);
    const float wanted = wantedX + offsetX_;
    const float step = kFingerSpeed * static_cast<float>(dt);
    fingerX_ += std::clamp(wanted - fingerX_, -step, step);
    engine::Vector3 screen;
    if (TouchPoint(*camera, fingerX_, screen)) targets.touch(1, screen.x, screen.y, 0);
}

}  // namespace app

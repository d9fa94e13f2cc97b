#include "app/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Journal.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/Bomba.h"
#include "game/combat/BombaPreChefe2.h"
#include "game/combat/Chefe3SubTiro.h"
#include "game/combat/Chefe3Tiro.h"
#include "game/combat/Chefe6Tiro.h"
#include "game/combat/Chefe8Tiro.h"
#include "game/combat/Chefe9Bomba.h"
#include "game/combat/Chefe9Tiro.h"
#include "game/combat/MoveMissil.h"
#include "game/combat/MoveTiroChefe.h"
#include "game/combat/TiroChefe1Tutorial.h"
#include "game/combat/TiroChefe2.h"
#include "game/combat/TiroInimigo.h"
#include "game/combat/TiroPreChefe2.h"
#include "game/combat/TiroPreChefe3.h"
#include "game/run/ControlaGameplay.h"
#include "game/run/MoveCarro.h"
#include "game/run/VariaveisUsuario.h"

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

float PlaceX(int p) {
    return static_cast<float>(p - kPlaces / 2);
}

// Which of the plan's steps each place is taken in, and what being there at a step is worth.
struct Plan {
    std::vector<std::vector<bool>> taken;
    std::vector<std::vector<float>> worth;
};

int StepOf(float seconds) {
    return static_cast<int>(std::floor(std::min(seconds, 1e6f) / kStep));
}

Plan Occupancy(const RoadView& view) {
    Plan plan;
    plan.taken.assign(kPlaces, std::vector<bool>(kSteps + 1, false));
    plan.worth.assign(kPlaces, std::vector<float>(kSteps + 1, 0.0f));
    auto mark = [&](int p, float in, float out) {
        for (int i = std::max(0, StepOf(in - kTimeSlack)); i <= std::min(kSteps, StepOf(out + kTimeSlack));
             ++i)
            plan.taken[static_cast<size_t>(p)][static_cast<size_t>(i)] = true;
    };
    for (int p = 0; p < kPlaces; ++p) {
        // Beyond the rails (on a deck) the car is held at them: no place to plan for. An outer lane has one
        // way out only. Between two lanes the car is in the way of both.
        const float cost = (std::fabs(PlaceX(p)) > view.limitX + 0.01f ? kOffRoad : 0.0f) +
                           (p % 2 != 0 ? kBetweenLanes : 0.0f) + (std::fabs(PlaceX(p)) > 2.5f ? kEdge : 0.0f);
        for (auto& w : plan.worth[static_cast<size_t>(p)])
            w -= cost;
    }
    for (const auto& o : view.objects) {
        if (o.kind == SeenObject::Kind::Boss) {
            // Lined up with it, the car's fire hits it.
            const int p = std::clamp(static_cast<int>(std::lround(o.x)) + kPlaces / 2, 0, kPlaces - 1);
            for (auto& w : plan.worth[static_cast<size_t>(p)])
                w += kBossPerSecond * kStep;
        }
        float in = 0.0f, out = 0.0f;
        if (o.kind == SeenObject::Kind::Warning) {
            in = std::max(kWarningCrossing, kWarningLead - o.age);
            out = 1e9f;
        } else if (!Window(o, view, in, out)) {
            continue;
        }
        if (in > kStep * static_cast<float>(kSteps)) continue;
        for (int p = 0; p < kPlaces; ++p) {
            if (!Overlaps(o.x, o.width * 0.5f, PlaceX(p))) continue;
            if (o.kind == SeenObject::Kind::Pickup) {
                // Spread over the steps it takes to pass, so that it counts once.
                const int first = std::max(0, StepOf(in));
                const int last = std::min(kSteps, StepOf(out));
                for (int i = first; i <= last; ++i)
                    plan.worth[static_cast<size_t>(p)][static_cast<size_t>(i)] +=
                        kPickup / static_cast<float>(last - first + 1);
            } else {
                mark(p, in, out);
            }
        }
    }
    // Close calls cost: a place shortly before something takes it, and a place right beside one taken, so
    // that the car gets out of the way early rather than at the last step.
    for (int p = 0; p < kPlaces; ++p) {
        int nextTaken = -1;
        for (int i = kSteps; i >= 0; --i) {
            const auto pi = static_cast<size_t>(p), ii = static_cast<size_t>(i);
            if (plan.taken[pi][ii]) {
                nextTaken = i;
                continue;
            }
            if (nextTaken >= 0 && nextTaken - i <= kCloseSteps)
                plan.worth[pi][ii] -= kCloseCall * static_cast<float>(kCloseSteps + 1 - (nextTaken - i)) /
                                      static_cast<float>(kCloseSteps);
            if ((p > 0 && plan.taken[pi - 1][ii]) || (p + 1 < kPlaces && plan.taken[pi + 1][ii]))
                plan.worth[pi][ii] -= kBeside;
        }
    }
    return plan;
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

// The best plan's place at each step from now.
std::vector<int> Path(const RoadView& view) {
    const Plan plan = Occupancy(view);
    // Best worth from (place, step) on, planned backwards: stay, or move one unit aside in a step.
    std::vector<std::vector<float>> best(kPlaces, std::vector<float>(kSteps + 1, 0.0f));
    std::vector<std::vector<int>> next(kPlaces, std::vector<int>(kSteps + 1, 0));
    for (int i = kSteps; i >= 0; --i) {
        for (int p = 0; p < kPlaces; ++p) {
            const auto pi = static_cast<size_t>(p), ii = static_cast<size_t>(i);
            if (plan.taken[pi][ii]) {
                // Hit here: dying later is still better than dying sooner.
                best[pi][ii] = kDeath + kPerStepAlive * static_cast<float>(i);
                next[pi][ii] = p;
                continue;
            }
            const float here = kPerStepAlive + plan.worth[pi][ii];
            if (i == kSteps) {
                best[pi][ii] = here;
                next[pi][ii] = p;
                continue;
            }
            float b = here + best[pi][ii + 1];
            int choice = p;
            for (int n : {p - 1, p + 1}) {
                // The car is partly there during the step already.
                if (n < 0 || n >= kPlaces || plan.taken[static_cast<size_t>(n)][ii]) continue;
                const float worth = here + best[static_cast<size_t>(n)][ii + 1] - kPerMove;
                if (worth > b) {
                    b = worth;
                    choice = n;
                }
            }
            best[pi][ii] = b;
            next[pi][ii] = choice;
        }
    }
    // From where the car is, whatever takes that place now (it may be what the car is escaping).
    std::vector<int> path(kSteps + 1);
    path[0] = std::clamp(static_cast<int>(std::lround(view.carX)) + kPlaces / 2, 0, kPlaces - 1);
    {
        const int p = path[0];
        float b = best[static_cast<size_t>(p)][1];
        int choice = p;
        for (int n : {p - 1, p + 1}) {
            if (n < 0 || n >= kPlaces || plan.taken[static_cast<size_t>(n)][0]) continue;
            const float worth = best[static_cast<size_t>(n)][1] - kPerMove;
            if (worth > b) {
                b = worth;
                choice = n;
            }
        }
        path[1] = choice;
    }
    for (int i = 2; i <= kSteps; ++i)
        path[static_cast<size_t>(i)] =
            next[static_cast<size_t>(path[static_cast<size_t>(i - 1)])][static_cast<size_t>(i - 1)];
    return path;
}

}  // namespace

float AutoPlayer::ChooseX(const RoadView& view) {
    // The plan's next step: the finger gets there in a step at its own pace.
    return PlaceX(Path(view)[1]);
}

int AutoPlayer::ChooseLane(const RoadView& view) {
    return NearestLane(PlaceX(Path(view)[kHeadingSteps]));
}

float AutoPlayer::ClosingSpeed(const void* key, float z, double now) {
    auto [it, fresh] = tracks_.try_emplace(key, Track{});
    auto& t = it->second;
    const double dt = now - t.seen;
    const float instant = dt > 0.0 ? static_cast<float>((t.z - z) / dt) : 0.0f;
    // A thing seen again after a gap, or sent back up the road from its pool, is measured afresh.
    if (fresh || dt <= 0.0 || dt > 0.1 || instant < -100.0f || instant > 400.0f) {
        t = Track{z, now, z, now, std::numeric_limits<float>::quiet_NaN()};
        return t.speed;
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
    return t.speed;
}

void AutoPlayer::Index(MoveCarro& carro) {
    // The run makes its objects on its first frames and none during play: the scene is searched again only
    // when its object count changes, or for a new run scene (a new car).
    const size_t count = engine::World::Get().objects().size();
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

std::optional<RoadView> AutoPlayer::Look(const engine::Camera& camera, double now) {
    auto* carro = MoveCarro::Instance.get();
    auto* body = carro ? carro->transRigid.get() : nullptr;
    if (!body) return std::nullopt;
    RoadView view;
    const auto carPosition = body->position();
    view.carX = carPosition.x;
    view.carZ = carPosition.z;
    if (auto* gameplay = ControlaGameplay::Instance.get()) view.roadSpeed = 2.5f * gameplay->velocidade;
    const auto screen = camera.pixelRect();
    auto onScreen = [&](const engine::Vector3& world) {
        auto p = camera.WorldToScreenPoint(world);
        return p.z > 0.0f && p.x >= screen.x - 40.0f && p.x <= screen.x + screen.width + 40.0f &&
               p.y >= screen.y - 40.0f && p.y <= screen.y + screen.height + 40.0f;
    };
    auto add = [&](SeenObject::Kind kind, const void* key, const engine::Vector3& center,
                   const engine::Vector3& size) {
        SeenObject o;
        o.kind = kind;
        o.x = center.x;
        o.z = center.z;
        o.width = std::max(0.2f, size.x);
        o.length = std::max(0.2f, size.z);
        o.speed = ClosingSpeed(key, center.z, now);
        tracks_[key].last = o;
        view.objects.push_back(o);
    };

    Index(*carro);
    for (const auto& watched : colliders_) {
        auto* col = watched.collider.get();
        if (!col || !col->enabled() || !col->gameObject().activeInHierarchy()) continue;
        const auto& tag = col->gameObject().tag();
        SeenObject::Kind kind;
        if (tag == "Inimigo") {
            kind = col->bounds().size().x >= kBossWidth ? SeenObject::Kind::Boss : SeenObject::Kind::Threat;
        } else if (tag == "Obstaculos" || (tag == "Untagged" && watched.shot)) {
            // Shots and bombs are untagged, so that the car's own fire passes through them.
            kind = SeenObject::Kind::Threat;
        } else if (tag == "Bonus") {
            kind = SeenObject::Kind::Pickup;
        } else {
            continue;
        }
        const auto bounds = col->bounds();
        if (!onScreen(bounds.center)) continue;
        add(kind, col, bounds.center, bounds.size());
    }

    // A threat just gone from sight (a frame without it, or out past the screen's edge by the car) is
    // taken to be still there for a moment, where its pace would have brought it.
    std::vector<SeenObject> remembered;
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
    return view;
}

bool AutoPlayer::TouchPoint(const engine::Camera& camera, float worldX, engine::Vector3& screen) const {
    screen = camera.WorldToScreenPoint({worldX, touchHit_.y, touchHit_.z});
    return screen.z > 0.0f;
}

void AutoPlayer::Update(double now, const ScriptTargets& targets) {
    const double dt = lastFrame_ < 0.0 ? 0.0 : now - lastFrame_;
    lastFrame_ = now;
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
        // A revive brings the car back within the death screen's countdown; a finished run closes the
        // program.
        if (now - endedAt_ >= (completed_ ? kQuitAfterEnd : 3.0 * kQuitAfterEnd) && !quitting_) {
            engine::Journal::Record("autoplay", nlohmann::ordered_json{{"event", "quit"}});
            quitting_ = true;
            engine::Application::Quit();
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
        }
        return;
    }

    auto view = Look(*camera, now);
    if (!view) return;
    const float wantedX = ChooseX(*view);
    const float wanted = wantedX + offsetX_;
    const float step = kFingerSpeed * static_cast<float>(dt);
    fingerX_ += std::clamp(wanted - fingerX_, -step, step);
    engine::Vector3 screen;
    if (TouchPoint(*camera, fingerX_, screen)) targets.touch(1, screen.x, screen.y, 0);
}

}  // namespace app

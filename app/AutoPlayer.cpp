#include "app/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/run/ControleCarro.h"
#include "game/run/MoveCarro.h"
#include "game/run/VariaveisUsuario.h"

namespace app {

namespace {

constexpr float kCarHalfWidth = 0.8f;
constexpr float kMargin = 0.15f;
// Farther than this is all the same: the bot keeps its lane rather than weave for a few metres more.
constexpr float kComfortable = 40.0f;
// Nothing counts as farther than this: the road beyond is off screen anyway.
constexpr float kHorizon = 80.0f;
// A lane may be crossed when its nearest threat is at least this far ahead.
constexpr float kCrossing = 4.5f;
// Threats within this depth of the car (either side) are beside it: their lane is closed.
constexpr float kBeside = 2.5f;
// Bodies this wide are bosses: the bot lines up with them instead of dodging them.
constexpr float kBossWidth = 2.6f;
// A boss closer than this is dodged like traffic.
constexpr float kBossTooClose = 6.0f;

bool Overlaps(const SeenObject& o, float laneX) {
    return std::fabs(o.x - laneX) < o.width * 0.5f + kCarHalfWidth + kMargin;
}

int NearestLane(float x) {
    int best = 0;
    for (int l = 1; l < 5; ++l)
        if (std::fabs(AutoPlayer::kLanes[l] - x) < std::fabs(AutoPlayer::kLanes[best] - x)) best = l;
    return best;
}

}  // namespace

std::vector<float> AutoPlayer::FreeAhead(const RoadView& view) {
    std::vector<float> free(5, kHorizon);
    for (const auto& o : view.objects) {
        if (o.kind == SeenObject::Kind::Pickup) continue;
        const float ahead = o.z - view.carZ;
        if (o.kind == SeenObject::Kind::Boss && ahead > kBossTooClose) continue;
        if (ahead < -kBeside) continue;  // behind: gone
        const float distance = ahead < kBeside ? 0.0f : ahead;
        for (int l = 0; l < 5; ++l)
            if (Overlaps(o, kLanes[l]))
                free[static_cast<size_t>(l)] = std::min(free[static_cast<size_t>(l)], distance);
    }
    return free;
}

int AutoPlayer::ChooseLane(const RoadView& view, int currentLane) {
    currentLane = std::clamp(currentLane, 0, 4);
    const auto free = FreeAhead(view);
    std::vector<float> score(5);
    for (int l = 0; l < 5; ++l) {
        score[static_cast<size_t>(l)] = std::min(free[static_cast<size_t>(l)], kComfortable) -
                                        0.5f * static_cast<float>(std::abs(l - currentLane));
    }
    score[static_cast<size_t>(currentLane)] += 3.0f;
    for (const auto& o : view.objects) {
        const float ahead = o.z - view.carZ;
        if (o.kind == SeenObject::Kind::Pickup) {
            // Worth a detour only when the pick-up comes well before the lane's next threat.
            const int l = NearestLane(o.x);
            if (ahead > 0.0f && ahead < free[static_cast<size_t>(l)] - 3.0f)
                score[static_cast<size_t>(l)] += 8.0f;
        } else if (o.kind == SeenObject::Kind::Boss && ahead > kBossTooClose) {
            const int l = NearestLane(o.x);
            if (free[static_cast<size_t>(l)] > 10.0f) score[static_cast<size_t>(l)] += 25.0f;
        }
    }
    int best = currentLane;
    for (int l = 0; l < 5; ++l) {
        // Every lane on the way, and the lane itself, must be crossable now.
        bool reachable = true;
        const int step = l > currentLane ? 1 : -1;
        for (int k = currentLane + step; l != currentLane && k != l + step; k += step)
            if (free[static_cast<size_t>(k)] < kCrossing) reachable = false;
        if (reachable && score[static_cast<size_t>(l)] > score[static_cast<size_t>(best)]) best = l;
    }
    return best;
}

std::optional<RoadView> AutoPlayer::Look(const engine::Camera& camera) const {
    auto* carro = MoveCarro::Instance.get();
    auto* rig = ControleCarro::Instance.get();
    if (!carro || !rig) return std::nullopt;
    RoadView view;
    const auto carPosition = rig->transform().position();
    view.carX = carPosition.x;
    view.carZ = carPosition.z;
    const auto screen = camera.pixelRect();
    auto onScreen = [&](const engine::Vector3& world) {
        auto p = camera.WorldToScreenPoint(world);
        return p.z > 0.0f && p.x >= screen.x - 40.0f && p.x <= screen.x + screen.width + 40.0f &&
               p.y >= screen.y - 40.0f && p.y <= screen.y + screen.height + 40.0f;
    };
    auto add = [&](const char* tag, SeenObject::Kind kind) {
        for (auto* go : engine::GameObject::FindGameObjectsWithTag(tag)) {
            if (!go->activeInHierarchy()) continue;
            const auto p = go->transform().position();
            if (!onScreen(p)) continue;
            SeenObject o;
            o.kind = kind;
            o.x = p.x;
            o.z = p.z;
            if (auto* col = go->GetComponent<engine::Collider>())
                o.width = std::max(0.2f, col->bounds().size().x);
            if (kind == SeenObject::Kind::Threat && o.width >= kBossWidth) o.kind = SeenObject::Kind::Boss;
            view.objects.push_back(o);
        }
    };
    add("Inimigo", SeenObject::Kind::Threat);
    add("Obstaculos", SeenObject::Kind::Threat);
    add("Bonus", SeenObject::Kind::Pickup);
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
        if (now - endedAt_ >= (carro->faseCompleta ? kQuitAfterEnd : 3.0 * kQuitAfterEnd))
            engine::Application::Quit();
        return;
    }
    endedAt_ = -1.0;

    if (!fingerDown_) {
        auto* rig = ControleCarro::Instance.get();
        if (!rig) return;
        const auto carPosition = rig->transform().position();
        const auto screen = camera->WorldToScreenPoint(carPosition);
        engine::RaycastHit hit;
        const int mask = engine::LayerMask::GetMask({"Touch"});
        if (!engine::Physics::Raycast(camera->ScreenPointToRay(screen), 1000.0f, mask, hit)) return;
        touchHit_ = hit.point;
        offsetX_ = hit.point.x - carPosition.x;
        fingerX_ = hit.point.x;
        targets.touch(0, screen.x, screen.y, 0);
        fingerDown_ = true;
        return;
    }

    auto view = Look(*camera);
    if (!view) return;
    lane_ = ChooseLane(*view, lane_);
    const float wanted = kLanes[lane_] + offsetX_;
    const float step = kFingerSpeed * static_cast<float>(dt);
    fingerX_ += std::clamp(wanted - fingerX_, -step, step);
    engine::Vector3 screen;
    if (TouchPoint(*camera, fingerX_, screen)) targets.touch(1, screen.x, screen.y, 0);
}

}  // namespace app

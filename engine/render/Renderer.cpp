/*
 * Computes world bounds, keeps per-slot materials and decides whether a renderer is in view. A
 * renderer is registered with RenderSystem from constructor to destructor; the render pass calls
 * UpdateVisibility on those whose objects have visibility listeners, while the others are judged
 * inside isVisible against the last pass's view. Both routes end in Sees, which tests the cached
 * world box. Materials and their instanced flags sit in two parallel vectors that must keep the
 * same length.
 */
#include "engine/render/Renderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

// The axis-aligned box around a box carried through m: each world half size is the local half sizes summed
// along the absolute matrix row, exact for the eight corners without transforming them.
Bounds Transformed(const Bounds& local, const Matrix4x4& m) {
    Bounds out;
    out.center = m.MultiplyPoint3x4(local.center);
    const float e[3] = {local.extents.x, local.extents.y, local.extents.z};
    float r[3] = {0.0f, 0.0f, 0.0f};
    // A box with half sizes 1, 1, 1 turned 45 degrees about z gets an x half size of 0.707 + 0.707
    // = 1.414. Without the absolute values, terms of opposite sign would cancel and shrink the
    // box.
    for (int row = 0; row < 3; ++row) {
        for (int c = 0; c < 3; ++c)
            r[row] += std::fabs(m(row, c)) * e[c];
    }
    out.extents = {r[0], r[1], r[2]};
    return out;
}

}  // namespace

Renderer::Renderer() : bornInPass_(RenderSystem::passCount()) {
    RenderSystem::Register(this);
}
Renderer::~Renderer() {
    RenderSystem::Unregister(this);
}

void Renderer::setLocalBounds(const Bounds& bounds) {
    localBounds_ = bounds;
    // The transform's version does not move when the local box changes, so the cache has to be
    // dropped by hand.
    boundsValid_ = false;
}

Bounds Renderer::bounds() const {
    const Transform& t = transform();
    if (!boundsValid_ || boundsVersion_ != t.version()) {
        worldBounds_ = Transformed(localBounds_, t.localToWorldMatrix());
        boundsVersion_ = t.version();
        boundsValid_ = true;
    }
    return worldBounds_;
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_[0];
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        instanced_.push_back(false);
    } else {
        materials_[0] = std::move(material);
        instanced_[0] = false;
    }
}

// The slot must exist already, since nothing here checks it. A slot that is flagged but holds null
// still gets a new default material, which is why callers never receive null.
std::shared_ptr<Material> Renderer::Instance(size_t slot) {
    if (!instanced_[slot] || !materials_[slot]) {
        std::shared_ptr<Material> copy;
        if (materials_[slot]) {
            copy = std::make_shared<Material>(*materials_[slot]);
            copy->setName(materials_[slot]->name() + " (Instance)");
        } else {
            copy = std::make_shared<Material>("Default-Material (Instance)");
        }
        materials_[slot] = std::move(copy);
        instanced_[slot] = true;
    }
    return materials_[slot];
}

std::shared_ptr<Material> Renderer::material() {
    if (materials_.empty()) {
        materials_.push_back(nullptr);
        instanced_.push_back(false);
    }
    return Instance(0);
}

void Renderer::setMaterial(std::shared_ptr<Material> material) {
    setSharedMaterial(std::move(material));
    // Runs after setSharedMaterial, which guarantees slot 0 and clears its flag. A null material
    // stays unflagged, so a later material() call creates a default one.
    instanced_[0] = materials_[0] != nullptr;
}

bool Renderer::hasInstancedMaterial(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= instanced_.size()) return false;
    return instanced_[static_cast<size_t>(index)];
}

void Renderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    instanced_.assign(materials_.size(), false);
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    for (size_t i = 0; i < materials_.size(); ++i)
        Instance(i);
    return materials_;
}

bool Renderer::Sees(const Camera* camera, const Frustum* frustum) const {
    return camera && frustum && isActiveAndEnabled() && camera->RendersLayer(gameObject().layer()) &&
           frustum->TestBounds(bounds());
}

bool Renderer::isVisible() const {
    if (!IsAlive()) return false;
    if (gameObject().hasVisibilityListeners()) return visible_;
    if (bornInPass_ >= RenderSystem::passCount()) return false;  // not there when the last pass began
    return RenderSystem::SeenByLastPass(*this);
}

void Renderer::UpdateVisibility(const Camera* camera, const Frustum* frustum) {
    bool now = Sees(camera, frustum);
    if (now == visible_) return;
    // Stored before the broadcast, so a callback that asks isVisible() already gets the new
    // answer.
    visible_ = now;
    if (now) {
        gameObject().BroadcastBecameVisible();
    } else {
        gameObject().BroadcastBecameInvisible();
    }
}

}  // namespace engine

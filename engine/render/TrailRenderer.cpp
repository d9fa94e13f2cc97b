#include "engine/render/TrailRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace engine {

TrailRenderer::TrailRenderer() {
    RenderSystem::Register(this);
}
TrailRenderer::~TrailRenderer() {
    RenderSystem::Unregister(this);
}

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3::zero;
    return points_[static_cast<size_t>(index)].position;
}

void TrailRenderer::Advance(double now) {
    while (!points_.empty() && now - points_.front().time > time_)
        points_.pop_front();
    if (!emitting_) return;
    Vector3 p = transform().position();
    if (points_.empty() || (p - points_.back().position).magnitude() >= minVertexDistance_) {
        points_.push_back({p, now});
    }
}

}  // namespace engine

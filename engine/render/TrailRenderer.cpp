/*
 * Keeps a trail's time-stamped points oldest first, with first_ marking where the live ones begin.
 * The render pass calls Advance, which expires old points before it considers adding the object's
 * current position.
 */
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
    return points_[first_ + static_cast<size_t>(index)].position;
}

void TrailRenderer::Advance(double now) {
    while (first_ < points_.size() && now - points_[first_].time > time_)
        ++first_;
    if (first_ == points_.size()) {
        Clear();
    } else if (first_ > 0 && first_ * 2 >= points_.size()) {
        // With ten points stored and first_ at 5, five are erased and five move down. Waiting
        // until half are expired keeps the cost of moving low per point.
        points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(first_));
        first_ = 0;
    }
    if (!emitting_) return;
    Vector3 p = transform().position();
    // The emptiness test must come first, because back() needs a point to exist.
    if (first_ == points_.size() || (p - points_.back().position).magnitude() >= minVertexDistance_) {
        points_.push_back({p, now});
    }
}

}  // namespace engine

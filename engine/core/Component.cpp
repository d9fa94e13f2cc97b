/*
 * Forwards a component's basic queries to its game object and creates its destroy token on first
 * request.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::name() const {
    return gameObject_->name();
}
const std::string& Component::tag() const {
    return gameObject_->tag();
}
bool Component::CompareTag(std::string_view t) const {
    return gameObject_->CompareTag(t);
}

CancellationToken Component::destroyCancellationToken() {
    if (!destroyTokenSource_) {
        destroyTokenSource_ = std::make_unique<CancellationTokenSource>();
        // CancelDestroyToken() does nothing while no source exists, so a token first requested
        // after destruction has to be cancelled here.
        if (!IsAlive()) destroyTokenSource_->Cancel();
    }
    return destroyTokenSource_->Token();
}

void Component::CancelDestroyToken() {
    if (destroyTokenSource_) destroyTokenSource_->Cancel();
}

}  // namespace engine

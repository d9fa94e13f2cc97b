/*
 * Builds copies of a template by running its builder on a new inactive root inside an activation
 * batch, then activating the root if asked.
 */
#include "engine/core/Template.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// "ui/popups/Shop" gives "Shop"; a path without a slash is returned whole, and one ending in a
// slash gives an empty name.
std::string LastSegment(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

GameObject& Template::Instantiate(Transform* parent, bool active) const {
    auto& world = World::Get();
    world.BeginActivationBatch();
    // Built inactive, then switched on: the copy's hooks see it whole.
    auto& root = GameObject::Create(LastSegment(path_) + "(Clone)", false, parent);
    SafeCall("Instantiate " + path_, [&] { builder_(root); });
    world.EndActivationBatch();
    if (active) root.SetActive(true);
    return root;
}

GameObject& Instantiate(const Template& prefab, Transform* parent, bool active) {
    return prefab.Instantiate(parent, active);
}

}  // namespace engine

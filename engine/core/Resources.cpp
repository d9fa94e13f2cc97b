#include "engine/core/Resources.h"

#include <map>
#include <memory>

#include "engine/core/EngineState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {
struct Registry {
    static constexpr std::string_view kStateName = "resources";
    std::map<std::string, std::unique_ptr<Template>, std::less<>> templates;
};

std::map<std::string, std::unique_ptr<Template>, std::less<>>& Templates() {
    return EngineState<Registry>::Get().templates;
}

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

void Resources::Register(std::string path, Template::Builder builder) {
    auto t = std::make_unique<Template>(path, std::move(builder));
    Templates()[std::move(path)] = std::move(t);
}

const Template* Resources::Load(std::string_view path) {
    auto it = Templates().find(path);
    return it == Templates().end() ? nullptr : it->second.get();
}

void Resources::Clear() {
    Templates().clear();
}

GameObject& Instantiate(const Template& prefab, Transform* parent, bool active) {
    return prefab.Instantiate(parent, active);
}

}  // namespace engine

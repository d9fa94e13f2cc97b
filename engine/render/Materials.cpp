/*
 * Keeps one registry of shared materials in engine state, keyed by name, through which the class's
 * functions go.
 */
#include "engine/render/Materials.h"

#include <map>

#include "engine/core/EngineState.h"

namespace engine {
namespace {

struct Shared {
    static constexpr std::string_view kStateName = "materials";
    std::map<std::string, std::shared_ptr<Material>, std::less<>> byName;
};

std::map<std::string, std::shared_ptr<Material>, std::less<>>& Registry() {
    return EngineState<Shared>::Get().byName;
}

}  // namespace

std::shared_ptr<Material> Materials::Register(std::shared_ptr<Material> material) {
    if (!material) return nullptr;
    // The key is the name at this moment; a later setName does not move the entry. A replaced
    // material lives on while others hold it.
    Registry()[material->name()] = material;
    return material;
}

std::shared_ptr<Material> Materials::Get(std::string_view name) {
    auto& map = Registry();
    auto it = map.find(name);
    return it == map.end() ? nullptr : it->second;
}

std::shared_ptr<Material> Materials::GetOrCreate(std::string_view name) {
    if (auto found = Get(name)) return found;
    return Register(std::make_shared<Material>(std::string(name)));
}

bool Materials::Has(std::string_view name) {
    return Registry().contains(name);
}

void Materials::Clear() {
    // Drops only the registry's references; materials held elsewhere stay alive.
    Registry().clear();
}

}  // namespace engine

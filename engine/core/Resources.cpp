/*
 * Keeps templates in a map held by the engine state and lends out raw pointers into it: one from
 * Load lasts until its path is registered again or the map is cleared.
 */
#include "engine/core/Resources.h"

#include <map>
#include <memory>

#include "engine/core/EngineState.h"

namespace engine {
namespace {
struct Registry {
    static constexpr std::string_view kStateName = "resources";
    std::map<std::string, std::unique_ptr<Template>, std::less<>> templates;
};

std::map<std::string, std::unique_ptr<Template>, std::less<>>& Templates() {
    return EngineState<Registry>::Get().templates;
}
}  // namespace

void Resources::Register(std::string path, Template::Builder builder) {
    // Copies path, since the next line still needs it for the key.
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

}  // namespace engine

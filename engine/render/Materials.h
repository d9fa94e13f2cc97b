#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Material.h"

namespace engine {

// Shared materials by name, as an editor's asset folder would hold them. Scene builders register them once
// and renderers share them through sharedMaterial.
class Materials {
  public:
    // Registers (or replaces) the material under its own name and returns it.
    static std::shared_ptr<Material> Register(std::shared_ptr<Material> material);
    // Null when no material has that name.
    static std::shared_ptr<Material> Get(std::string_view name);
    // The registered material, or a new default one registered under that name.
    static std::shared_ptr<Material> GetOrCreate(std::string_view name);
    static bool Has(std::string_view name);
    static void Clear();
};

}  // namespace engine

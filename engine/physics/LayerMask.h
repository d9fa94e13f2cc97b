#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// Layers are 0..31 (GameObject::layer()); a mask has bit (1 << layer) set for each layer it takes in.
struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int mask) : value(mask) {}
    constexpr operator int() const { return value; }

    static constexpr int kLayerCount = 32;
    static constexpr int Everything = ~0;
    static constexpr int Nothing = 0;

    // The layer of a known name, or -1.
    static int NameToLayer(std::string_view name);
    // The name of a known layer, or "" (also for layers outside 0..31).
    static std::string LayerToName(int layer);
    // Mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    // Mask bit of a layer, 0 for layers outside 0..31 (shifting by them would be undefined).
    static constexpr int Bit(int layer) {
        return layer >= 0 && layer < kLayerCount ? static_cast<int>(1u << static_cast<unsigned>(layer)) : 0;
    }
    static constexpr bool Contains(int mask, int layer) { return (mask & Bit(layer)) != 0; }
};

}  // namespace engine

/*
 * Translates between layer names, numbers and mask bits by scanning a small fixed table. Numbers
 * absent from it, such as 3, have no name.
 */
#include "engine/physics/LayerMask.h"

#include <array>
#include <utility>

namespace engine {
namespace {

// The layers the project defines; the rest are unnamed.
constexpr std::array<std::pair<int, std::string_view>, 6> kLayers{{
    {0, "Default"},
    {1, "TransparentFX"},
    {2, "Ignore Raycast"},
    {4, "Water"},
    {5, "UI"},
    {8, "Touch"},
}};

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    for (auto& [layer, n] : kLayers) {
        if (n == name) return layer;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    for (auto& [l, n] : kLayers) {
        if (l == layer) return std::string(n);
    }
    return {};
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    // An unknown name gives -1, which Bit turns into 0; Water and UI together give 16 | 32 = 48.
    for (auto name : names)
        mask |= Bit(NameToLayer(name));
    return mask;
}

}  // namespace engine

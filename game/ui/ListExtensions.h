#pragma once

#include <utility>
#include <vector>

#include "engine/math/Random.h"

// The game's own list helpers (the SDK core has a class of the same name in its namespace).
class ListExtensions {
  public:
    // A uniformly drawn element (gameplay random stream); the default value for an absent or empty list.
    template <typename T>
    static T GetRandomValue(const std::vector<T>* list) {
        if (list == nullptr || list->empty()) return T{};
        const int count = static_cast<int>(list->size());
        const int index = engine::Random::Range(0, count);
        if (index < 0 || index >= count) return T{};
        return (*list)[static_cast<size_t>(index)];
    }
    template <typename T>
    static T GetRandomValue(const std::vector<T>& list) {
        return GetRandomValue(&list);
    }

    // Keeps the first maxSize elements; a negative size keeps none.
    template <typename T>
    static void LimitSize(std::vector<T>& list, int maxSize) {
        const size_t keep = maxSize < 0 ? 0 : static_cast<size_t>(maxSize);
        if (keep < list.size()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(keep), list.end());
    }
};

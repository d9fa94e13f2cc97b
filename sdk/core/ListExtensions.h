#pragma once

#include <concepts>
#include <iterator>
#include <memory>
#include <optional>
#include <ranges>
#include <utility>
#include <vector>

#include "engine/math/Random.h"

namespace Zendrel::Core {

// The SDK's collection helpers (the game has its own of the same name).
class ListExtensions {
  public:
    // Absent (null pointer, empty optional) or without elements. A sequence without a size is enumerated at
    // most up to its first element.
    template <std::ranges::range R>
    static bool IsNullOrEmpty(const R& sequence) {
        if constexpr (std::ranges::sized_range<const R>) {
            return std::ranges::size(sequence) == 0;
        } else {
            return std::ranges::begin(sequence) == std::ranges::end(sequence);
        }
    }
    template <std::ranges::range R>
    static bool IsNullOrEmpty(const R* sequence) {
        return sequence == nullptr || IsNullOrEmpty(*sequence);
    }
    template <std::ranges::range R>
    static bool IsNullOrEmpty(const std::optional<R>& sequence) {
        return !sequence.has_value() || IsNullOrEmpty(*sequence);
    }
    template <std::ranges::range R>
    static bool IsNullOrEmpty(const std::shared_ptr<R>& sequence) {
        return IsNullOrEmpty(sequence.get());
    }

    // Partial in-place shuffle. The limit is untilIndexExclusive when it lies in [0, count], else count - 1.
    // Each position i from fromIndex below the limit swaps with a partner drawn from [i, count): the partner
    // comes from the whole rest of the list, so positions fromIndex..limit-1 end up holding a uniform random
    // pick of everything from fromIndex on. A negative fromIndex counts from 0.
    template <typename T>
    static void Shuffle(std::vector<T>& list, int fromIndex, int untilIndexExclusive) {
        Shuffle(list, fromIndex, untilIndexExclusive, engine::Random::Gameplay());
    }
    // The same, drawing from the given stream.
    template <typename T>
    static void Shuffle(std::vector<T>& list, int fromIndex, int untilIndexExclusive,
                        engine::RandomStream& random) {
        const int count = static_cast<int>(list.size());
        const int limit =
            (untilIndexExclusive >= 0 && untilIndexExclusive <= count) ? untilIndexExclusive : count - 1;
        for (int i = fromIndex < 0 ? 0 : fromIndex; i < limit; ++i) {
            const int j = random.Range(i, count);
            if (j < i || j >= count) continue;  // the range never gives this; never index out of the list
            using std::swap;
            swap(list[static_cast<size_t>(j)], list[static_cast<size_t>(i)]);
        }
    }

    // A shuffled copy; the source is untouched.
    template <std::ranges::input_range R>
    static auto Shuffled(const R& values, int fromIndex, int untilIndexExclusive) {
        return Shuffled(values, fromIndex, untilIndexExclusive, engine::Random::Gameplay());
    }
    template <std::ranges::input_range R>
    static auto Shuffled(const R& values, int fromIndex, int untilIndexExclusive,
                         engine::RandomStream& random) {
        std::vector<std::ranges::range_value_t<R>> copy(std::ranges::begin(values), std::ranges::end(values));
        Shuffle(copy, fromIndex, untilIndexExclusive, random);
        return copy;
    }

    // The element at index when 0 <= index < count; otherwise the default value and false.
    template <typename T, std::integral I>
    static bool TryGetValue(const std::vector<T>& list, I index, T& value) {
        if (std::cmp_greater_equal(index, 0) && std::cmp_less(index, list.size())) {
            value = list[static_cast<size_t>(index)];
            return true;
        }
        value = T{};
        return false;
    }
};

}  // namespace Zendrel::Core

#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/TypeName.h"

namespace engine {

namespace detail {
// Logs at error level that a handle of this type was used with its target gone, then throws LoggedError:
// the engine's guards end the callback there (already logged) and the frame goes on.
[[noreturn]] void EmptyRefUsed(std::string_view type);
}  // namespace detail

// A handle to a scene object: a slot of the object table and its generation, checked on every use. It reads
// as empty once the target is destroyed or its scene is unloaded, also when the slot already holds another
// object. Copying it is copying three words. Test it before use: `if (auto* p = ref.get()) ...` or
// `if (ref) ref->...`. Going through `->` or `*` with the target gone is logged with the type and ends the
// callback under way (see detail::EmptyRefUsed), never a null dereference.
template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) Bind(*target);
    }
    Ref(T& target) { Bind(target); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const {
        return ptr_ && detail::g_objects.slots[slot_].generation == generation_ ? ptr_ : nullptr;
    }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { ptr_ = nullptr; }
    // Bound to a target that is gone (an empty handle never bound is not expired).
    bool expired() const { return ptr_ && !get(); }

    // Two handles are equal when they name the same live target, or both are empty.
    template <typename U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(get()) == static_cast<const void*>(other.get());
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    template <typename U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

  private:
    void Bind(T& target) {
        const Object& object = target;
        ptr_ = &target;
        slot_ = object.handleSlot();
        generation_ = object.handleGeneration();
    }
    T* Checked() const {
        T* p = get();
        if (!p) [[unlikely]]
            detail::EmptyRefUsed(TypeName<T>());
        return p;
    }

    T* ptr_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine

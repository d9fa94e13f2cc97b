#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "engine/core/Object.h"
#include "engine/ui/DelegateArg.h"

namespace engine::ui {

// Methods with parameters that delegates call by name, as editor-set handlers do: a class registers each
// method once (from its constructor or at start-up; registering again is ignored), and
// EventDelegate::Of(target, "Name", {args}) calls it with the bound arguments. A behaviour's
// RegisterMethods covers the methods without parameters; this covers the rest. Main thread.
class DelegateMethods {
  public:
    template <typename T, typename... P>
    static void Register(std::string name, void (T::*method)(P...)) {
        static_assert(std::is_base_of_v<Object, T>, "delegate targets are scene objects");
        Add(
            std::type_index(typeid(T)), std::move(name), sizeof...(P),
            [](Object& target) { return dynamic_cast<T*>(&target) != nullptr; },
            [method](Object& target, std::span<const DelegateArg> args) {
                auto* self = dynamic_cast<T*>(&target);
                if (!self) return false;
                Call(*self, method, args, std::index_sequence_for<P...>{});
                return true;
            });
    }

    // Whether `target`'s class (or a base) registered `name` taking `arity` arguments.
    static bool Has(Object& target, std::string_view name, size_t arity);
    // Calls the method; false when none fits. Throws DelegateArgError when an argument does not fit.
    static bool Invoke(Object& target, std::string_view name, std::span<const DelegateArg> args);

    // Forgets every registration, for tests.
    static void Clear();

  private:
    using Matcher = bool (*)(Object&);
    using Caller = std::function<bool(Object&, std::span<const DelegateArg>)>;
    static void Add(std::type_index type, std::string name, size_t arity, Matcher matches, Caller caller);

    template <typename T, typename... P, size_t... I>
    static void Call(T& self, void (T::*method)(P...), std::span<const DelegateArg> args,
                     std::index_sequence<I...>) {
        (self.*method)(args[I].template As<P>()...);
    }
};

}  // namespace engine::ui

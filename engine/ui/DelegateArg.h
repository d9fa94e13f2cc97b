#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/core/Ref.h"

namespace engine::ui {

// Thrown when a bound argument does not fit the parameter of the method it is passed to.
class DelegateArgError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

// One argument bound to a delegate when it is set up, as an editor stores the arguments of a click handler:
// an int, a float, a bool, a text or an object reference.
class DelegateArg {
  public:
    using Value = std::variant<int, float, bool, std::string, Ref<Object>>;

    DelegateArg() : value_(0) {}
    DelegateArg(int v) : value_(v) {}
    DelegateArg(float v) : value_(v) {}
    DelegateArg(double v) : value_(static_cast<float>(v)) {}
    DelegateArg(bool v) : value_(v) {}
    DelegateArg(const char* v) : value_(std::string(v ? v : "")) {}
    DelegateArg(std::string v) : value_(std::move(v)) {}
    DelegateArg(std::string_view v) : value_(std::string(v)) {}
    DelegateArg(Object* v) : value_(Ref<Object>(v)) {}
    template <typename T, typename = std::enable_if_t<std::is_base_of_v<Object, T>>>
    DelegateArg(const Ref<T>& v) : value_(Ref<Object>(v.get())) {}

    const Value& value() const { return value_; }
    // "int", "float", "bool", "string" or "object", for error messages.
    const char* typeName() const;

    // The argument as a parameter of type P. Ints widen to floats; an object reference casts to the pointer
    // or Ref type asked for (empty when the object is gone or of another type). Anything else throws.
    template <typename P>
    P As() const;

  private:
    Value value_;
};

// Shorthand used by scene builders: EventDelegate::Of(target, "Clique", {Arg(2), Arg(false)}).
template <typename T>
DelegateArg Arg(T&& value) {
    return DelegateArg(std::forward<T>(value));
}

namespace delegate_detail {
template <typename T>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
[[noreturn]] void ThrowArgMismatch(const char* wanted, const char* got);
}  // namespace delegate_detail

template <typename P>
P DelegateArg::As() const {
    using T = std::remove_cvref_t<P>;
    if constexpr (std::is_same_v<T, bool>) {
        if (auto* b = std::get_if<bool>(&value_)) return *b;
        delegate_detail::ThrowArgMismatch("bool", typeName());
    } else if constexpr (std::is_integral_v<T>) {
        if (auto* i = std::get_if<int>(&value_)) return static_cast<T>(*i);
        delegate_detail::ThrowArgMismatch("int", typeName());
    } else if constexpr (std::is_floating_point_v<T>) {
        if (auto* f = std::get_if<float>(&value_)) return static_cast<T>(*f);
        if (auto* i = std::get_if<int>(&value_)) return static_cast<T>(*i);
        delegate_detail::ThrowArgMismatch("float", typeName());
    } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
        if (auto* s = std::get_if<std::string>(&value_)) return T(*s);
        delegate_detail::ThrowArgMismatch("string", typeName());
    } else if constexpr (std::is_pointer_v<T> &&
                         std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<T>>>) {
        if (auto* r = std::get_if<Ref<Object>>(&value_)) return dynamic_cast<T>(r->get());
        delegate_detail::ThrowArgMismatch("object", typeName());
    } else if constexpr (delegate_detail::IsRef<T>::value) {
        using Target = typename delegate_detail::IsRef<T>::Target;
        if (auto* r = std::get_if<Ref<Object>>(&value_)) return T(dynamic_cast<Target*>(r->get()));
        delegate_detail::ThrowArgMismatch("object", typeName());
    } else {
        static_assert(sizeof(T) == 0, "DelegateArg: unsupported parameter type");
    }
}

}  // namespace engine::ui

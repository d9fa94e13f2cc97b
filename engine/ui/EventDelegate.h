#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/DelegateArg.h"

namespace engine::ui {

class DelegateList;

// A callable with its arguments bound at set-up, as the click handlers of a screen are. Three forms:
// - any std::function<void()> (a lambda): EventDelegate([&] { ... });
// - a target's member function plus arguments: EventDelegate::Bind(Ref<T>(this), &T::Clique, 2, false);
// - a method registered by name (DelegateMethods, or a behaviour's RegisterMethods when there are no
// arguments):
//   EventDelegate::Of(target, "Clique", {Arg(2), Arg(false)}).
// The bound forms do nothing once their target is destroyed.
class EventDelegate {
  public:
    EventDelegate() = default;
    EventDelegate(std::function<void()> fn) : fn_(std::move(fn)) {}
    template <typename F>
    requires(std::invocable<F&> && !std::is_same_v<std::remove_cvref_t<F>, EventDelegate> &&
             !std::is_same_v<std::remove_cvref_t<F>, std::function<void()>>) EventDelegate(F fn)
        : fn_(std::function<void()>(std::move(fn))) {}

    template <typename T, typename... P, typename... A>
    static EventDelegate Bind(const Ref<T>& target, void (T::*method)(P...), A&&... args) {
        static_assert(sizeof...(P) == sizeof...(A), "EventDelegate::Bind: one argument per parameter");
        EventDelegate d;
        d.Track(target.get());
        d.fn_ = [target, method, ... bound = std::decay_t<A>(std::forward<A>(args))]() {
            if (T* t = target.get()) (t->*method)(bound...);
        };
        return d;
    }
    template <typename T, typename... P, typename... A>
    static EventDelegate Bind(T& target, void (T::*method)(P...), A&&... args) {
        return Bind(Ref<T>(&target), method, std::forward<A>(args)...);
    }

    // By name. The method is looked up when the delegate runs, so it may be registered later; a name that
    // is not there then logs an error and does nothing.
    static EventDelegate Of(Object& target, std::string method, std::vector<DelegateArg> args = {});
    // A null target gives an empty delegate.
    static EventDelegate Of(Object* target, std::string method, std::vector<DelegateArg> args = {}) {
        return target ? Of(*target, std::move(method), std::move(args)) : EventDelegate();
    }

    // Something to call, and its target (if it has one) is alive.
    bool isValid() const { return fn_ && (!tracked_ || life_); }
    explicit operator bool() const { return isValid(); }
    // The method name of a by-name delegate, empty otherwise.
    const std::string& methodName() const { return method_; }

    // Runs it; an exception propagates (lists catch and log it).
    void Execute() const;
    // Runs every delegate of a list: see DelegateList::Execute.
    static void Execute(DelegateList& list);

  private:
    void Track(const Object* target);

    std::function<void()> fn_;
    Ref<Object> life_;
    bool tracked_ = false;
    std::string method_;
};

}  // namespace engine::ui

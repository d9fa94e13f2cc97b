/*
 * Builds delegates that call a method by name, and runs delegates of every form. The closure made
 * by Of tries the DelegateMethods table first, then, without arguments, the behaviour's
 * SendMessage, and logs an error if neither takes the call.
 */
#include "engine/ui/EventDelegate.h"

#include <typeinfo>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/ui/DelegateList.h"
#include "engine/ui/DelegateMethods.h"

namespace engine::ui {

void EventDelegate::Track(const Object* target) {
    // Set even for a null target: isValid then sees a tracked delegate with no living target and
    // refuses to run it.
    tracked_ = true;
    if (target) life_ = Ref<Object>(const_cast<Object*>(target));
}

EventDelegate EventDelegate::Of(Object& target, std::string method, std::vector<DelegateArg> args) {
    EventDelegate d;
    d.Track(&target);
    d.method_ = method;
    Ref<Object> ref(&target);
    d.fn_ = [ref, method = std::move(method), args = std::move(args)]() {
        Object* obj = ref.get();
        if (!obj) return;
        if (DelegateMethods::Invoke(*obj, method, args)) return;
        if (args.empty()) {
            auto* behaviour = dynamic_cast<Behaviour*>(obj);
            if (behaviour && behaviour->SendMessage(method)) return;
        }
        Log::Error("EventDelegate: no method '" + method + "' taking " + std::to_string(args.size()) +
                   " argument(s) on " + typeid(*obj).name());
    };
    return d;
}

void EventDelegate::Execute() const {
    if (isValid()) fn_();
}

void EventDelegate::Execute(DelegateList& list) {
    list.Execute();
}

}  // namespace engine::ui

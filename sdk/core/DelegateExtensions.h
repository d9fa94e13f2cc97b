#pragma once

#include <functional>
#include <utility>

#include "engine/core/Log.h"

namespace Zendrel::Core {

class DelegateExtensions {
  public:
    // Calls a one-argument callback when there is one. Its failure is logged at exception level and
    // swallowed, so the caller always goes on.
    template <typename Arg, typename A>
    static void SafeInvoke(const std::function<void(Arg)>& action, A&& argument) noexcept {
        if (!action) return;
        try {
            action(std::forward<A>(argument));
        } catch (...) {
            engine::Log::Exception(std::current_exception());
        }
    }
};

}  // namespace Zendrel::Core

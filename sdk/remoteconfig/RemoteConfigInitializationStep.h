#pragma once

#include <cstdint>

namespace Zendrel::RemoteConfig {

// The step of the remote provider's start-up chain. The chain never sets CacheAllValues: a failed snapshot
// counts as Activate.
enum class RemoteConfigInitializationStep : int32_t {
    FirstActivate = 0,
    Fetch = 1,
    Activate = 2,
    CacheAllValues = 3,
};

// The enumerator's name ("FirstActivate").
const char* ToString(RemoteConfigInitializationStep step);

}  // namespace Zendrel::RemoteConfig

#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/async/Task.h"
#include "engine/text/TimeSpan.h"
#include "services/ConfigUpdateNotice.h"
#include "services/ConfigValue.h"

namespace services {

// The remote-configuration service client, as the SDK's remote provider uses it. Calls are made from the main
// thread (AllValues also from workers); tasks complete on the main thread.
class IRemoteConfigService {
  public:
    using ValueMap = std::map<std::string, ConfigValue>;
    using UpdateListener = std::function<void(const ConfigUpdateNotice&)>;

    virtual ~IRemoteConfigService() = default;

    // Makes the values of the last fetch the active ones (also those fetched in an earlier launch). The
    // result tells whether the active values changed; callers may ignore it.
    virtual engine::Task<bool> ActivateAsync() = 0;
    // Gets values from the service, or serves them from its cache when the last fetch is younger than
    // minimumCacheAge. A failure ends the task with RemoteConfigServiceException.
    virtual engine::Task<> FetchAsync(engine::TimeSpan minimumCacheAge) = 0;
    // The active values (source Remote) and the client's in-app defaults for keys without one (source
    // Default). Safe from any thread.
    virtual ValueMap AllValues() const = 0;
    // Real-time update notices; the listener may be called on any thread.
    virtual uint64_t AddConfigUpdateListener(UpdateListener listener) = 0;
    virtual void RemoveConfigUpdateListener(uint64_t id) = 0;
};

}  // namespace services

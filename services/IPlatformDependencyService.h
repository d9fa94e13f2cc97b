#pragma once

#include "engine/async/Task.h"
#include "services/DependencyStatus.h"

namespace services {

// The platform family's dependency check, which must pass before its remote configuration, analytics, crash
// reporting and push messaging are used. Called from the main thread; the task completes there.
class IPlatformDependencyService {
  public:
    virtual ~IPlatformDependencyService() = default;
    // Checks the native dependencies and tries to fix what it can; the task may also fail.
    virtual engine::Task<DependencyStatus> CheckAndFixDependenciesAsync() = 0;
};

}  // namespace services

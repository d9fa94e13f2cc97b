#pragma once

#include <exception>
#include <string>
#include <vector>

namespace Zendrel::RemoteConfig {

// One real-time update notice of the remote service: the keys that changed on the server (empty when none are
// given), or the notice's failure. It changes no value by itself.
struct RemoteConfigUpdate {
    std::vector<std::string> UpdatedKeys;
    std::exception_ptr Error;
};

}  // namespace Zendrel::RemoteConfig

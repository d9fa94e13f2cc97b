#pragma once

#include <string>
#include <vector>

namespace services {

// A real-time update notice of the remote-configuration service: the keys that changed on the server, or an
// error code (0 for none). A notice changes nothing by itself; the values come with the next fetch.
struct ConfigUpdateNotice {
    int errorCode = 0;
    std::vector<std::string> updatedKeys;
};

}  // namespace services

#pragma once

#include <map>
#include <string>

namespace services {

// A push message as the messaging service hands it over.
struct PushMessage {
    std::string messageId;
    std::string from;
    std::map<std::string, std::string> data;
};

}  // namespace services

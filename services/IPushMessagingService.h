#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "services/PushMessage.h"

namespace services {

// Push messaging of the platform family: the registration token and incoming messages. Handlers are called
// on the main thread.
class IPushMessagingService {
  public:
    using TokenHandler = std::function<void(const std::string& token)>;
    using MessageHandler = std::function<void(const PushMessage& message)>;

    virtual ~IPushMessagingService() = default;
    virtual uint64_t SubscribeTokenReceived(TokenHandler handler) = 0;
    virtual uint64_t SubscribeMessageReceived(MessageHandler handler) = 0;
    virtual void Unsubscribe(uint64_t id) = 0;
};

}  // namespace services

#pragma once

#include <cstdint>
#include <string>

#include "services/PushMessage.h"

namespace Zendrel::Platform {

// Push messaging's start-up: once the bootstrap gate opens, registers for the token and for messages. The
// registration is the whole of it; neither the token nor the messages are used.
class CloudMessagingInitializer {
  public:
    // Run-on-load hook of the after-first-scene phase.
    static void InitializeCloudMessaging();
    // Adds InitializeCloudMessaging to the after-first-scene phase.
    static void RegisterLoadHooks();

    static void OnFirebaseInitialized();
    static void OnTokenReceived(const std::string& token);
    static void OnMessageReceived(const services::PushMessage& message);

    static bool IsRegistered() { return s_tokenSubscription != 0; }
    // Tests only.
    static void ResetForTests();

  private:
    static inline uint64_t s_tokenSubscription = 0;
    static inline uint64_t s_messageSubscription = 0;
};

}  // namespace Zendrel::Platform

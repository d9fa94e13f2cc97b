#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "services/IPushMessagingService.h"

namespace services {

// The simulated push messaging. Section "pushMessaging": {"token": "text" (empty: none), "tokenAfter": s,
// "messages": [{"after": s, "id": "m1", "from": "sender", "data": {key: text}}]}. The token is delivered
// once, tokenAfter seconds after the first token subscription; messages after the first message
// subscription.
// Journal: "push_messaging.subscribe" {event, id}, "push_messaging.unsubscribe" {id},
// "push_messaging.token" {tokenLength} (the token itself addresses the device: never journaled),
// "push_messaging.message" {id, from, keys}.
class SimPushMessagingService final : public IPushMessagingService,
                                      public std::enable_shared_from_this<SimPushMessagingService> {
  public:
    struct ScriptedMessage {
        double afterSeconds = 0.0;
        PushMessage message;
    };
    struct Script {
        std::string token = "sim-push-token";
        double tokenAfterSeconds = 0.1;
        std::vector<ScriptedMessage> messages;
        static Script FromJson(const nlohmann::ordered_json& section);
    };

    static std::shared_ptr<SimPushMessagingService> Create();
    static std::shared_ptr<SimPushMessagingService> Create(Script script);
    static std::shared_ptr<SimPushMessagingService> FromConfig();

    uint64_t SubscribeTokenReceived(TokenHandler handler) override;
    uint64_t SubscribeMessageReceived(MessageHandler handler) override;
    void Unsubscribe(uint64_t id) override;

    // Tests: deliver now, on the calling (main) thread.
    void DeliverToken(const std::string& token);
    void DeliverMessage(const PushMessage& message);
    size_t SubscriberCount() const;

  private:
    explicit SimPushMessagingService(Script script) : _script(std::move(script)) {}

    mutable std::mutex _mutex;
    Script _script;
    uint64_t _nextId = 1;
    std::map<uint64_t, TokenHandler> _tokenHandlers;
    std::map<uint64_t, MessageHandler> _messageHandlers;
    bool _tokenScheduled = false;
    bool _messagesScheduled = false;
};

}  // namespace services

/*
 * Simulates push messaging by delivering a scripted token and scripted messages to subscribers.
 * Nothing is scheduled until someone subscribes: the first token subscription starts the token
 * timer and the first message subscription starts the timers of all messages. When a timer fires,
 * the handlers registered at that moment are copied under the mutex and called after it is
 * released. Subscriptions, the id counter and the two scheduled flags share that mutex.
 */
#include "services/SimPushMessagingService.h"

#include <utility>

#include "engine/core/Log.h"
#include "services/ServicesConfig.h"
#include "services/SimJournal.h"
#include "services/SimTiming.h"

namespace services {
namespace {

using Json = nlohmann::ordered_json;

// A missing member gives the fallback silently, a wrong type or a negative number gives it with a
// warning: "after": -1 in a message leads to delivery after 0 seconds.
double Seconds(const Json& json, const char* member, double fallback) {
    auto it = json.find(member);
    if (it == json.end()) return fallback;
    if (it->is_number() && it->get<double>() >= 0.0) return it->get<double>();
    engine::Log::Warning(std::string("[Services] pushMessaging.") + member +
                         " must be a number of seconds, 0 or more");
    return fallback;
}

}  // namespace

SimPushMessagingService::Script SimPushMessagingService::Script::FromJson(const Json& section) {
    Script script;
    if (!section.is_object()) return script;
    if (auto it = section.find("token"); it != section.end() && it->is_string())
        script.token = it->get<std::string>();
    script.tokenAfterSeconds = Seconds(section, "tokenAfter", script.tokenAfterSeconds);
    const Json messages = section.value("messages", Json::array());
    for (const auto& entry : messages) {
        // An entry that is not an object is skipped without a warning, and the remaining messages
        // are still read.
        if (!entry.is_object()) continue;
        ScriptedMessage scripted;
        scripted.afterSeconds = Seconds(entry, "after", 0.0);
        if (auto it = entry.find("id"); it != entry.end() && it->is_string())
            scripted.message.messageId = *it;
        if (auto it = entry.find("from"); it != entry.end() && it->is_string()) scripted.message.from = *it;
        const Json data = entry.value("data", Json::object());
        for (const auto& [key, value] : data.items()) {
            // The message carries text values only, so a number or nested object under "data" is
            // left out along with its key.
            if (value.is_string()) scripted.message.data[key] = value.get<std::string>();
        }
        script.messages.push_back(std::move(scripted));
    }
    return script;
}

std::shared_ptr<SimPushMessagingService> SimPushMessagingService::Create() {
    return Create(Script{});
}

std::shared_ptr<SimPushMessagingService> SimPushMessagingService::Create(Script script) {
    return std::shared_ptr<SimPushMessagingService>(new SimPushMessagingService(std::move(script)));
}

std::shared_ptr<SimPushMessagingService> SimPushMessagingService::FromConfig() {
    return Create(Script::FromJson(ServicesConfig::Section("pushMessaging")));
}

uint64_t SimPushMessagingService::SubscribeTokenReceived(TokenHandler handler) {
    uint64_t id = 0;
    bool schedule = false;
    std::string token;
    double after = 0.0;
    {
        std::lock_guard lock(_mutex);
        // Both kinds of subscription draw from one counter, so an id is never in both maps. An
        // empty handler still uses up an id but is not stored.
        id = _nextId++;
        if (handler) _tokenHandlers.emplace(id, std::move(handler));
        // Only the first subscription can start the timer, and an empty token starts none. A later
        // subscriber gets the token only if it registers before the delivery.
        schedule = !_tokenScheduled && !_script.token.empty();
        _tokenScheduled = true;
        token = _script.token;
        after = _script.tokenAfterSeconds;
    }
    SimJournal::Record("push_messaging.subscribe", Json{{"event", "token_received"}, {"id", id}});
    if (schedule) {
        // The pending timer holds a weak reference, so it does not prolong the life of the
        // service; if the service is gone, the token is dropped.
        std::weak_ptr<SimPushMessagingService> weak = weak_from_this();
        SimTiming::After(after, [weak, token] {
            if (auto self = weak.lock()) self->DeliverToken(token);
        });
    }
    return id;
}

uint64_t SimPushMessagingService::SubscribeMessageReceived(MessageHandler handler) {
    uint64_t id = 0;
    std::vector<ScriptedMessage> toSchedule;
    {
        std::lock_guard lock(_mutex);
        id = _nextId++;
        if (handler) _messageHandlers.emplace(id, std::move(handler));
        // The list is copied on the first subscription and left empty on later ones, so a second
        // subscriber does not cause the messages to be sent twice.
        if (!_messagesScheduled) toSchedule = _script.messages;
        _messagesScheduled = true;
    }
    SimJournal::Record("push_messaging.subscribe", Json{{"event", "message_received"}, {"id", id}});
    std::weak_ptr<SimPushMessagingService> weak = weak_from_this();
    for (auto& scripted : toSchedule) {
        // Each delay counts from the first subscription and not from the previous message: delays
        // of 2 and 5 deliver at 2 and 5 seconds, not at 2 and 7.
        SimTiming::After(scripted.afterSeconds, [weak, message = std::move(scripted.message)] {
            if (auto self = weak.lock()) self->DeliverMessage(message);
        });
    }
    return id;
}

// An id that is not registered removes nothing but is still journalled. A delivery that has
// already copied its handlers can call this one once more after the removal.
void SimPushMessagingService::Unsubscribe(uint64_t id) {
    {
        std::lock_guard lock(_mutex);
        _tokenHandlers.erase(id);
        _messageHandlers.erase(id);
    }
    SimJournal::Record("push_messaging.unsubscribe", Json{{"id", id}});
}

// The handlers are copied so that they run without the lock; a handler can then subscribe or
// unsubscribe without blocking on a mutex its own delivery holds.
void SimPushMessagingService::DeliverToken(const std::string& token) {
    std::vector<TokenHandler> handlers;
    {
        std::lock_guard lock(_mutex);
        for (const auto& [id, handler] : _tokenHandlers)
            handlers.push_back(handler);
    }
    // Only the length goes into the journal, which keeps the token itself out of the record.
    SimJournal::Record("push_messaging.token", Json{{"tokenLength", token.size()}});
    for (const auto& handler : handlers)
        engine::SafeCall("push_messaging.token handler", [&] { handler(token); });
}

void SimPushMessagingService::DeliverMessage(const PushMessage& message) {
    std::vector<MessageHandler> handlers;
    {
        std::lock_guard lock(_mutex);
        for (const auto& [id, handler] : _messageHandlers)
            handlers.push_back(handler);
    }
    // The journal gets the data keys without their values; the handlers receive the full message.
    Json keys = Json::array();
    for (const auto& [key, value] : message.data)
        keys.push_back(key);
    SimJournal::Record("push_messaging.message",
                       Json{{"id", message.messageId}, {"from", message.from}, {"keys", keys}});
    for (const auto& handler : handlers) {
        engine::SafeCall("push_messaging.message handler", [&] { handler(message); });
    }
}

// Subscriptions made with an empty handler are not counted, since they were never stored.
size_t SimPushMessagingService::SubscriberCount() const {
    std::lock_guard lock(_mutex);
    return _tokenHandlers.size() + _messageHandlers.size();
}

}  // namespace services

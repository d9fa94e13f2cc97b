/*
 * Routes a text message to a handler chosen by scene object name and method name. Register and
 * Unregister edit one list behind a mutex; Send moves its three texts into work posted to the main
 * thread, where Deliver searches that list. Matching happens at delivery, so a message can still
 * reach a handler registered after it was sent.
 */
#include "services/NativeMessages.h"

#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace services {
namespace {

struct Entry {
    uint64_t id;
    engine::Ref<engine::GameObject> object;
    std::string method;
    NativeMessages::Handler handler;
};

struct Registry {
    std::mutex mutex;
    std::vector<Entry> entries;
    uint64_t nextId = 1;
};

Registry& R() {
    // Allocated once and not deleted, so the list can still be used while other statics are being
    // destroyed at exit.
    static auto* registry = new Registry();
    return *registry;
}

// Takes the first match in registration order. The handler is copied under the lock and called
// after its release, because a handler that calls Register or Unregister would otherwise lock the
// same mutex twice.
void Deliver(const std::string& objectName, const std::string& method, const std::string& payload) {
    NativeMessages::Handler handler;
    {
        auto& r = R();
        std::lock_guard lock(r.mutex);
        for (const auto& entry : r.entries) {
            auto* object = entry.object.get();
            if (object && object->activeInHierarchy() && object->name() == objectName &&
                entry.method == method) {
                handler = entry.handler;
                break;
            }
        }
    }
    if (!handler) {
        engine::Log::Warning("[NativeMessages] No active object '" + objectName + "' handles '" + method +
                             "'; message dropped.");
        return;
    }
    engine::SafeCall("NativeMessages." + method, [&] { handler(payload); });
}

}  // namespace

uint64_t NativeMessages::Register(engine::GameObject& object, std::string method, Handler handler) {
    auto& r = R();
    std::lock_guard lock(r.mutex);
    const uint64_t id = r.nextId++;
    r.entries.push_back({id, engine::Ref<engine::GameObject>(object), std::move(method), std::move(handler)});
    return id;
}

void NativeMessages::Unregister(uint64_t id) {
    std::vector<Entry> removed;  // handlers are destroyed outside the lock
    auto& r = R();
    std::lock_guard lock(r.mutex);
    for (auto it = r.entries.begin(); it != r.entries.end(); ++it) {
        if (it->id == id) {
            removed.push_back(std::move(*it));
            r.entries.erase(it);
            break;
        }
    }
}

void NativeMessages::Send(std::string objectName, std::string method, std::string payload) {
    engine::MainThread::Post([objectName = std::move(objectName), method = std::move(method),
                              payload = std::move(payload)] { Deliver(objectName, method, payload); });
}

// nextId keeps counting, so an id handed out before the reset cannot remove an entry made after
// it.
void NativeMessages::ResetForTests() {
    std::vector<Entry> removed;
    auto& r = R();
    std::lock_guard lock(r.mutex);
    removed.swap(r.entries);
}

}  // namespace services

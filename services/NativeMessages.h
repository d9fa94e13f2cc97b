#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class GameObject;
}

namespace services {

// How native helpers answer: a text message to a scene object by name and a handler by name, delivered on the
// main thread, as the platform's Java bridge does. Scene components register their handlers here.
class NativeMessages {
  public:
    using Handler = std::function<void(const std::string& payload)>;

    // Main thread. The handler stays registered until Unregister (or the object's destruction, after which
    // it is never called).
    static uint64_t Register(engine::GameObject& object, std::string method, Handler handler);
    static void Unregister(uint64_t id);

    // Any thread. Delivered at the next drain of main-thread work to the first live, active object of that
    // name with a handler for the method; when there is none the message is dropped with a warning.
    static void Send(std::string objectName, std::string method, std::string payload);

    static void ResetForTests();
};

}  // namespace services

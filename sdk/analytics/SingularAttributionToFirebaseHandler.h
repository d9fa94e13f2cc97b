#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>

namespace Zendrel::Analytics::Loggers {

// Turns the attribution client's answer into prefixed user properties: each entry with a text form that is
// not empty becomes the property "sin_" + key, then the completion callback runs.
class SingularAttributionToFirebaseHandler {
  public:
    using SetUserProperty = std::function<void(const std::string& name, const std::string& value)>;
    using OnComplete = std::function<void()>;

    static constexpr const char* Prefix = "sin_";

    // Throws std::invalid_argument naming "setUserProperty" when it is missing; onComplete may be.
    SingularAttributionToFirebaseHandler(SetUserProperty setUserProperty, OnComplete onComplete);

    // The client's callback. It arrives on the client's thread and the properties it sets are state of the
    // main thread, so off the main thread the answer is posted there first.
    void OnSingularDeviceAttributionCallback(const nlohmann::ordered_json& attributionInfo);
    // Applies at once: a null answer does nothing; entries in order; a failure on the way is logged and ends
    // it.
    void Apply(const nlohmann::ordered_json& attributionInfo);

    // The text form of an answer's value: none for null, "True"/"False", invariant numbers, texts as they
    // are.
    static std::optional<std::string> TextOf(const nlohmann::ordered_json& value);

  private:
    SetUserProperty _setUserProperty;
    OnComplete _onComplete;
    std::string _prefix = Prefix;
};

}  // namespace Zendrel::Analytics::Loggers

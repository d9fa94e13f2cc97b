/*
 * Turns the attribution client's JSON answer into prefixed text properties, passed one by one to a
 * setter, and then signals completion. The client's callback may arrive on another thread, so the
 * work is moved to the main thread before either function is called. Errors while applying are
 * logged there and do not reach the client.
 */
#include "sdk/analytics/SingularAttributionToFirebaseHandler.h"

#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/text/NumberFormat.h"

namespace Zendrel::Analytics::Loggers {

SingularAttributionToFirebaseHandler::SingularAttributionToFirebaseHandler(SetUserProperty setUserProperty,
                                                                           OnComplete onComplete)
    : _setUserProperty(std::move(setUserProperty)), _onComplete(std::move(onComplete)) {
    // The setter is required, while an empty completion callback is accepted and skipped later.
    if (!_setUserProperty) throw std::invalid_argument("Value cannot be null. (Parameter 'setUserProperty')");
}

std::optional<std::string> SingularAttributionToFirebaseHandler::TextOf(const nlohmann::ordered_json& value) {
    switch (value.type()) {
        case nlohmann::ordered_json::value_t::null:
        case nlohmann::ordered_json::value_t::discarded:
            return std::nullopt;
        case nlohmann::ordered_json::value_t::string:
            return value.get<std::string>();
        case nlohmann::ordered_json::value_t::boolean:
            return std::string(value.get<bool>() ? "True" : "False");
        case nlohmann::ordered_json::value_t::number_integer:
            return std::to_string(value.get<int64_t>());
        case nlohmann::ordered_json::value_t::number_unsigned:
            return std::to_string(value.get<uint64_t>());
        case nlohmann::ordered_json::value_t::number_float:
            return engine::NumberFormat::ToRoundTrip(value.get<double>());
        default:
            // Arrays and objects become their compact JSON text, so [1, 2] gives "[1,2]".
            return value.dump();
    }
}

void SingularAttributionToFirebaseHandler::OnSingularDeviceAttributionCallback(
    const nlohmann::ordered_json& attributionInfo) {
    // On the main thread the answer is applied before this returns; otherwise it is copied,
    // because the reference may be dead when the posted work runs.
    if (engine::MainThread::IsMainThread()) {
        Apply(attributionInfo);
        return;
    }
    // The handler is owned by the logger's shared state, which the posted work keeps through the callbacks it
    // calls; the handler itself is copied so that the work does not depend on this object.
    engine::MainThread::Post([handler = *this, info = attributionInfo]() mutable { handler.Apply(info); });
}

void SingularAttributionToFirebaseHandler::Apply(const nlohmann::ordered_json& attributionInfo) {
    if (attributionInfo.is_null()) return;
    try {
        if (!attributionInfo.is_object()) throw std::invalid_argument("The attribution answer is not a map");
        // For {"network": "abc", "cost": null, "clicks": 3} the setter gets "abc" and "3" under
        // the prefixed names, and cost is skipped.
        for (auto it = attributionInfo.begin(); it != attributionInfo.end(); ++it) {
            auto text = TextOf(it.value());
            if (!text || text->empty()) continue;
            _setUserProperty(_prefix + it.key(), *text);
        }
        // Runs even when no entry had text, but not when the answer is null, is not an object, or
        // a setter call threw.
        if (_onComplete) _onComplete();
    } catch (...) {
        engine::Log::Exception(std::current_exception());
    }
}

}  // namespace Zendrel::Analytics::Loggers

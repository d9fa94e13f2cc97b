/*
 * Turns a failed start-up step and its captured cause into an exception whose text is fixed at
 * construction. The cause is kept as an exception_ptr, so both text builders rethrow it locally to
 * learn its type.
 */
#include "sdk/remoteconfig/RemoteConfigInitializationException.h"

#include "engine/core/Log.h"
#include "services/RemoteConfigServiceException.h"

namespace Zendrel::RemoteConfig {

const char* ToString(RemoteConfigInitializationStep step) {
    switch (step) {
        case RemoteConfigInitializationStep::FirstActivate:
            return "FirstActivate";
        case RemoteConfigInitializationStep::Fetch:
            return "Fetch";
        case RemoteConfigInitializationStep::Activate:
            return "Activate";
        case RemoteConfigInitializationStep::CacheAllValues:
            return "CacheAllValues";
    }
    // Reached by a value outside the enumerators, such as a cast 7, which then reads as the first
    // step.
    return "FirstActivate";
}

// The base class is initialized before the members, so CreateMessage reads innerException before
// the move into _innerException empties it.
RemoteConfigInitializationException::RemoteConfigInitializationException(RemoteConfigInitializationStep step,
                                                                         std::exception_ptr innerException)
    : std::runtime_error(CreateMessage(step, innerException)),
      _step(step),
      _innerException(std::move(innerException)) {}

std::string RemoteConfigInitializationException::CreateMessage(RemoteConfigInitializationStep step,
                                                               const std::exception_ptr& innerException) {
    std::string message = std::string("Failed to initialize: step '") + ToString(step) + "'";
    if (!innerException) return message;
    try {
        // A cause of another type falls to the empty catch and leaves the message with the step
        // alone; InnerDescription still gives its details.
        std::rethrow_exception(innerException);
    } catch (const services::RemoteConfigServiceException& e) {
        message += "; Firebase error code: " + std::to_string(e.ErrorCode());
    } catch (...) {
    }
    return message;
}

std::string RemoteConfigInitializationException::InnerDescription() const {
    if (!_innerException) return {};
    try {
        std::rethrow_exception(_innerException);
    } catch (const std::exception& e) {
        return engine::ExceptionTypeName(e) + ": " + e.what();
    } catch (...) {
        return "unknown failure";
    }
}

}  // namespace Zendrel::RemoteConfig

/*
 * Turns a consent error into one line of text and logs it as an exception or a plain error, as
 * remote configuration decides. Both branches take their text from FormatMessage.
 */
#include "sdk/consent/ConsentFormException.h"

#include "engine/core/Log.h"
#include "sdk/remoteconfig/IRemoteConfigProviderExtensions.h"
#include "sdk/remoteconfig/RemoteConfigManager.h"

namespace Zendrel::ConsentManagement {

ConsentFormException::ConsentFormException(const ConsentFormError& formError)
    : std::runtime_error(FormatMessage(formError)) {}

std::string ConsentFormException::FormatMessage(const ConsentFormError& formError) {
    // Message "timeout" with code -1 gives "timeout (code -1)"; an empty message leaves only "
    // (code -1)", with its leading space.
    return formError.Message() + " (code " + std::to_string(formError.ErrorCode()) + ")";
}

void ConsentFormException::LogFormError(const ConsentFormError& formError) {
    const bool asException = RemoteConfig::IRemoteConfigProviderExtensions::GetBool(
        RemoteConfig::RemoteConfigManager::Instance(), LogFormExceptionKey, true);
    if (asException) {
        engine::Log::Exception(ConsentFormException(formError));
    } else {
        engine::Log::Error(FormatMessage(formError));
    }
}

}  // namespace Zendrel::ConsentManagement

#pragma once

#include <exception>
#include <stdexcept>
#include <string>

#include "sdk/remoteconfig/RemoteConfigInitializationStep.h"

namespace Zendrel::RemoteConfig {

// A failed step of the remote provider's start-up chain, with the failure that ended it.
class RemoteConfigInitializationException : public std::runtime_error {
  public:
    RemoteConfigInitializationException(RemoteConfigInitializationStep step,
                                        std::exception_ptr innerException);

    RemoteConfigInitializationStep Step() const { return _step; }
    const std::exception_ptr& InnerException() const { return _innerException; }
    // "<type>: <message>" of the inner failure ("" when there is none).
    std::string InnerDescription() const;

    // "Failed to initialize: step 'Fetch'", followed by "; Firebase error code: 2" when the inner failure is
    // the remote-configuration service's own error.
    static std::string CreateMessage(RemoteConfigInitializationStep step,
                                     const std::exception_ptr& innerException);

  private:
    RemoteConfigInitializationStep _step;
    std::exception_ptr _innerException;
};

}  // namespace Zendrel::RemoteConfig

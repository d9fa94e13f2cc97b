#pragma once

#include <stdexcept>
#include <string>

#include "services/RemoteConfigErrorCode.h"

namespace services {

// The remote-configuration service's own failure type: a failed fetch or activation, with its error code.
class RemoteConfigServiceException : public std::runtime_error {
  public:
    RemoteConfigServiceException(int errorCode, const std::string& message)
        : std::runtime_error(message), _errorCode(errorCode) {}
    int ErrorCode() const { return _errorCode; }

  private:
    int _errorCode;
};

}  // namespace services

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "services/IConsentService.h"

namespace Zendrel::ConsentManagement {

// An error of the consent flow as the SDK hands it on: the service's code and message.
class ConsentFormError {
  public:
    ConsentFormError() = default;
    ConsentFormError(int32_t errorCode, std::string message)
        : _errorCode(errorCode), _message(std::move(message)) {}

    int32_t ErrorCode() const { return _errorCode; }
    void SetErrorCode(int32_t value) { _errorCode = value; }
    const std::string& Message() const { return _message; }
    void SetMessage(std::string value) { _message = std::move(value); }

    // An absent service error stays absent: never an empty record.
    static std::optional<ConsentFormError> From(const std::optional<services::ConsentServiceError>& error) {
        if (!error) return std::nullopt;
        return ConsentFormError(error->code, error->message);
    }

    friend bool operator==(const ConsentFormError&, const ConsentFormError&) = default;

  private:
    int32_t _errorCode = 0;
    std::string _message;
};

}  // namespace Zendrel::ConsentManagement

#pragma once

#include <stdexcept>
#include <string>

#include "sdk/consent/ConsentFormError.h"

namespace Zendrel::ConsentManagement {

// A consent error as an exception, for the log: "<message> (code <code>)".
class ConsentFormException : public std::runtime_error {
  public:
    explicit ConsentFormException(const ConsentFormError& formError);

    static std::string FormatMessage(const ConsentFormError& formError);
    // As an exception while the remote key "ConsentManagement_LogFormException" is absent or true, else as an
    // error line of the same text.
    static void LogFormError(const ConsentFormError& formError);

    static constexpr const char* LogFormExceptionKey = "ConsentManagement_LogFormException";
};

}  // namespace Zendrel::ConsentManagement

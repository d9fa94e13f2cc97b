#pragma once

#include <stdexcept>
#include <string>

namespace Zendrel::Core {

// A call that is not valid in the object's current state (a service used before it is ready).
class InvalidOperationException : public std::logic_error {
  public:
    explicit InvalidOperationException(const std::string& message) : std::logic_error(message) {}
};

}  // namespace Zendrel::Core

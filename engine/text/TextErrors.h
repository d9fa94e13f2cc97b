#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Text that does not have the expected form.
class FormatError : public std::runtime_error {
  public:
    explicit FormatError(const std::string& message) : std::runtime_error(message) {}
};

// Text of the right form whose value does not fit the type (or a part outside its range).
class OverflowError : public std::runtime_error {
  public:
    explicit OverflowError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine

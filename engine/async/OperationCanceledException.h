#pragma once

#include <exception>
#include <string>

namespace engine {

// Thrown when awaited work was cancelled. Kept apart from failures: a cancelled task is Canceled, never
// Faulted, and Forget() stays silent about it.
class OperationCanceledException : public std::exception {
  public:
    OperationCanceledException() = default;
    explicit OperationCanceledException(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }

  private:
    std::string message_ = "The operation was canceled.";
};

// True when e holds an OperationCanceledException (or a type derived from it).
bool IsCancellation(const std::exception_ptr& e) noexcept;

}  // namespace engine

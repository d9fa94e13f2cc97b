#pragma once

#include <stdexcept>
#include <string>

// A ranking request that did not give a usable answer: no connection, a time-out, an error status, or a body
// that is not what was asked. Its text names the address and what went wrong, never the body.
class RankingRequestException : public std::runtime_error {
  public:
    RankingRequestException(const std::string& what, int status = 0)
        : std::runtime_error(what), status_(status) {}
    // The answer's status; 0 when none came.
    int Status() const { return status_; }

  private:
    int status_;
};

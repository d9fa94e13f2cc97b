#pragma once

#include <string>
#include <utility>

namespace engine {

// Outcome of a storage operation that the caller may choose to ignore: ok, or what went wrong.
struct StorageResult {
    bool ok = true;
    std::string error;

    static StorageResult Ok() { return {}; }
    static StorageResult Fail(std::string message) { return {false, std::move(message)}; }
    explicit operator bool() const { return ok; }
};

}  // namespace engine

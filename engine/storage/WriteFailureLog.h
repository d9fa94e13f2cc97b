#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// The write failures of each file, logged once for each kind until a write of that file succeeds again: a
// full disk must not add an error line at every save. The kind is the failure's message, which names the
// failing step and the system's error. The first success after failures is logged at information level. Any
// thread.
class WriteFailureLog {
  public:
    // Logs "<what> not written: <message>" at error level unless this file already failed with this message
    // since its last success. Returns whether it logged.
    static bool Failed(const std::filesystem::path& file, std::string_view what, std::string_view message);
    // Forgets the file's failures; logs "<what> written again" when there were some.
    static void Succeeded(const std::filesystem::path& file, std::string_view what);
    static void ResetForTests();
};

}  // namespace engine

#pragma once

#include <functional>
#include <string>

namespace engine {

// The platform's handler of outside addresses (web pages, store links). The window front end may install
// one; without it a request is only journaled ("open_url"). Callers check what they open: this opens what
// it is given.
class UrlOpener {
  public:
    using Handler = std::function<void(const std::string&)>;

    static void Open(const std::string& url);
    // Empty: journal only.
    static void SetHandler(Handler handler);
};

}  // namespace engine

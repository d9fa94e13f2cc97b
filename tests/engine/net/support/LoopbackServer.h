#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace engine::test {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// How the server answers one path.
struct LoopbackRoute {
    enum class Fault {
        None,
        Hang,          // never answers until the server stops
        Drop,          // closes the connection without answering
        StallMidBody,  // sends the headers and partialBytes of the body, then hangs until the server stops
        DropMidBody,   // sends the headers and partialBytes of the body, then closes the connection
    };

    int status = 200;
    HeaderList headers;
    std::string body;
    double delaySeconds = 0;  // wait before answering (cut short when the server stops)
    Fault fault = Fault::None;
    size_t partialBytes = 0;
};

struct RecordedRequest {
    std::string method;
    std::string path;
    HeaderList headers;
    std::string body;

    std::optional<std::string> Header(std::string_view name) const;
};

// An HTTP server on 127.0.0.1 and a free port, answering each path from a script, for tests of the HTTP
// client. Paths without a route get 404. Every request is recorded before it is answered.
class LoopbackServer {
  public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    void Route(const std::string& path, LoopbackRoute route);
    int Port() const { return port_; }
    std::string Url(std::string_view path) const;

    std::vector<RecordedRequest> Requests() const;
    // Waits (really: this is a network wait) until at least count requests have arrived.
    bool WaitForRequests(size_t count, std::chrono::milliseconds limit = std::chrono::seconds(5)) const;

    // Releases hanging answers and joins the server thread. Safe to call twice.
    void Stop();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int port_ = 0;
};

}  // namespace engine::test

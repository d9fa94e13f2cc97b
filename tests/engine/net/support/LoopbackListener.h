#pragma once

// Debian builds the library with TLS support, which changes the layout of httplib::Request: match it.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <httplib.h>
#include <signal.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

namespace engine::test {

// Runs a test's httplib server on 127.0.0.1 and a free port, on a thread of its own, for tests that go
// through the real HTTP client. Its owner registers the routes, then starts it.
class LoopbackListener {
  public:
    LoopbackListener() = default;
    ~LoopbackListener() { Stop(); }
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    // Throws when no port is free on 127.0.0.1 (`owner` names the server in the message).
    void Start(httplib::Server& server, const char* owner) {
        server_ = &server;
        // One request a connection, so that stopping never waits for an idle keep-alive.
        server.set_keep_alive_max_count(1);
        port_ = server.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error(std::string(owner) + ": cannot bind a port on 127.0.0.1");
        thread_ = std::thread([&server] {
            // Writing to a connection the client has shut raises SIGPIPE; the library's worker threads
            // inherit this thread's mask.
            sigset_t pipe;
            sigemptyset(&pipe);
            sigaddset(&pipe, SIGPIPE);
            pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
            server.listen_after_bind();
        });
        // stop() is ignored until the accept loop runs.
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // Stops the server and joins its thread; handlers that wait must have been released first.
    void Stop() {
        if (!thread_.joinable()) return;
        server_->stop();
        thread_.join();
    }

    bool Running() const { return thread_.joinable(); }
    int Port() const { return port_; }

  private:
    httplib::Server* server_ = nullptr;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace engine::test

#pragma once

// Debian builds the library with TLS support, which changes the layout of httplib::Request: match it.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <httplib.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

// A web server on 127.0.0.1 that answers every HEAD (and GET) at once with a fixed Date header: the trusted
// clock's server, for tests that go through the real HTTP client.
class LoopbackTimeServer {
  public:
    explicit LoopbackTimeServer(std::string date) : date_(std::move(date)) {
        server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            if (request.method == "HEAD") ++heads_;
            response.set_header("Date", date_);
            response.status = 200;
        });
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("LoopbackTimeServer: cannot bind a port on 127.0.0.1");
        thread_ = std::thread([this] {
            sigset_t pipe;
            sigemptyset(&pipe);
            sigaddset(&pipe, SIGPIPE);
            pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
            server_.listen_after_bind();
        });
        while (!server_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackTimeServer() {
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    LoopbackTimeServer(const LoopbackTimeServer&) = delete;
    LoopbackTimeServer& operator=(const LoopbackTimeServer&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    int Heads() const { return heads_.load(); }

  private:
    std::string date_;
    httplib::Server server_;
    std::atomic<int> heads_{0};
    int port_ = 0;
    std::thread thread_;
};

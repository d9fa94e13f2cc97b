#pragma once

#include "engine/net/support/LoopbackListener.h"

#include <atomic>
#include <string>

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
        listener_.Start(server_, "LoopbackTimeServer");
    }
    ~LoopbackTimeServer() { listener_.Stop(); }
    LoopbackTimeServer(const LoopbackTimeServer&) = delete;
    LoopbackTimeServer& operator=(const LoopbackTimeServer&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(listener_.Port()) + "/"; }
    int Heads() const { return heads_.load(); }

  private:
    std::string date_;
    httplib::Server server_;
    std::atomic<int> heads_{0};
    engine::test::LoopbackListener listener_;
};

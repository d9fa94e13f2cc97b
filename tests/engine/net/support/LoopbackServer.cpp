/*
 * Runs a scripted HTTP server on loopback, built on httplib, for tests of a real HTTP client. One
 * handler takes each request, records it, looks up its path and then answers, delays, stalls or
 * cuts the connection. Handlers run on the server's threads while the test adds routes and reads
 * records, so these and the stopping flag share one mutex, and one condition variable signals both
 * new requests and the stop. Stopping has to wake waiting handlers before the listener joins its
 * thread, or the join would not return.
 */
#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "LoopbackListener.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <stdexcept>

namespace engine::test {
namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Comparing sizes first keeps std::equal from reading past the end of b. The casts are needed
    // because std::tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

int PortOf(const sockaddr_storage& address) {
    // Ports are stored in network byte order: the bytes 0x1F 0x90 become 8080.
    if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return -1;
}

// httplib hides the connection's socket from handlers; find it by its two ports and shut it down, so that the
// client sees the connection close with nothing sent.
void ShutdownConnection(int localPort, int remotePort) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        const std::string name = entry.path().filename().string();
        int fd = -1;
        if (std::from_chars(name.data(), name.data() + name.size(), fd).ec != std::errc()) continue;
        sockaddr_storage local{};
        sockaddr_storage peer{};
        socklen_t localSize = sizeof(local);
        socklen_t peerSize = sizeof(peer);
        // Fails for descriptors that are not sockets; getpeername below also fails for the
        // listening socket, which has no peer.
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) != 0) continue;
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0) continue;
        // If the client runs in this process, its end is listed too, with the two ports swapped.
        // Comparing local with local picks the server's end.
        if (PortOf(local) == localPort && PortOf(peer) == remotePort) {
            // Shut down and not closed: httplib still owns the descriptor and closes it itself.
            shutdown(fd, SHUT_RDWR);
            return;
        }
    }
}

}  // namespace

std::optional<std::string> RecordedRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (EqualsIgnoreCase(key, name)) return value;
    }
    return std::nullopt;
}

struct LoopbackServer::Impl {
    httplib::Server server;
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::map<std::string, LoopbackRoute> routes;
    std::vector<RecordedRequest> requests;
    bool stopping = false;
    // Declared last, so it is destroyed first and joins the server thread while the other members
    // still exist.
    LoopbackListener listener;

    // Waits until the server stops, or until the delay has passed when one is given.
    void WaitForStop(std::optional<double> seconds = std::nullopt) {
        std::unique_lock lock(mutex);
        if (seconds) {
            // A new request also wakes this wait, but the predicate sends it back to sleep until
            // the stop or the end of the delay.
            changed.wait_for(lock, std::chrono::duration<double>(*seconds), [&] { return stopping; });
        } else {
            changed.wait(lock, [&] { return stopping; });
        }
    }

    void Handle(const httplib::Request& request, httplib::Response& response) {
        LoopbackRoute route;
        bool found = false;
        {
            // The route is copied so that the lock can be released before any waiting; a handler
            // that slept with it held would block Route, Requests and Stop.
            std::lock_guard lock(mutex);
            RecordedRequest record{request.method, request.path, {}, request.body};
            for (const auto& [key, value] : request.headers)
                record.headers.emplace_back(key, value);
            requests.push_back(std::move(record));
            changed.notify_all();
            auto it = routes.find(request.path);
            if (it != routes.end()) {
                route = it->second;
                found = true;
            }
        }
        if (!found) {
            response.status = 404;
            response.set_content("no route", "text/plain");
            return;
        }
        // The delay comes before the fault, so a Drop route with a delay of 1 closes the
        // connection after a second.
        if (route.delaySeconds > 0) WaitForStop(route.delaySeconds);
        switch (route.fault) {
            case LoopbackRoute::Fault::Hang:
                // Returning alone would let httplib send a reply, so the socket is shut down after
                // the wait.
                WaitForStop();
                ShutdownConnection(request.local_port, request.remote_port);
                return;
            case LoopbackRoute::Fault::Drop:
                ShutdownConnection(request.local_port, request.remote_port);
                return;
            default:
                break;
        }

        response.status = route.status;
        std::string contentType = "text/plain";
        for (const auto& [key, value] : route.headers) {
            if (EqualsIgnoreCase(key, "Content-Type")) {
                contentType = value;
            } else {
                response.set_header(key, value);
            }
        }
        if (route.fault == LoopbackRoute::Fault::StallMidBody ||
            route.fault == LoopbackRoute::Fault::DropMidBody) {
            const size_t sent = std::min(route.partialBytes, route.body.size());
            const bool hang = route.fault == LoopbackRoute::Fault::StallMidBody;
            // The full length is announced but less is sent. With a body of 10 bytes and
            // partialBytes 4, the call at offset 0 writes 4 bytes, and the call at offset 4 waits
            // or fails. The body is captured by value because this runs after Handle has returned.
            response.set_content_provider(
                route.body.size(), contentType,
                [this, body = route.body, sent, hang](size_t offset, size_t, httplib::DataSink& sink) {
                    if (offset < sent) return sink.write(body.data(), sent);
                    if (hang) WaitForStop();
                    return false;  // closes the connection short of the announced length
                });
            return;
        }
        response.set_content(route.body, contentType);
    }
};

LoopbackServer::LoopbackServer() : impl_(std::make_unique<Impl>()) {
    auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        impl_->Handle(request, response);
    };
    impl_->server.Get(".*", handler);  // also serves HEAD
    impl_->server.Put(".*", handler);
    impl_->server.Post(".*", handler);
    impl_->server.Delete(".*", handler);
    impl_->listener.Start(impl_->server, "LoopbackServer");
    port_ = impl_->listener.Port();
}

LoopbackServer::~LoopbackServer() {
    Stop();
}

void LoopbackServer::Route(const std::string& path, LoopbackRoute route) {
    std::lock_guard lock(impl_->mutex);
    impl_->routes[path] = std::move(route);
}

std::string LoopbackServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::vector<RecordedRequest> LoopbackServer::Requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests;
}

// Counts all requests since construction, as the list is never cleared, so a later wait needs a
// higher count. Returns false when the limit passes first.
bool LoopbackServer::WaitForRequests(size_t count, std::chrono::milliseconds limit) const {
    std::unique_lock lock(impl_->mutex);
    return impl_->changed.wait_for(lock, limit, [&] { return impl_->requests.size() >= count; });
}

void LoopbackServer::Stop() {
    if (!impl_->listener.Running()) return;
    {
        std::lock_guard lock(impl_->mutex);
        // Set under the mutex; otherwise a handler could test the flag, miss the notification and
        // then sleep on.
        impl_->stopping = true;
    }
    impl_->changed.notify_all();
    impl_->listener.Stop();
}

}  // namespace engine::test

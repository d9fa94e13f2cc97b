#pragma once

#include <memory>
#include <thread>

#include "engine/net/HttpTransport.h"

namespace engine {

// The real network: libcurl's multi interface driven by one worker thread. Requests queue under a mutex and
// wake the worker; answers are posted to the main thread.
//
// - Redirects are followed (at most 10), only over http and https.
// - A download streams a 2xx body into "<downloadPath>.part" and renames it over downloadPath once complete.
// Any
//   other outcome (failure, time-out, cancellation, HTTP error, 304) removes the partial file and leaves
//   downloadPath untouched; the body of an error answer comes back in memory.
// - A failed exchange (connection error, time-out, cancelled) carries no status, headers or body, only the
// error.
// - A request header whose name or value could break the request line (CR, LF, NUL; ':' in a name) fails the
//   request as a connection error without sending anything.
class CurlTransport : public HttpTransport {
  public:
    CurlTransport();
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    void Send(HttpRequest request, HttpCallback done) override;

    // Answers every pending request Cancelled and joins the worker. Later requests are answered Cancelled.
    void Shutdown();

  private:
    struct State;
    std::shared_ptr<State> state_;
    std::thread worker_;
};

}  // namespace engine

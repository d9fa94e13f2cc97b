#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/net/HttpTransport.h"

namespace engine {

// The program's one way to the network. Results come back on the main thread. A cancelled request completes
// with result Cancelled instead of throwing, so callers can class it with the other outcomes; those that want
// to unwind call HttpResponse::ThrowIfCancelled().
class Http {
  public:
    // The app installs CurlTransport for the real network or ScriptedTransport for headless runs. Without
    // one, every request fails as a connection error at the next drain.
    static void SetTransport(std::shared_ptr<HttpTransport> transport);
    static std::shared_ptr<HttpTransport> Transport();

    static Task<HttpResponse> Send(HttpRequest request);
    static Task<HttpResponse> Get(std::string url, HttpHeaders headers = {}, double timeoutSeconds = 0,
                                  CancellationToken token = {});
    static Task<HttpResponse> Head(std::string url, HttpHeaders headers = {}, double timeoutSeconds = 0,
                                   CancellationToken token = {});
    static Task<HttpResponse> Put(std::string url, HttpBytes body, HttpHeaders headers = {},
                                  double timeoutSeconds = 0, CancellationToken token = {});
    static Task<HttpResponse> Download(std::string url, std::filesystem::path path, HttpHeaders headers = {},
                                       double timeoutSeconds = 0, CancellationToken token = {});

    // Called on the main thread for every finished request, before its task completes: the journal's hook.
    using ExchangeListener = std::function<void(const HttpRequest&, const HttpResponse&)>;
    static inline ExchangeListener OnExchange;
};

}  // namespace engine

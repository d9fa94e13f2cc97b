/*
 * Sends each request through whichever transport is installed and turns the transport's callback
 * into a Task. The helpers build an HttpRequest and pass it to Send, which takes its own reference
 * to the transport, wraps the listener and the task completion in one callback, and hands both
 * over. The installed transport is shared state behind a mutex. With none installed, the same
 * callback is posted with a failure, so callers see the same path either way.
 */
#include "engine/net/Http.h"

#include <mutex>

#include "engine/async/TaskCompletionSource.h"
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace engine {
namespace {

struct Installed {
    static constexpr bool kKept = true;  // transports call back from their own threads
    static constexpr std::string_view kStateName = "http";
    std::mutex mutex;
    std::shared_ptr<HttpTransport> transport;

    // Goes through SetTransport so that the old transport is released outside the mutex here too.
    void Clear() {
        Http::SetTransport(nullptr);
        Http::OnExchange = nullptr;
    }
};

Installed& TheTransport() {
    return EngineState<Installed>::Get();
}

HttpRequest Make(HttpMethod method, std::string url, HttpHeaders headers, double timeoutSeconds,
                 CancellationToken token) {
    HttpRequest request;
    request.method = method;
    request.url = std::move(url);
    request.headers = std::move(headers);
    request.timeoutSeconds = timeoutSeconds;
    request.token = std::move(token);
    return request;
}

}  // namespace

void Http::SetTransport(std::shared_ptr<HttpTransport> transport) {
    auto& installed = TheTransport();
    {
        std::lock_guard lock(installed.mutex);
        // After the swap the parameter holds the previous transport, and it lives past the end of
        // the locked block.
        installed.transport.swap(transport);
    }
    // The old one goes outside the lock: its destructor may wait for its thread, which may ask for it.
}

std::shared_ptr<HttpTransport> Http::Transport() {
    auto& installed = TheTransport();
    std::lock_guard lock(installed.mutex);
    // Returned as a shared copy, so a transport replaced during a call stays alive until that
    // caller lets go of it.
    return installed.transport;
}

Task<HttpResponse> Http::Send(HttpRequest request) {
    TaskCompletionSource<HttpResponse> completion;
    auto task = completion.Task();
    auto transport = Transport();
    // The listener sees the request as sent; the transport gets its own copy.
    auto sent = std::make_shared<const HttpRequest>(request);
    auto done = [completion, sent](HttpResponse response) mutable {
        // The listener has to run first, because the next line moves the response into the task.
        if (OnExchange) SafeCall("Http.OnExchange", [&] { OnExchange(*sent, response); });
        completion.TrySetResult(std::move(response));
    };
    if (!transport) {
        // Posted, not called, so that done never runs inside Send, as with a real transport.
        MainThread::Post([done, url = request.url]() mutable {
            done(HttpResponse::Failure(HttpResult::ConnectionError, "no HTTP transport for " + url));
        });
        return task;
    }
    transport->Send(std::move(request), std::move(done));
    return task;
}

Task<HttpResponse> Http::Get(std::string url, HttpHeaders headers, double timeoutSeconds,
                             CancellationToken token) {
    return Send(Make(HttpMethod::Get, std::move(url), std::move(headers), timeoutSeconds, std::move(token)));
}

Task<HttpResponse> Http::Head(std::string url, HttpHeaders headers, double timeoutSeconds,
                              CancellationToken token) {
    return Send(Make(HttpMethod::Head, std::move(url), std::move(headers), timeoutSeconds, std::move(token)));
}

Task<HttpResponse> Http::Put(std::string url, HttpBytes body, HttpHeaders headers, double timeoutSeconds,
                             CancellationToken token) {
    auto request =
        Make(HttpMethod::Put, std::move(url), std::move(headers), timeoutSeconds, std::move(token));
    request.body = std::move(body);
    return Send(std::move(request));
}

Task<HttpResponse> Http::Download(std::string url, std::filesystem::path path, HttpHeaders headers,
                                  double timeoutSeconds, CancellationToken token) {
    auto request =
        Make(HttpMethod::Get, std::move(url), std::move(headers), timeoutSeconds, std::move(token));
    // The path alone makes this a download: the method stays GET and the transport looks at
    // downloadPath.
    request.downloadPath = std::move(path);
    return Send(std::move(request));
}

}  // namespace engine

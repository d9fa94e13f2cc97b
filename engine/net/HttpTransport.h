#pragma once

#include <functional>

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace engine {

using HttpCallback = std::function<void(HttpResponse)>;

// Where requests go: the real network or a script. Send is called on the main thread; done is always called
// later on the main thread, exactly once, never inside Send.
class HttpTransport {
  public:
    virtual ~HttpTransport() = default;
    virtual void Send(HttpRequest request, HttpCallback done) = 0;
};

}  // namespace engine

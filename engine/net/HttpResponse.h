#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/net/HttpRequest.h"

namespace engine {

// How an exchange ended. 304 and every other answer below 400 is a Success; 400 and above an HttpError.
enum class HttpResult { Success, ConnectionError, Timeout, HttpError, Cancelled };

const char* ToString(HttpResult result);

// Class of a completed exchange by its status; 0 (no status at all) is a connection error.
HttpResult ClassifyStatus(int status);

struct HttpResponse {
    HttpResult result = HttpResult::ConnectionError;
    int status = 0;       // 0 when no answer came
    HttpHeaders headers;  // as received, in order
    HttpBytes body;       // empty for a successful download: the body is in the file
    std::string error;    // what went wrong, for logs

    // First header of that name, compared without case.
    std::optional<std::string> Header(std::string_view name) const;
    bool Ok() const { return result == HttpResult::Success; }
    // For callers that treat cancellation as unwinding rather than as an outcome.
    void ThrowIfCancelled() const;

    static HttpResponse Failure(HttpResult result, std::string error);
};

}  // namespace engine

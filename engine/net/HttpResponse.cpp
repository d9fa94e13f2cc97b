/*
 * Classifies finished exchanges and gives callers ways to read the outcome, look up a header or
 * build a failure that carries only a result and an error text.
 */
#include "engine/net/HttpResponse.h"

#include <algorithm>
#include <cctype>

#include "engine/async/OperationCanceledException.h"

namespace engine {
namespace {

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The cast matters: std::tolower is undefined for negative values, which a plain
               // char above 127 can be.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

const char* ToString(HttpResult result) {
    switch (result) {
        case HttpResult::Success:
            return "Success";
        case HttpResult::ConnectionError:
            return "ConnectionError";
        case HttpResult::Timeout:
            return "Timeout";
        case HttpResult::HttpError:
            return "HttpError";
        case HttpResult::Cancelled:
            return "Cancelled";
    }
    return "ConnectionError";
}

// The tests run from the top down: 404 stops at the first, 304 at the second, and 0 or 99 falls
// through to ConnectionError.
HttpResult ClassifyStatus(int status) {
    if (status >= 400) return HttpResult::HttpError;
    if (status >= 100) return HttpResult::Success;
    return HttpResult::ConnectionError;
}

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        // Later headers of the same name are reachable only through the headers list.
        if (SameName(key, name)) return value;
    }
    return std::nullopt;
}

void HttpResponse::ThrowIfCancelled() const {
    if (result == HttpResult::Cancelled) throw OperationCanceledException();
}

HttpResponse HttpResponse::Failure(HttpResult result, std::string error) {
    HttpResponse response;
    response.result = result;
    response.error = std::move(error);
    return response;
}

}  // namespace engine

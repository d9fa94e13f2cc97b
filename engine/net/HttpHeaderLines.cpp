/*
 * Builds a header list from raw lines, keeping in the list itself all that one line needs to know
 * of those before it.
 */
#include "engine/net/HttpHeaderLines.h"

#include <string>

namespace engine {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) {
        s.remove_suffix(1);
    }
    return s;
}

}  // namespace

void HttpHeaderLines::Add(HttpHeaders& headers, std::string_view line) {
    if (line.rfind("HTTP/", 0) == 0) {
        headers.clear();
        return;
    }
    if (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
        auto more = Trim(line);
        // A continuation with no header before it is dropped.
        if (!headers.empty() && !more.empty()) headers.back().second.append(" ").append(more);
        return;
    }
    auto colon = line.find(':');
    if (colon == std::string_view::npos) return;
    headers.emplace_back(std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1))));
}

}  // namespace engine

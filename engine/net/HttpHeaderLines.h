#pragma once

#include <string_view>

#include "engine/net/HttpRequest.h"

namespace engine {

// The header lines of an answer as a server sends them, one at a time, into name and value pairs. What a
// server sends is outside input: any bytes, any length.
class HttpHeaderLines {
  public:
    // A status line ("HTTP/...") starts over (an interim answer or a redirect came before: only the final
    // headers count); a line that starts with a space or tab continues the last value; "Name: value" adds a
    // header, both trimmed; anything else is ignored.
    static void Add(HttpHeaders& headers, std::string_view line);
};

}  // namespace engine

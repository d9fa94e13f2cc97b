#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/async/CancellationToken.h"

namespace engine {

enum class HttpMethod { Head, Get, Put };

// "HEAD", "GET", "PUT": the journal's spelling.
const char* ToString(HttpMethod method);

// Ordered name/value pairs: request headers go out in this order.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;
// Raw bytes, held in a string as everywhere in the engine (AtomicFile, save files).
using HttpBytes = std::string;

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    HttpHeaders headers;
    HttpBytes body;             // sent with PUT
    double timeoutSeconds = 0;  // whole exchange; 0 or less: none
    // Streams a successful body into this file (through "<path>.part") instead of memory.
    std::optional<std::filesystem::path> downloadPath;
    CancellationToken token;
};

}  // namespace engine

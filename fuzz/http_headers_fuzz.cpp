// Feeds arbitrary bytes to the answer-header reader as a server's header lines, then reads the answer's Date
// as the trusted clock does. No header line or date, however long or odd, may crash either.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "engine/net/HttpHeaderLines.h"
#include "engine/net/HttpResponse.h"
#include "engine/text/DateTime.h"
#include "engine/text/TimeSpan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    engine::HttpResponse response;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        const size_t take = end == std::string_view::npos ? rest.size() : end + 1;
        engine::HttpHeaderLines::Add(response.headers, rest.substr(0, take));
        rest.remove_prefix(take);
    }
    if (auto date = response.Header("date")) {
        if (auto when = engine::DateTime::ParseWebDate(*date)) {
            try {
                (void)(when->ToUniversalTime() + engine::TimeSpan::FromSeconds(1));
            } catch (const std::out_of_range&) {
            }
        }
    }
    return 0;
}

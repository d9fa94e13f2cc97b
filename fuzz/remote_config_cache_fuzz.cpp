// Reads arbitrary bytes as the remote-configuration cache in the data folder. What reads must be written and
// read back to the same snapshots.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "services/RemoteConfigCache.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

bool Same(const services::RemoteConfigCache::Snapshot& a, const services::RemoteConfigCache::Snapshot& b) {
    return a.present == b.present &&
           (!a.present || (a.fetchTimeTicks == b.fetchTimeTicks && a.values == b.values));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using services::RemoteConfigCache;
    const auto contents =
        RemoteConfigCache::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!contents) return 0;
    const std::string written = RemoteConfigCache::Serialize(*contents);
    const auto again = RemoteConfigCache::Parse(written);
    Require(again.has_value());
    Require(Same(again->fetched, contents->fetched) && Same(again->active, contents->active));
    Require(RemoteConfigCache::Serialize(*again) == written);
    return 0;
}

// Reads arbitrary bytes as a --script file. A script either reads whole, in time order with every number in
// its range, or is refused with the line that is wrong.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/ScriptPlayer.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parsed = app::ParseScript(std::string(reinterpret_cast<const char*>(data), size));
    if (!parsed.error.empty()) {
        Require(parsed.actions.empty() && parsed.error.rfind("line ", 0) == 0);
        return 0;
    }
    double last = 0;
    for (const auto& a : parsed.actions) {
        Require(std::isfinite(a.t) && a.t >= last);
        last = a.t;
        Require(std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.toX) && std::isfinite(a.toY));
        Require(a.duration >= 0 && a.finger >= 0 && a.finger <= 9);
    }
    return 0;
}

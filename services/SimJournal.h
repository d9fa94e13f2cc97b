#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace services {

// How simulations journal their calls: "<service>.<call>" kinds with the call's fields. A call made on the
// main thread is journaled at once; one made on another thread at the next drain of main-thread work, since
// journal lines carry the frame's time, which only the main thread may read.
class SimJournal {
  public:
    static void Record(std::string_view kind,
                       nlohmann::ordered_json fields = nlohmann::ordered_json::object());
};

}  // namespace services

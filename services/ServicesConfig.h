#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace services {

// The configuration of the simulated outside services: data/services.json with the --services file merged
// over it. Each simulation reads its own section; a missing section is an empty object (everything works).
class ServicesConfig {
  public:
    static void Set(nlohmann::ordered_json config);
    static const nlohmann::ordered_json& All();
    static nlohmann::ordered_json Section(std::string_view name);
    static void Reset();

    // Members of `overlay` replace those of `base`; objects are merged member by member.
    static void MergeInto(nlohmann::ordered_json& base, const nlohmann::ordered_json& overlay);
};

}  // namespace services

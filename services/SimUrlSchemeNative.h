#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "services/IUrlSchemeNative.h"
#include "services/SimOutcome.h"

namespace services {

// The simulated URL-scheme helper. Section "urlScheme": {"installed": ["myapp", "https"], "calls": outcome}.
// A URL can be opened when the text before its first ":" is one of the installed schemes (any case); a URL
// without ":" never can. "calls" with outcome throw makes every call fail as a broken bridge would.
// Journal: "urlscheme.can_open_url" {url, answer}.
class SimUrlSchemeNative final : public IUrlSchemeNative {
  public:
    struct Script {
        std::vector<std::string> installed;
        SimOutcome calls;
        static Script FromJson(const nlohmann::ordered_json& section);
    };

    static std::shared_ptr<SimUrlSchemeNative> Create();
    static std::shared_ptr<SimUrlSchemeNative> Create(Script script);
    static std::shared_ptr<SimUrlSchemeNative> FromConfig();

    bool CanOpenUrl(const std::string& url) override;

    // Tests.
    void SetInstalled(std::vector<std::string> schemes);
    void SetCallsOutcome(SimOutcome outcome);
    std::vector<std::string> Queries() const;

  private:
    explicit SimUrlSchemeNative(Script script) : _script(std::move(script)) {}

    mutable std::mutex _mutex;
    Script _script;
    std::vector<std::string> _queries;
};

}  // namespace services

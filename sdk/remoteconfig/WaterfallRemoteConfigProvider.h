#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "sdk/core/AInitializable.h"
#include "sdk/remoteconfig/IRemoteConfigProvider.h"

namespace Zendrel::RemoteConfig::Providers {

// Asks its providers in order and takes the first answer; the order is the precedence. Ready once every
// provider is. A found answer stops the search even when it is empty.
class WaterfallRemoteConfigProvider : public Core::AInitializable, public IRemoteConfigProvider {
  public:
    using ProviderList = std::vector<std::shared_ptr<IRemoteConfigProvider>>;

    // No providers: ready at once, finds nothing.
    WaterfallRemoteConfigProvider();
    // Starts waiting for every provider at once, with no token. A missing provider throws
    // std::invalid_argument.
    explicit WaterfallRemoteConfigProvider(ProviderList providers);
    WaterfallRemoteConfigProvider(std::initializer_list<std::shared_ptr<IRemoteConfigProvider>> providers);

    const ProviderList& RegisteredProviders() const { return _providers; }

    bool TryGetBool(std::string_view key, bool& value) const override;
    bool TryGetInt(std::string_view key, int32_t& value) const override;
    bool TryGetLong(std::string_view key, int64_t& value) const override;
    bool TryGetFloat(std::string_view key, float& value) const override;
    bool TryGetString(std::string_view key, std::optional<std::string>& value) const override;
    // Starts every provider's refresh at once; completes when all have, failing if any failed.
    engine::Task<> FetchAndActivateAsync() override;
    bool TryGetObjectInto(std::string_view key, RemoteConfigObjectTarget& target) const override;
    bool TryGetStringList(
        std::string_view key, std::optional<std::vector<std::string>>& list,
        std::string_view separatorChars = {},
        Core::StringSplitOptions splitOptions = Core::StringSplitOptions::None) const override;

  private:
    ProviderList _providers;
};

}  // namespace Zendrel::RemoteConfig::Providers

/*
 * Answers configuration lookups by passing the caller's key and output variable to one provider
 * after another until one reports a hit. The typed lookups share FirstFound, while the object
 * lookup runs the same loop over a target that it clears through Reset. The provider list is
 * filled at construction and not changed by any method here, so a lookup depends only on its order
 * and on what the providers hold. Readiness is settled in the constructors: at once without
 * providers, otherwise through a task that waits for them.
 */
#include "sdk/remoteconfig/WaterfallRemoteConfigProvider.h"

#include <stdexcept>

#include "engine/async/WhenAll.h"

namespace Zendrel::RemoteConfig::Providers {
namespace {

// The first provider that finds the key answers; when none does, the value keeps its type's default.
template <typename T, typename Read>
bool FirstFound(const WaterfallRemoteConfigProvider::ProviderList& providers, T& value, Read&& read) {
    for (const auto& provider : providers) {
        if (read(*provider)) return true;
    }
    // Each provider was handed the caller's own variable, so a miss may have left something in it.
    // Clearing it here means a caller that came in with 7 gets 0 back, not its old value.
    value = T{};
    return false;
}

}  // namespace

WaterfallRemoteConfigProvider::WaterfallRemoteConfigProvider() {
    SetIsInitialized(true);
}

WaterfallRemoteConfigProvider::WaterfallRemoteConfigProvider(ProviderList providers)
    : _providers(std::move(providers)) {
    // Lookups and refreshes dereference the entries without a check, so a null must be stopped
    // here, before the wait starts.
    for (const auto& provider : _providers) {
        if (!provider) throw std::invalid_argument("WaterfallRemoteConfigProvider: missing provider");
    }
    std::vector<std::shared_ptr<Core::IInitializable>> dependencies(_providers.begin(), _providers.end());
    // Without a token the waits cannot fail; the task is left to run on its own.
    SetInitializedAfterDependenciesAsync(std::move(dependencies)).Forget();
}

WaterfallRemoteConfigProvider::WaterfallRemoteConfigProvider(
    std::initializer_list<std::shared_ptr<IRemoteConfigProvider>> providers)
    : WaterfallRemoteConfigProvider(ProviderList(providers)) {}

bool WaterfallRemoteConfigProvider::TryGetBool(std::string_view key, bool& value) const {
    return FirstFound(_providers, value,
                      [&](const IRemoteConfigProvider& p) { return p.TryGetBool(key, value); });
}

bool WaterfallRemoteConfigProvider::TryGetInt(std::string_view key, int32_t& value) const {
    return FirstFound(_providers, value,
                      [&](const IRemoteConfigProvider& p) { return p.TryGetInt(key, value); });
}

bool WaterfallRemoteConfigProvider::TryGetLong(std::string_view key, int64_t& value) const {
    return FirstFound(_providers, value,
                      [&](const IRemoteConfigProvider& p) { return p.TryGetLong(key, value); });
}

bool WaterfallRemoteConfigProvider::TryGetFloat(std::string_view key, float& value) const {
    return FirstFound(_providers, value,
                      [&](const IRemoteConfigProvider& p) { return p.TryGetFloat(key, value); });
}

bool WaterfallRemoteConfigProvider::TryGetString(std::string_view key,
                                                 std::optional<std::string>& value) const {
    return FirstFound(_providers, value,
                      [&](const IRemoteConfigProvider& p) { return p.TryGetString(key, value); });
}

// This is a plain function, not a coroutine: the loop has called every provider before WhenAll is
// reached, and a provider that throws from the call itself throws straight to the caller.
engine::Task<> WaterfallRemoteConfigProvider::FetchAndActivateAsync() {
    std::vector<engine::Task<>> fetches;
    fetches.reserve(_providers.size());
    for (const auto& provider : _providers)
        fetches.push_back(provider->FetchAndActivateAsync());
    return engine::WhenAll(fetches);
}

bool WaterfallRemoteConfigProvider::TryGetObjectInto(std::string_view key,
                                                     RemoteConfigObjectTarget& target) const {
    for (const auto& provider : _providers) {
        if (provider->TryGetObjectInto(key, target)) return true;
    }
    target.Reset();
    return false;
}

bool WaterfallRemoteConfigProvider::TryGetStringList(std::string_view key,
                                                     std::optional<std::vector<std::string>>& list,
                                                     std::string_view separatorChars,
                                                     Core::StringSplitOptions splitOptions) const {
    // The type being reset is the optional, so a miss everywhere gives nullopt, which a caller can
    // tell from a list that was found but is empty.
    return FirstFound(_providers, list, [&](const IRemoteConfigProvider& p) {
        return p.TryGetStringList(key, list, separatorChars, splitOptions);
    });
}

}  // namespace Zendrel::RemoteConfig::Providers

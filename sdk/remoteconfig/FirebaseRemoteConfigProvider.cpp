/*
 * Brings the remote-configuration service to a usable state and answers typed reads from a map
 * that each activation replaces whole. InitializeAsync takes the client, activates, fetches and
 * then relies on ActivateAndCacheAsync, which FetchAndActivateAsync also uses for manual
 * refreshes. Typed reads go through GetConfig and Reading, so a value that does not convert looks
 * like a missing key. Update notices are only handed on to OnConfigUpdate; they do not change the
 * snapshot by themselves.
 */
#include "sdk/remoteconfig/FirebaseRemoteConfigProvider.h"

#include <stdexcept>
#include <utility>

#include "engine/async/OperationCanceledException.h"
#include "engine/core/Log.h"
#include "sdk/core/IInitializableExtensions.h"
#include "sdk/core/TaskExtensions.h"
#include "sdk/remoteconfig/CustomSignalsBridge.h"
#include "sdk/remoteconfig/RemoteConfigInitializationException.h"
#include "sdk/remoteconfig/RemoteConfigManager.h"
#include "sdk/remoteconfig/WorkerRead.h"
#include "services/RemoteConfigErrorCode.h"

namespace Zendrel::RemoteConfig::Providers {
namespace {

// One typed reading under the provider's soft-failure rule: a value that does not convert is logged and
// read as not found, so the waterfall asks the defaults next.
template <typename T, typename Read>
bool Reading(const services::ConfigValue* config, T& value, Read&& read) {
    value = T{};
    if (!config) return false;
    try {
        value = read(*config);
        return true;
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "FirebaseRemoteConfigProvider");
        value = T{};
        return false;
    }
}

}  // namespace

FirebaseRemoteConfigProvider::FirebaseRemoteConfigProvider(Dependencies dependencies)
    : _dependencies(std::move(dependencies)) {
    // InitializeAsync uses both without testing them, so a missing one is refused here, where the
    // caller sees it, and not later in a chain nobody awaits.
    if (!_dependencies.client || !_dependencies.gate) {
        throw std::invalid_argument("FirebaseRemoteConfigProvider: a client and a gate are required");
    }
}

std::shared_ptr<FirebaseRemoteConfigProvider> FirebaseRemoteConfigProvider::Create(
    Dependencies dependencies) {
    // The private constructor rules out make_shared, hence the plain new.
    std::shared_ptr<FirebaseRemoteConfigProvider> provider(
        new FirebaseRemoteConfigProvider(std::move(dependencies)));
    // Started only once a shared_ptr owns the object: InitializeAsync calls shared_from_this,
    // which throws std::bad_weak_ptr without an owner. That is also why the constructor cannot
    // start the chain.
    Core::TaskExtensions::Forget(provider->InitializeAsync(provider->_dependencies.quitToken));
    return provider;
}

// Each stage runs only if the one before it succeeded. A failed fetch therefore skips activation,
// snapshot and listening, and the provider becomes ready with every read not found.
engine::Task<> FirebaseRemoteConfigProvider::InitializeAsync(engine::CancellationToken cancellationToken) {
    auto self = shared_from_this();  // the chain keeps its provider alive
    // Names the stage for the failure report. It stays at FirstActivate during the gate wait, the
    // taking of the client and the pre-fetch hooks, so a failing hook is reported under that
    // stage.
    auto step = RemoteConfigInitializationStep::FirstActivate;
    try {
        co_await Core::IInitializableExtensions::WaitUntilInitialized(_dependencies.gate, cancellationToken);
        // From here on FetchAndActivateAsync does real work, although there is no snapshot yet.
        _firebaseRemoteConfig = _dependencies.client();
        if (!_firebaseRemoteConfig) throw std::runtime_error("No remote-configuration client");
        // What an earlier launch fetched becomes active; no snapshot yet, so reads still see nothing remote.
        (void)co_await _firebaseRemoteConfig->ActivateAsync();
        // ActivateAsync, the hooks and FetchAsync take no token, so quitting is noticed by a check
        // after each of them, before the next stage begins.
        cancellationToken.ThrowIfCancellationRequested();
        co_await RemoteConfigManager::RunPreFetchHooksAsync();
        cancellationToken.ThrowIfCancellationRequested();
        step = RemoteConfigInitializationStep::Fetch;
        co_await _firebaseRemoteConfig->FetchAsync(RemoteConfigManager::DefaultCacheExpirationTime);
        cancellationToken.ThrowIfCancellationRequested();
        step = RemoteConfigInitializationStep::Activate;
        co_await ActivateAndCacheAsync(cancellationToken);
        // An activation callback that throws ends the chain before this line: the new snapshot
        // stays, but no listener is added.
        SubscribeToConfigUpdates();
    } catch (const engine::OperationCanceledException&) {
        // Quitting: nothing to report.
    } catch (...) {
        RemoteConfigInitializationException failure(step, std::current_exception());
        engine::Log::Exception(failure, failure.InnerDescription());
    }
    // Placed after the try block, so code waiting for this provider is released after a failure or
    // a quit too.
    SetIsInitialized(true);
}

// The pointer belongs to the current snapshot and dies when the next activation replaces it, so do
// not keep it across a co_await.
const services::ConfigValue* FirebaseRemoteConfigProvider::GetConfig(std::string_view key) const {
    if (!_remoteValues) return nullptr;
    auto it = _remoteValues->find(std::string(key));
    if (it == _remoteValues->end() || it->second.Source() == services::ConfigValueSource::Default)
        return nullptr;
    return &it->second;
}

bool FirebaseRemoteConfigProvider::TryGetBool(std::string_view key, bool& value) const {
    return Reading(GetConfig(key), value, [](const services::ConfigValue& v) { return v.BooleanValue(); });
}

bool FirebaseRemoteConfigProvider::TryGetLong(std::string_view key, int64_t& value) const {
    return Reading(GetConfig(key), value, [](const services::ConfigValue& v) { return v.LongValue(); });
}

// A value outside the 32-bit range still counts as found and can change sign: 2147483648 reads as
// -2147483648. When the long read fails, wide is 0 and so is the result.
bool FirebaseRemoteConfigProvider::TryGetInt(std::string_view key, int32_t& value) const {
    int64_t wide = 0;
    const bool found = TryGetLong(key, wide);
    // Deliberately the low 32 bits: conversion to a narrower signed type is modular since C++20.
    value = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(wide)));
    return found;
}

bool FirebaseRemoteConfigProvider::TryGetDouble(std::string_view key, double& value) const {
    return Reading(GetConfig(key), value, [](const services::ConfigValue& v) { return v.DoubleValue(); });
}

// Whole numbers above 2^24 can lose their last digits: 16777217 reads as 16777216.
bool FirebaseRemoteConfigProvider::TryGetFloat(std::string_view key, float& value) const {
    double wide = 0.0;
    const bool found = TryGetDouble(key, wide);
    value = static_cast<float>(wide);
    return found;
}

bool FirebaseRemoteConfigProvider::TryGetString(std::string_view key,
                                                std::optional<std::string>& value) const {
    return Reading(GetConfig(key), value, [](const services::ConfigValue& v) {
        return std::optional<std::string>(v.StringValue());
    });
}

engine::Task<> FirebaseRemoteConfigProvider::FetchAndActivateAsync() {
    // Both locals live in the coroutine frame, so the provider and the client outlast the awaits
    // even if the caller lets go of the provider.
    auto self = shared_from_this();
    auto client = _firebaseRemoteConfig;
    if (!client) co_return;
    co_await client->FetchAsync(engine::TimeSpan::Zero);
    _dependencies.quitToken.ThrowIfCancellationRequested();
    co_await ActivateAndCacheAsync(_dependencies.quitToken);
}

engine::Task<> FirebaseRemoteConfigProvider::ActivateAndCacheAsync(
    engine::CancellationToken cancellationToken) {
    auto self = shared_from_this();
    auto client = _firebaseRemoteConfig;
    // The two callers in this class make sure of the client first, so this meets only a direct
    // call made too early.
    if (!client) throw std::logic_error("ActivateAndCacheAsync before the client was taken");
    (void)co_await client->ActivateAsync();
    // Quitting here leaves the old snapshot in place, although the service has already activated
    // newer values.
    cancellationToken.ThrowIfCancellationRequested();
    // The whole map at once is the one expensive read: it runs on a worker. (The read is named first: g++ 12
    // destroys a lambda made inside a co_await expression twice.)
    std::function<ServiceValues()> read = [client] { return client->AllValues(); };
    // The worker's function holds only the client, so it touches no state of the provider off the
    // main thread.
    auto reading = Internal::WorkerRead::RunAsync<ServiceValues>(std::move(read), cancellationToken);
    auto values = co_await reading;
    // Replaced in one step after the complete read, so a read finds the old map or the new one and
    // never a mixture. It comes before the callbacks, so one that reads this provider gets the new
    // values.
    _remoteValues = std::make_shared<const ServiceValues>(std::move(values));
    RaiseConfigActivated();
}

void FirebaseRemoteConfigProvider::RaiseConfigActivated() {
    // With no subscribers, the copying of every value into text is skipped.
    if (_onConfigActivated.Empty() || !_remoteValues) return;
    ActivatedValues values;
    for (const auto& [key, config] : *_remoteValues)
        values.emplace(key, config.StringValue());
    // A throwing callback stops the ones after it, and its exception leaves through
    // ActivateAndCacheAsync. A manual refresh can thus fail after its snapshot is already in use.
    _onConfigActivated.Invoke(values);
}

void FirebaseRemoteConfigProvider::SetupConfigActivatedForwarding(ConfigActivatedCallback callback) {
    if (!callback) return;
    _onConfigActivated.Add(std::move(callback));
    _configActivatedForwardingHooked = true;
}

void FirebaseRemoteConfigProvider::SubscribeToConfigUpdates() {
    // An id of 0 means not listening; the test keeps a second call from adding a second listener.
    if (!_firebaseRemoteConfig || _updateListener != 0) return;
    // The provider owns the client, so a strong pointer in a callback the client keeps would form
    // a cycle and neither would be freed.
    std::weak_ptr<FirebaseRemoteConfigProvider> weak = weak_from_this();
    _updateListener =
        _firebaseRemoteConfig->AddConfigUpdateListener([weak](const services::ConfigUpdateNotice& notice) {
            if (auto self = weak.lock()) self->HandleConfigUpdate(notice);
        });
    _unsubscribeAtQuit = _dependencies.quitToken.Register([weak] {
        if (auto self = weak.lock()) self->UnsubscribeFromConfigUpdates();
    });
}

void FirebaseRemoteConfigProvider::UnsubscribeFromConfigUpdates() {
    if (!_firebaseRemoteConfig || _updateListener == 0) return;
    // The id is set to 0 before the removal call runs, so a repeated or nested call returns at the
    // check above.
    _firebaseRemoteConfig->RemoveConfigUpdateListener(std::exchange(_updateListener, 0));
}

void FirebaseRemoteConfigProvider::HandleConfigUpdate(const services::ConfigUpdateNotice& notice) {
    RemoteConfigUpdate update;
    // A notice carries either an error or the updated keys, never both. Reads keep answering from
    // the old snapshot until something activates.
    if (notice.errorCode != 0) {
        update.Error =
            std::make_exception_ptr(std::runtime_error(services::RemoteConfigErrorName(notice.errorCode)));
    } else {
        update.UpdatedKeys = notice.updatedKeys;
    }
    if (OnConfigUpdate) OnConfigUpdate(update);
}

// This is not a coroutine: the signals become text before the bridge is called, so the caller's
// reference need only last for this call. An exception from the serializer is thrown directly and
// not through the task.
engine::Task<bool> FirebaseRemoteConfigProvider::SetCustomSignalsAsync(const CustomSignals& signals) {
    return CustomSignalsBridge::SetCustomSignalsAsync(CustomSignalsSerializer::Serialize(signals));
}

}  // namespace Zendrel::RemoteConfig::Providers

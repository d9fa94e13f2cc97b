/*
 * Answers look-ups through a waterfall that holds the remote provider, if there is one, ahead of
 * the in-code defaults. The shorter constructors delegate to the last one, which builds the list
 * and then starts the wait for readiness. Activation events take a separate path: the remote
 * provider calls a forwarding callback, which invokes the shared subscriber list. Pre-fetch hooks
 * live in static storage under their own mutex, so they need no manager, and a run works on a copy
 * of them with a time limit on each.
 */
#include "sdk/remoteconfig/RemoteConfigManager.h"

#include <stdexcept>
#include <utility>

#include "engine/async/CancellationTokenSource.h"
#include "engine/async/TaskScheduler.h"
#include "engine/async/WhenAll.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "sdk/core/ApplicationUtils.h"
#include "sdk/core/TaskExtensions.h"
#include "sdk/remoteconfig/RemoteConfigComposition.h"
#include "sdk/remoteconfig/RemoteConfigSettings.h"

namespace Zendrel::RemoteConfig {
namespace {

// The failure must not be null, since rethrowing a null exception_ptr is undefined. The call in
// RunOneAsync meets this by passing current_exception from inside a catch block.
std::string Describe(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return engine::ExceptionTypeName(e) + ": " + e.what();
    } catch (...) {
        return "unknown failure";
    }
}

engine::Task<> RuntimeInitializeAsync() {
    // Awaiting the record with the quit token means that a quit during the load ends this
    // coroutine by exception, before a manager is created.
    auto settings = co_await RemoteConfigSettings::GetDefaultSettingsAsync(
        Core::ApplicationUtils::QuitCancellationToken());
    if (settings && settings->InitializeOnLoad) RemoteConfigManager::EnsureInstanceExists();
}

}  // namespace

RemoteConfigManager::RemoteConfigManager() : RemoteConfigManager(nullptr) {}

RemoteConfigManager::RemoteConfigManager(std::shared_ptr<RemoteConfigValues> defaultValues)
    : RemoteConfigManager(std::move(defaultValues), RemoteConfigComposition::CreateRemoteProvider()) {}

RemoteConfigManager::RemoteConfigManager(std::shared_ptr<RemoteConfigValues> defaultValues,
                                         std::shared_ptr<IRemoteConfigProvider> remoteProvider)
    : _defaultProvider(
          std::make_shared<Providers::DictionaryRemoteConfigProvider>(std::move(defaultValues))) {
    // List order is look-up priority, so the defaults go last and answer for keys the remote
    // provider lacks.
    Providers::WaterfallRemoteConfigProvider::ProviderList providers;
    if (remoteProvider) providers.push_back(std::move(remoteProvider));
    providers.push_back(_defaultProvider);
    _providers = std::make_shared<Providers::WaterfallRemoteConfigProvider>(std::move(providers));
    // Must follow the assignment of _providers, because the manager's readiness is tied to that
    // object. The task is forgotten as a constructor cannot await it.
    Core::TaskExtensions::Forget(
        SetInitializedAfterDependencyAsync(std::shared_ptr<Core::IInitializable>(_providers)));
}

void RemoteConfigManager::SetDefaultValues(std::shared_ptr<RemoteConfigValues> defaultValues) {
    // The waterfall holds this same provider object, so new defaults take effect without
    // rebuilding the list.
    _defaultProvider->SetValues(std::move(defaultValues));
}

bool RemoteConfigManager::TryGetBool(std::string_view key, bool& value) const {
    return _providers->TryGetBool(key, value);
}
bool RemoteConfigManager::TryGetInt(std::string_view key, int32_t& value) const {
    return _providers->TryGetInt(key, value);
}
bool RemoteConfigManager::TryGetLong(std::string_view key, int64_t& value) const {
    return _providers->TryGetLong(key, value);
}
bool RemoteConfigManager::TryGetFloat(std::string_view key, float& value) const {
    return _providers->TryGetFloat(key, value);
}
bool RemoteConfigManager::TryGetString(std::string_view key, std::optional<std::string>& value) const {
    return _providers->TryGetString(key, value);
}
engine::Task<> RemoteConfigManager::FetchAndActivateAsync() {
    return _providers->FetchAndActivateAsync();
}
bool RemoteConfigManager::TryGetObjectInto(std::string_view key, RemoteConfigObjectTarget& target) const {
    return _providers->TryGetObjectInto(key, target);
}
bool RemoteConfigManager::TryGetStringList(std::string_view key,
                                           std::optional<std::vector<std::string>>& list,
                                           std::string_view separatorChars,
                                           Core::StringSplitOptions splitOptions) const {
    return _providers->TryGetStringList(key, list, separatorChars, splitOptions);
}

// The signals are taken by value so that the coroutine frame owns them while the send is awaited.
engine::Task<> RemoteConfigManager::SetCustomSignalsAsync(CustomSignals signals) {
    auto remote = FindFirebaseProvider();
    if (!remote) co_return;
    (void)co_await remote->SetCustomSignalsAsync(signals);
}

uint64_t RemoteConfigManager::AddOnConfigActivated(ConfigActivatedCallback callback) {
    // Forwarding is set up before the callback joins the list. With no Firebase provider in the
    // waterfall the callback is still stored, but then it hears only from RaiseConfigActivated.
    EnsureConfigActivatedForwarding();
    return _onConfigActivated->Add(std::move(callback));
}

bool RemoteConfigManager::RemoveOnConfigActivated(uint64_t id) {
    return _onConfigActivated->Remove(id);
}

void RemoteConfigManager::EnsureConfigActivatedForwarding() {
    auto remote = FindFirebaseProvider();
    // Later subscriptions stop here once the provider reports its forwarding as hooked, since one
    // forwarding serves the whole subscriber list.
    if (!remote || remote->ConfigActivatedForwardingHooked()) return;
    // Captures the list and not this, so an activation after the manager is destroyed does not
    // touch a dead object.
    remote->SetupConfigActivatedForwarding(
        [subscribers = _onConfigActivated](const ActivatedValues& values) { subscribers->Invoke(values); });
}

void RemoteConfigManager::RaiseConfigActivated(const ActivatedValues& values) {
    _onConfigActivated->Invoke(values);
}

// Matches on the concrete type, so a remote provider of another class from a custom factory yields
// nullptr, and custom signals and activation forwarding then do nothing.
std::shared_ptr<Providers::FirebaseRemoteConfigProvider> RemoteConfigManager::FindFirebaseProvider() const {
    for (const auto& provider : _providers->RegisteredProviders()) {
        if (auto remote = std::dynamic_pointer_cast<Providers::FirebaseRemoteConfigProvider>(provider))
            return remote;
    }
    return nullptr;
}

void RemoteConfigManager::RegisterPreFetchHook(PreFetchHook hook) {
    if (!hook) return;
    std::lock_guard lock(s_preFetchLock);
    s_preFetchHooks.push_back(std::move(hook));
}

engine::Task<> RemoteConfigManager::RunPreFetchHooksAsync() {
    std::vector<PreFetchHook> hooks;
    {
        // Hooks registered after this copy wait for the next start.
        std::lock_guard lock(s_preFetchLock);
        // A copy lets the hooks run without the lock, so a hook may itself register another. The
        // stored list is kept, and a second run calls the same hooks again.
        hooks = s_preFetchHooks;
    }
    std::vector<engine::Task<>> runs;
    runs.reserve(hooks.size());
    for (auto& hook : hooks)
        runs.push_back(RunOneAsync(std::move(hook), PreFetchHookTimeoutSeconds));
    // RunOneAsync catches each hook's failure, so one bad hook does not fail this wait or cut the
    // others short.
    co_await engine::WhenAll(runs);
}

engine::Task<> RemoteConfigManager::RunOneAsync(PreFetchHook hook, double timeoutSeconds) {
    try {
        // Both argument checks throw inside the try, so a missing hook or an invalid task ends as
        // a logged error, like a hook that fails by itself.
        if (!hook) throw std::invalid_argument("The pre-fetch hook is missing");
        engine::Task<> run = hook();
        if (!run.IsValid()) throw std::invalid_argument("The pre-fetch hook returned no task");
        engine::CancellationTokenSource timeout;
        engine::Task<> delay = engine::Delay(timeoutSeconds, timeout.Token(), engine::TimeKind::Real);
        // Index 0 is the hook and 1 the delay. With a limit of 3.0, a hook done after 2 s gives 0,
        // while one needing 5 s gives 1 and is left behind at about 3 s.
        const size_t first = co_await engine::WhenAnyIndex(run, delay);
        // The second test favours a hook that has finished by the time this resumes, even though
        // the delay was reported first.
        if (first == 1 && !run.IsCompleted()) {
            // The hook goes on unobserved: whatever it does later is no concern of the start-up.
            run.SharedState()->MarkObserved();
            engine::Log::Warning("[RemoteConfig] Pre-fetch hook timed out; continuing without it.");
            co_return;
        }
        // Ends the delay that is no longer needed. The await below then does not wait for long
        // work; it is there to rethrow a failure of the hook into the catch.
        timeout.Cancel();
        co_await run;
    } catch (...) {
        engine::Log::Error("[RemoteConfig] Pre-fetch hook failed: " + Describe(std::current_exception()));
    }
}

void RemoteConfigManager::RuntimeInitialize() {
    Core::TaskExtensions::Forget(RuntimeInitializeAsync());
}

void RemoteConfigManager::RegisterLoadHooks() {
    engine::Application::RunOnLoad(engine::LoadPhase::AfterSceneLoad,
                                   &RemoteConfigManager::RuntimeInitialize);
}

void RemoteConfigManager::ResetPreFetchHooksForTests() {
    std::lock_guard lock(s_preFetchLock);
    s_preFetchHooks.clear();
}

}  // namespace Zendrel::RemoteConfig

/*
 * Hands custom signals to the native helper and turns its later replies into task results.
 * SetAndroid registers a pending source under a new id and passes that id along; the reply reaches
 * Receiver::OnComplete, which parses it and calls Complete to finish the matching source. The
 * pending map is shared between sending threads and the reply handler, so it is touched only under
 * s_pendingLock. The receiver must exist before the first send.
 */
#include "sdk/remoteconfig/CustomSignalsBridge.h"

#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/StringUtil.h"
#include "sdk/core/InvalidOperationException.h"
#include "services/ICustomSignalsNative.h"
#include "services/NativeMessages.h"
#include "services/Services.h"

namespace Zendrel::RemoteConfig {

void CustomSignalsBridge::Receiver::Awake() {
    // The handler captures this, so the registration must not outlive the component; OnDestroy
    // removes it.
    _registration =
        services::NativeMessages::Register(gameObject(), services::ICustomSignalsNative::kReceiverMethod,
                                           [this](const std::string& payload) { OnComplete(payload); });
}

void CustomSignalsBridge::Receiver::OnDestroy() {
    services::NativeMessages::Unregister(_registration);
    _registration = 0;
    // A receiver destroyed by mistake can be made again, rather than sends succeeding whose replies nobody
    // hears.
    s_receiverReady = false;
}

void CustomSignalsBridge::Receiver::OnComplete(const std::string& payload) {
    // Only the first bar separates, so the error text may contain more: "7|bad|key" gives id 7 and
    // error "bad|key". A plain "7" has no error and means accepted.
    const auto bar = payload.find('|');
    const std::string idText = bar == std::string::npos ? payload : payload.substr(0, bar);
    const std::string error = bar == std::string::npos ? std::string() : payload.substr(bar + 1);
    // NumberFormat accepts white space around the digits; a native id never has any.
    if (idText.empty() || idText.find_first_of(" \t\r\n") != std::string::npos) return;
    const auto id = engine::NumberFormat::TryParseInt32(idText);
    if (!id) return;
    Complete(*id, error);
}

void CustomSignalsBridge::InitializeReceiver() {
    EnsureReceiver();
}

void CustomSignalsBridge::RegisterLoadHooks() {
    engine::Application::RunOnLoad(engine::LoadPhase::BeforeSceneLoad,
                                   &CustomSignalsBridge::InitializeReceiver);
}

void CustomSignalsBridge::EnsureReceiver() {
    if (s_receiverReady) return;
    auto& object = engine::GameObject::Create(kReceiverObjectName);
    object.AddComponent<Receiver>();
    engine::GameObject::DontDestroyOnLoad(object);
    // Raised last, so a send from another thread passes the check only after the object and its
    // component have been created.
    s_receiverReady = true;
}

void CustomSignalsBridge::ThrowIfReceiverMissing() {
    if (s_receiverReady) return;
    throw Core::InvalidOperationException(
        "[CustomSignals] Receiver not initialized. Send custom signals only after the before-first-scene "
        "start-up "
        "phase has created it; it cannot be created here, because the caller may be on a background thread.");
}

// fetch_add returns the value before the addition, hence the + 1: the counter goes from 0 to 1 and
// the first id is 1. The map and the caller hold copies of one source, so finishing the stored
// copy completes the caller's task.
std::pair<int32_t, engine::TaskCompletionSource<bool>> CustomSignalsBridge::Register() {
    const int32_t id = s_nextId.fetch_add(1) + 1;
    engine::TaskCompletionSource<bool> source(engine::TaskCreationOptions::RunContinuationsAsynchronously);
    std::lock_guard lock(s_pendingLock);
    s_pending.insert_or_assign(id, source);
    return {id, source};
}

engine::Task<bool> CustomSignalsBridge::SetCustomSignalsAsync(const std::string& signalsJson) {
    return SetAndroid(signalsJson);
}

// Not a coroutine, so a missing receiver throws straight at the caller, while a failure of the
// native call comes back through the returned task.
engine::Task<bool> CustomSignalsBridge::SetAndroid(const std::string& signalsJson) {
    ThrowIfReceiverMissing();
    // Registered before the native call, because the reply may arrive before that call returns and
    // must find its id.
    auto [id, source] = Register();
    try {
        services::Services::CustomSignalsNative()->SetCustomSignals(signalsJson, static_cast<int64_t>(id));
    } catch (...) {
        {
            // No reply is expected after a failed call, so the entry is removed here or it would
            // stay pending for good.
            std::lock_guard lock(s_pendingLock);
            s_pending.erase(id);
        }
        source.TrySetException(std::current_exception());
    }
    return source.Task();
}

void CustomSignalsBridge::Complete(int32_t callbackId, const std::string& error) {
    // The source is taken out under the lock and completed after its release, so completing it
    // never holds up other threads' sends. Erasing it in the same step means a second reply with
    // this id finds nothing.
    engine::TaskCompletionSource<bool> source;
    {
        std::lock_guard lock(s_pendingLock);
        auto it = s_pending.find(callbackId);
        if (it == s_pending.end()) {
            engine::Log::Warning(
                "[CustomSignals] native completion for unknown or already-completed callback id " +
                std::to_string(callbackId) + " (ignored).");
            return;
        }
        source = it->second;
        s_pending.erase(it);
    }
    if (error.empty()) {
        source.TrySetResult(true);
        return;
    }
    engine::Log::Error("[CustomSignals] native error: " + engine::Excerpt(error));
    source.TrySetException(std::make_exception_ptr(std::runtime_error(error)));
}

size_t CustomSignalsBridge::PendingCount() {
    std::lock_guard lock(s_pendingLock);
    return s_pending.size();
}

void CustomSignalsBridge::ResetForTests() {
    // Swapped out so that the old sources are destroyed after the lock is released. They are
    // dropped without a result from here.
    std::unordered_map<int32_t, engine::TaskCompletionSource<bool>> dropped;
    {
        std::lock_guard lock(s_pendingLock);
        dropped.swap(s_pending);
    }
    s_nextId = 0;
    s_receiverReady = false;
}

}  // namespace Zendrel::RemoteConfig

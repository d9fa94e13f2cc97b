#include "sdk/core/ApplicationUtils.h"

#include <utility>

#include "engine/core/Application.h"

namespace Zendrel::Core {

void ApplicationUtils::RegisterLoadHooks() {
    engine::Application::RunOnLoad(engine::LoadPhase::SubsystemRegistration, &ApplicationUtils::Initialize);
}

void ApplicationUtils::Initialize() {
    std::shared_ptr<engine::CancellationTokenSource> previous;
    int previousListener = 0;
    {
        std::lock_guard lock(_lock);
        _isQuitting = false;
        previous =
            std::exchange(_quitCancellationTokenSource, std::make_shared<engine::CancellationTokenSource>());
        previousListener = std::exchange(_quittingListener, 0);
    }
    if (previousListener != 0) engine::Application::RemoveListener(previousListener);
    // The replaced source is never cancelled: only the current one stops at quit.
    if (previous) previous->Dispose();
    const int listener = engine::Application::AddQuittingListener(&ApplicationUtils::OnQuitting);
    std::lock_guard lock(_lock);
    _quittingListener = listener;
}

void ApplicationUtils::OnQuitting() {
    std::shared_ptr<engine::CancellationTokenSource> source;
    int listener = 0;
    {
        std::lock_guard lock(_lock);
        _isQuitting = true;
        // Even a source nobody asked for yet is cancelled, so later requests get a cancelled token.
        if (!_quitCancellationTokenSource) {
            _quitCancellationTokenSource = std::make_shared<engine::CancellationTokenSource>();
        }
        source = _quitCancellationTokenSource;
        listener = std::exchange(_quittingListener, 0);
    }
    // Cancel outside the lock: the callbacks may ask for the token again.
    source->Cancel();
    source->Dispose();
    if (listener != 0) engine::Application::RemoveListener(listener);
}

bool ApplicationUtils::IsQuitting() {
    return _isQuitting || engine::Application::isQuitting();
}

std::shared_ptr<engine::CancellationTokenSource> ApplicationUtils::Source() {
    std::lock_guard lock(_lock);
    if (!_quitCancellationTokenSource)
        _quitCancellationTokenSource = std::make_shared<engine::CancellationTokenSource>();
    return _quitCancellationTokenSource;
}

engine::CancellationToken ApplicationUtils::QuitCancellationToken() {
    // A disposed source's token keeps reporting its cancellation, so after quit every caller gets a cancelled
    // token.
    return Source()->Token();
}

void ApplicationUtils::ResetForTests() {
    std::shared_ptr<engine::CancellationTokenSource> previous;
    int listener = 0;
    {
        std::lock_guard lock(_lock);
        _isQuitting = false;
        previous = std::exchange(_quitCancellationTokenSource, nullptr);
        listener = std::exchange(_quittingListener, 0);
    }
    if (listener != 0) engine::Application::RemoveListener(listener);
    if (previous) previous->Dispose();
}

}  // namespace Zendrel::Core

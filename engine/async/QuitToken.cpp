#include "engine/async/QuitToken.h"

#include <memory>
#include <mutex>

#include "engine/core/EngineState.h"

namespace engine {
namespace {

struct Holder {
    static constexpr bool kKept = true;  // asked for from any thread, also during static teardown
    static constexpr std::string_view kStateName = "quit token";
    std::mutex mutex;
    std::shared_ptr<CancellationTokenSource> source = std::make_shared<CancellationTokenSource>();

    void Clear() { QuitToken::ResetForTests(); }
};

Holder& H() {
    return EngineState<Holder>::Get();
}

std::shared_ptr<CancellationTokenSource> Current() {
    auto& h = H();
    std::lock_guard lock(h.mutex);
    return h.source;
}

}  // namespace

CancellationToken QuitToken::Token() {
    return Current()->Token();
}

bool QuitToken::IsCancellationRequested() {
    return Current()->IsCancellationRequested();
}

void QuitToken::Cancel() {
    // Outside the lock: registrations may ask for the token again.
    Current()->Cancel();
}

void QuitToken::ResetForTests() {
    auto fresh = std::make_shared<CancellationTokenSource>();
    {
        auto& h = H();
        std::lock_guard lock(h.mutex);
        h.source.swap(fresh);
    }
    // fresh now holds the old source; it is disposed when it goes out of scope here.
}

}  // namespace engine

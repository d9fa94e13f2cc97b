/*
 * Estimates the current UTC time from a web server's Date header. A successful check stores the
 * difference between server and device clocks, and later readings add it to the device clock
 * without touching the network. The waiting readers send no request themselves: they finish with
 * server time only if some other call runs a check that succeeds. The checking flag is shared, so
 * the joining call and the background loop can avoid starting a second request beside a running
 * one.
 */
#include "game/foundation/ServerTime.h"

#include <stdexcept>
#include <utility>

#include "engine/async/OperationCanceledException.h"
#include "engine/async/TaskScheduler.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/text/StringUtil.h"
#include "game/foundation/ServerTimeSettings.h"

// Every awaited task below is a named local: g++ 12 can destroy the temporaries of a full-expression that
// holds a co_await twice when a suspended frame is destroyed.

std::shared_ptr<ServerTime> ServerTime::_instance;

ServerTime& ServerTime::Instance() {
    // Shared ownership is required here, because the coroutines call shared_from_this to keep the
    // object alive while they are suspended.
    if (!_instance) _instance = std::shared_ptr<ServerTime>(new ServerTime());
    return *_instance;
}

void ServerTime::ResetForTests() {
    _instance.reset();
}

ServerTime::ServerTime() : _serverUrl(ServerTimeSettings::ResolveServerUrl()) {}

engine::DateTime ServerTime::Now() const {
    const engine::DateTime device = engine::DateTime::UtcNow();
    const int64_t offset = _serverNowDiff.value_or(engine::TimeSpan::Zero).Ticks();
    // An offset taken near the calendar's end must not make every later reading throw: it stops there.
    int64_t ticks = 0;
    if (__builtin_add_overflow(device.Ticks(), offset, &ticks) || !engine::DateTime::IsValidTicks(ticks)) {
        // The sign of the offset tells which end was passed: a negative one stops at tick 0, a
        // positive one at MaxTicks.
        ticks = offset < 0 ? 0 : engine::DateTime::MaxTicks;
    }
    return engine::DateTime(ticks, engine::DateTimeKind::Utc);
}

engine::Task<bool> ServerTime::TryConnectingAsync(engine::CancellationToken cancellationToken) {
    auto self = shared_from_this();
    _isChecking = true;
    const engine::DateTime t0 = engine::DateTime::UtcNow();
    engine::HttpResponse response;
    try {
        engine::Task<engine::HttpResponse> request =
            engine::Http::Head(_serverUrl, {}, _requestTimeout, cancellationToken);
        response = co_await request;
    } catch (const std::exception& e) {
        // A throw becomes a failed response so that control still reaches the lines below that
        // clear _isChecking; otherwise joined callers would go on waiting.
        response = engine::HttpResponse::Failure(engine::HttpResult::ConnectionError, e.what());
    }
    bool connected = false;
    if (response.Ok()) {
        connected = true;
        const engine::DateTime t1 = engine::DateTime::UtcNow();
        // The Date header is taken as written midway through the round trip. Sent at 12:00:00.0
        // and answered at 12:00:00.4, half is 0.2 s; a header of 12:00:05 then gives 12:00:05.2 -
        // 12:00:00.4, an offset of +4.8 s.
        const engine::TimeSpan half = engine::TimeSpan::FromTicks((t1 - t0).Ticks() / 2);
        if (auto header = response.Header("date")) {
            if (auto serverDate = engine::DateTime::ParseWebDate(*header)) {
                try {
                    // The sum is worked out before the assignment, so a throw leaves the earlier
                    // offset in place, as does a missing or unreadable header.
                    _serverNowDiff = (serverDate->ToUniversalTime() + half) - t1;
                } catch (const std::out_of_range&) {
                    // A date at the calendar's very end: no time to trust, and the re-checks go on.
                    engine::Log::Warning("ServerTime: the server's date '" + engine::Excerpt(*header) +
                                         "' is out of range; check failed");
                    connected = false;
                }
            }
        }
    }
    _isConnected = connected;
    _isChecking = false;
    co_return connected;
}

engine::Task<bool> ServerTime::CheckConnectivityAsync(engine::CancellationToken cancellationToken) {
    auto self = shared_from_this();
    if (!_isChecking) {
        engine::Task<bool> request = TryConnectingAsync(cancellationToken);
        co_return co_await request;
    }
    // The token ends only this caller's wait; the request being joined runs under the token of
    // whoever started it.
    engine::Task<> requestDone = engine::WaitUntil([self] { return !self->_isChecking; }, cancellationToken);
    co_await requestDone;
    co_return _isConnected;
}

void ServerTime::ContinuousCheckConnectivity(engine::CancellationToken cancellationToken) {
    ContinuousCheckLoop(shared_from_this(), std::move(cancellationToken)).Forget();
}

// Static, with the owner passed by value, so the coroutine frame holds its own reference and the
// loop can outlive a reset of the instance.
engine::Task<> ServerTime::ContinuousCheckLoop(std::shared_ptr<ServerTime> self,
                                               engine::CancellationToken cancellationToken) {
    while (!cancellationToken.IsCancellationRequested()) {
        // When another caller's request is running, this round sends none and goes straight to the
        // pause, whose length follows the last finished result.
        if (!self->_isChecking) {
            // One bad answer is one failed check: the loop must outlive it.
            try {
                engine::Task<bool> request = self->TryConnectingAsync(cancellationToken);
                co_await request;
            } catch (const engine::OperationCanceledException&) {
                throw;
            } catch (const std::exception& e) {
                // Left set, the flag would make every later round skip its check.
                self->_isChecking = false;
                self->_isConnected = false;
                engine::Log::Exception(e, "ServerTime");
            }
        }
        // Read anew each round, so a changed delay takes effect from the next pause, not the
        // current one.
        const engine::TimeSpan pause =
            self->_isConnected ? self->_continuousCheckDelayOnSuccess : self->_continuousCheckDelayOnError;
        // A cancellation here ends the loop quietly (Forget is silent about it).
        engine::Task<> wait = engine::Delay(pause.TotalSeconds(), cancellationToken, engine::TimeKind::Real);
        co_await wait;
    }
}

engine::Task<engine::DateTime> ServerTime::GetServerTimeAsync(engine::CancellationToken cancellationToken) {
    auto self = shared_from_this();
    // No code here clears a stored offset, so once one is known this returns without waiting.
    if (!HasServerTime()) {
        engine::Task<> known = engine::WaitUntil([self] { return self->HasServerTime(); }, cancellationToken);
        co_await known;
    }
    co_return Now();
}

engine::Task<engine::DateTime> ServerTime::GetServerTimeAsyncWithTimeout(
    double timeoutSeconds, engine::CancellationToken cancellationToken) {
    auto self = shared_from_this();
    auto linked = engine::CancellationTokenSource::CreateLinkedTokenSource(cancellationToken);
    linked.CancelAfter(timeoutSeconds);
    try {
        engine::Task<engine::DateTime> wait = GetServerTimeAsync(linked.Token());
        // Awaited inside the try so that the cancellation is caught here; either source, the timer
        // or the caller's token, arrives as the same exception.
        co_return co_await wait;
    } catch (const engine::OperationCanceledException&) {
        // The time-out or the caller: the best clock there is now.
    }
    co_return Now();
}

#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/text/DateTime.h"
#include "engine/text/TimeSpan.h"

// The trusted clock: device UTC plus the offset to a public web site's clock, read from the Date header of a
// HEAD request (half the round trip added). Chests, offers, events and ranking seasons read it so that
// setting the device clock gains nothing. Once an offset has been had it stays for the rest of the process,
// network or not. Main thread only; logs nothing.
class ServerTime : public std::enable_shared_from_this<ServerTime> {
  public:
    static ServerTime& Instance();
    // Tests: the next Instance() is a fresh client reading the settings again. Work still running keeps the
    // old one alive and finishes on it.
    static void ResetForTests();

    const std::string& ServerUrl() const { return _serverUrl; }
    engine::TimeSpan ContinuousCheckDelayOnError() const { return _continuousCheckDelayOnError; }
    void SetContinuousCheckDelayOnError(engine::TimeSpan value) { _continuousCheckDelayOnError = value; }
    engine::TimeSpan ContinuousCheckDelayOnSuccess() const { return _continuousCheckDelayOnSuccess; }
    void SetContinuousCheckDelayOnSuccess(engine::TimeSpan value) { _continuousCheckDelayOnSuccess = value; }
    int RequestTimeout() const { return _requestTimeout; }
    void SetRequestTimeout(int seconds) { _requestTimeout = seconds; }

    bool IsChecking() const { return _isChecking; }
    bool IsConnected() const { return _isConnected; }

    // Device UTC plus the offset (plus nothing while none is known).
    engine::DateTime Now() const;
    bool HasServerTime() const { return _serverNowDiff.has_value(); }
    std::optional<engine::TimeSpan> ServerNowDiff() const { return _serverNowDiff; }

    // One request. True when the server answered (with or without a usable Date header); false on any error,
    // including cancellation. Does not look at IsChecking.
    engine::Task<bool> TryConnectingAsync(engine::CancellationToken cancellationToken = {});
    // Joins the request under way, or makes one.
    engine::Task<bool> CheckConnectivityAsync(engine::CancellationToken cancellationToken = {});
    // The background checks, fire and forget: every 10 min after a success, every 30 s after a failure, on
    // real time. Cancelling the token ends them.
    void ContinuousCheckConnectivity(engine::CancellationToken cancellationToken);
    // Waits, looking once a frame, until trusted time is known, then returns Now.
    engine::Task<engine::DateTime> GetServerTimeAsync(engine::CancellationToken cancellationToken = {});
    // As GetServerTimeAsync, but after timeoutSeconds of real time, or when the caller cancels, returns Now
    // as it is then (the device's UTC while no offset is known). Never cancelled itself.
    engine::Task<engine::DateTime> GetServerTimeAsyncWithTimeout(
        double timeoutSeconds, engine::CancellationToken cancellationToken = {});

  private:
    ServerTime();
    static engine::Task<> ContinuousCheckLoop(std::shared_ptr<ServerTime> self,
                                              engine::CancellationToken cancellationToken);

    static std::shared_ptr<ServerTime> _instance;

    std::string _serverUrl;
    engine::TimeSpan _continuousCheckDelayOnError = engine::TimeSpan::FromSeconds(30);
    engine::TimeSpan _continuousCheckDelayOnSuccess = engine::TimeSpan::FromMinutes(10);
    int _requestTimeout = 5;
    bool _isChecking = false;
    bool _isConnected = false;
    std::optional<engine::TimeSpan> _serverNowDiff;
};

/*
 * Checks a clock that corrects device time with the Date header of a web server's answer. The
 * transport holds every request until the test answers it or makes it fail, and the test moves the
 * device clock in between, so the round trip is known exactly. An answer takes effect in the next
 * frame. From single exchanges the tests go on to the background loop, the waits for trusted time
 * and the choice of address; while no offset is known, Now() is expected to equal the device
 * clock.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "TrustedTimeFixture.h"
#include "engine/async/CancellationTokenSource.h"
#include "engine/text/TimeSpan.h"
#include "game/foundation/ServerTimeSettings.h"

namespace {

using engine::HttpResult;
using engine::TimeSpan;

// Seven seconds after the 08:49:30 at which the fixture starts the device clock; the offsets
// expected below come from that gap.
constexpr const char* kServerDate = "Sun, 06 Nov 1994 08:49:37 GMT";

class ServerTimeTest : public TrustedTimeTest {
  protected:
    ServerTime& Time() { return ServerTime::Instance(); }
    TimeSpan Ahead() { return Time().Now() - engine::DateTime::UtcNow(); }
    // One successful exchange giving an offset of +6.5 s.
    void Synchronise() {
        auto request = Time().TryConnectingAsync();
        // Makes the round trip 1 s. The 6.5 s rest on the device clock still reading 08:49:30 at
        // the call.
        ClockForward(1.0);
        transport_->Answer(200, kServerDate);
        // Lets the engine handle the answer without adding time to the device clock.
        Frame(0.0);
        ASSERT_TRUE(request.IsCompleted());
    }
};

TEST_F(ServerTimeTest, TheDateHeaderPlusHalfTheRoundTripGivesTheOffset) {
    EXPECT_FALSE(Time().HasServerTime());
    EXPECT_EQ(Time().Now(), engine::DateTime::UtcNow());

    auto request = Time().TryConnectingAsync();
    ASSERT_EQ(transport_->sent.size(), 1u);
    // HEAD brings the headers without a body, and the Date header is all the clock needs.
    EXPECT_EQ(transport_->sent[0].method, engine::HttpMethod::Head);
    EXPECT_EQ(transport_->sent[0].url, "https://www.google.com/");
    EXPECT_EQ(transport_->sent[0].timeoutSeconds, 5.0);
    EXPECT_TRUE(Time().IsChecking());

    ClockForward(1.0);  // answered at 08:49:31.000
    transport_->Answer(200, kServerDate);
    Frame(0.0);
    ASSERT_TRUE(request.IsCompletedSuccessfully());
    EXPECT_TRUE(request.Result());
    EXPECT_FALSE(Time().IsChecking());
    EXPECT_TRUE(Time().IsConnected());
    ASSERT_TRUE(Time().HasServerTime());
    // Sent at 08:49:30 and answered at 08:49:31, so half the trip is 0.5 s. The server's 08:49:37
    // becomes 08:49:37.5 on arrival, 6.5 s ahead of the device.
    EXPECT_EQ(*Time().ServerNowDiff(), TimeSpan::FromMilliseconds(6500));
    EXPECT_EQ(Ahead(), TimeSpan::FromMilliseconds(6500));
    // Device time moves on; the offset stays.
    RunSeconds(2.0);
    EXPECT_EQ(Ahead(), TimeSpan::FromMilliseconds(6500));
    EXPECT_EQ(Time().Now().Kind(), engine::DateTimeKind::Utc);
}

TEST_F(ServerTimeTest, EachWayARequestCanEndWithoutAnOffset) {
    struct Case {
        const char* what;
        std::optional<int> status;  // nullopt: the transport fails with `failure`
        HttpResult failure;
        std::optional<std::string> date;
        bool connected;
    };
    // Being connected and having an offset are separate: 200 and 304 count as connected without a
    // usable date, while the 500 carries a good date that is not used.
    const Case cases[] = {
        {"no Date header", 200, HttpResult::Success, std::nullopt, true},
        {"a Date that does not parse", 200, HttpResult::Success, "yesterday", true},
        {"a not-modified answer", 304, HttpResult::Success, std::nullopt, true},
        {"a server error", 500, HttpResult::HttpError, kServerDate, false},
        {"no connection", std::nullopt, HttpResult::ConnectionError, std::nullopt, false},
        {"a time-out", std::nullopt, HttpResult::Timeout, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new client for each case, so that no state of the case before can pass for this one's
        // result.
        ServerTime::ResetForTests();
        auto request = Time().TryConnectingAsync();
        if (c.status) {
            transport_->Answer(*c.status, c.date);
        } else {
            transport_->Fail(c.failure);
        }
        Frame(0.0);
        // A failure is an ordinary result: the task completes with false instead of throwing, so
        // callers need only look at the value.
        ASSERT_TRUE(request.IsCompletedSuccessfully());
        EXPECT_EQ(request.Result(), c.connected);
        EXPECT_EQ(Time().IsConnected(), c.connected);
        EXPECT_FALSE(Time().IsChecking());
        EXPECT_FALSE(Time().HasServerTime());
        EXPECT_EQ(Time().Now(), engine::DateTime::UtcNow());
    }
}

TEST_F(ServerTimeTest, AFailureAfterASuccessKeepsTheOffset) {
    Synchronise();
    // IsConnected() follows the latest check, while HasServerTime() tells whether an offset is
    // held, so after this failure the two differ.
    auto failed = Time().TryConnectingAsync();
    transport_->Fail(HttpResult::ConnectionError);
    Frame(0.0);
    EXPECT_FALSE(failed.Result());
    EXPECT_FALSE(Time().IsConnected());
    EXPECT_TRUE(Time().HasServerTime());
    EXPECT_EQ(Ahead(), TimeSpan::FromMilliseconds(6500));
}

TEST_F(ServerTimeTest, ACancelledRequestIsAFailureNotACancellation) {
    engine::CancellationTokenSource source;
    auto request = Time().TryConnectingAsync(source.Token());
    // The cancelled token ends the request, yet the task completes normally with false.
    source.Cancel();
    Frames(2);
    ASSERT_TRUE(request.IsCompletedSuccessfully());
    EXPECT_FALSE(request.Result());
    EXPECT_FALSE(Time().IsConnected());
    EXPECT_FALSE(Time().IsChecking());
}

TEST_F(ServerTimeTest, ACheckJoinsTheRequestUnderWay) {
    auto first = Time().CheckConnectivityAsync();
    // Sends nothing of its own: one request is out, and its single answer completes both tasks.
    auto joined = Time().CheckConnectivityAsync();
    EXPECT_EQ(transport_->sent.size(), 1u);
    transport_->Answer(200, kServerDate);
    Frames(2);
    EXPECT_TRUE(first.Result());
    EXPECT_TRUE(joined.Result());
    // Nothing under way any more: the next check asks again.
    auto next = Time().CheckConnectivityAsync();
    EXPECT_EQ(transport_->sent.size(), 2u);
}

TEST_F(ServerTimeTest, TheBackgroundLoopRetriesEvery30SecondsThenEvery10Minutes) {
    engine::CancellationTokenSource source;
    Time().ContinuousCheckConnectivity(source.Token());
    ASSERT_EQ(transport_->sent.size(), 1u);
    transport_->Fail(HttpResult::ConnectionError);
    // A failed check is followed by a pause of 30 s: after 29.9 s nothing new is sent, after 30.1
    // s the second request is out.
    RunSeconds(29.9);
    EXPECT_EQ(transport_->sent.size(), 1u);
    RunSeconds(0.2);
    ASSERT_EQ(transport_->sent.size(), 2u);
    EXPECT_EQ(Time().Now(), engine::DateTime::UtcNow());

    transport_->Answer(200, kServerDate);
    // After a success the pause is 600 s: 599.8 s fall short of it and 600.1 s are past it.
    RunSeconds(599.8);
    EXPECT_EQ(transport_->sent.size(), 2u);
    RunSeconds(0.3);
    EXPECT_EQ(transport_->sent.size(), 3u);

    // Cancelled during its pause, the loop ends at once and asks nothing more.
    transport_->Answer(200, kServerDate);
    Frame();
    source.Cancel();
    // Longer than two pauses of 600 s, so a loop that was still alive would have sent again.
    RunSeconds(1300.0);
    EXPECT_EQ(transport_->sent.size(), 3u);
}

TEST_F(ServerTimeTest, ADateAtTheCalendarsEndIsAFailedCheckAndTheLoopGoesOn) {
    engine::CancellationTokenSource source;
    Time().ContinuousCheckConnectivity(source.Token());
    ClockForward(2.0);  // half the round trip takes the answer past 9999-12-31 23:59:59
    transport_->Answer(200, "Fri, 31 Dec 9999 23:59:59 GMT");
    Frame();
    EXPECT_FALSE(Time().IsConnected());
    EXPECT_FALSE(Time().HasServerTime());
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning, "out of range; check failed"));

    // The overflow counts as a failure, so the next request comes after the 30-second pause and
    // not after ten minutes. The exception, if there is one inside, must not end the loop.
    RunSeconds(30.1);
    ASSERT_EQ(transport_->sent.size(), 2u);
    transport_->Answer(200, kServerDate);
    Frame();
    EXPECT_TRUE(Time().HasServerTime());
    source.Cancel();
}

TEST_F(ServerTimeTest, AnOffsetNearTheCalendarsEndStopsThereInsteadOfThrowing) {
    auto request = Time().TryConnectingAsync();
    transport_->Answer(200, "Fri, 31 Dec 9999 23:59:58 GMT");
    Frame(0.0);
    ASSERT_TRUE(Time().HasServerTime());
    // With no round trip, 23:59:58 still fits and gives an offset. Ten seconds later the sum would
    // be 00:00:08 in the year 10000, so Now() stays at the last tick it can express.
    RunSeconds(10.0);
    EXPECT_EQ(Time().Now().Ticks(), engine::DateTime::MaxTicks);
}

TEST_F(ServerTimeTest, TheBackgroundPausesRunOnRealTime) {
    // Scaled time stands still from here on, as in a paused game; the retry after 30 s has to come
    // all the same.
    engine::Time::setTimeScale(0.0f);
    engine::CancellationTokenSource source;
    Time().ContinuousCheckConnectivity(source.Token());
    transport_->Fail(HttpResult::ConnectionError);
    RunSeconds(30.2);
    EXPECT_EQ(transport_->sent.size(), 2u);
    engine::Time::setTimeScale(1.0f);
    source.Cancel();
}

TEST_F(ServerTimeTest, TheBoundedWaitGivesUpAfterItsTimeOutWithTheDeviceClock) {
    auto wait = Time().GetServerTimeAsyncWithTimeout(6.0);
    const double start = engine::Time::unscaledTime();
    // Gives up at 7 s, so a wait that never ends fails the test and does not hang it. The
    // tolerance below, 0.02 s, is a little more than one frame at 60 a second.
    while (!wait.IsCompleted() && engine::Time::unscaledTime() - start < 7.0)
        Frame();
    ASSERT_TRUE(wait.IsCompletedSuccessfully());
    EXPECT_NEAR(engine::Time::unscaledTime() - start, 6.0, 0.02);
    EXPECT_EQ(wait.Result(), engine::DateTime::UtcNow());

    // The caller's cancellation ends it the same way; it never ends as cancelled.
    engine::CancellationTokenSource source;
    auto cancelled = Time().GetServerTimeAsyncWithTimeout(6.0, source.Token());
    source.Cancel();
    Frames(2);
    EXPECT_TRUE(cancelled.IsCompletedSuccessfully());
}

TEST_F(ServerTimeTest, TheWaitsEndInTheFrameAfterTrustedTimeArrives) {
    auto unbounded = Time().GetServerTimeAsync();
    auto bounded = Time().GetServerTimeAsyncWithTimeout(6.0);
    // Time passes without an answer and stays under the 6 s limit, so both waits must still be
    // open.
    RunSeconds(1.0);
    EXPECT_FALSE(unbounded.IsCompleted());
    Synchronise();
    ASSERT_TRUE(unbounded.IsCompletedSuccessfully());
    ASSERT_TRUE(bounded.IsCompletedSuccessfully());
    EXPECT_TRUE(Time().HasServerTime());
    // An exact match is possible because Synchronise() ends with a frame of zero length: the
    // device clock has not moved since the waits ended.
    EXPECT_EQ(bounded.Result(), Time().Now());
    EXPECT_EQ(unbounded.Result(), Time().Now());
}

TEST_F(ServerTimeTest, OnlyWebAddressesAreTakenFromTheConfiguration) {
    struct Case {
        const char* url;
        const char* used;
    };
    // Only http and https with a well-formed host are taken. Another scheme, a missing host or a
    // space in the host gives the default address.
    const Case cases[] = {
        {"http://127.0.0.1:8080/", "http://127.0.0.1:8080/"},
        {"https://time.example.org/now", "https://time.example.org/now"},
        {"file:///etc/passwd", "https://www.google.com/"},
        {"https://", "https://www.google.com/"},
        {"https://bad host/", "https://www.google.com/"},
        {"ftp://example.org/", "https://www.google.com/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        services::ServicesConfig::Set({{"serverTime", {{"url", c.url}}}});
        // Comes after the configuration is set, so that the new client works with this case's
        // address.
        ServerTime::ResetForTests();
        EXPECT_EQ(Time().ServerUrl(), c.used);
    }
}

}  // namespace

/*
 * Tests the loggers that pass analytics calls on to the services, and the list that fans one call
 * out to several of them. The analytics service logger holds its calls until the platform gate
 * opens, while the attribution logger queues events until its client is ready and retries the ones
 * that fail. The collector logger sends through a bridge and keeps bridge failures away from its
 * caller. Timing is counted in frames of 1/60 s, so the frame counts in the retry tests follow
 * from the waits in seconds.
 */
#include <gtest/gtest.h>

#include <regex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "AnalyticsTest.h"
#include "RecordingLogger.h"
#include "sdk/analytics/AggregatedAnalyticsLogger.h"
#include "sdk/analytics/AndroidCollectorNativeBridge.h"
#include "sdk/analytics/CollectorAnalyticsLogger.h"
#include "sdk/analytics/DebugAnalyticsLogger.h"
#include "sdk/analytics/FirebaseAnalyticsLogger.h"
#include "sdk/analytics/SingularAnalyticsLogger.h"
#include "sdk/core/InvalidOperationException.h"

using namespace Zendrel::Analytics;
using Zendrel::Analytics::Collector::CollectorAnalyticsLogger;
using Zendrel::Analytics::Collector::CollectorNativeConfig;
using Zendrel::Analytics::Collector::ICollectorNativeBridge;
using Zendrel::Analytics::Loggers::AggregatedAnalyticsLogger;
using Zendrel::Analytics::Loggers::DebugAnalyticsLogger;
using Zendrel::Analytics::Loggers::FirebaseAnalyticsLogger;
using Zendrel::Analytics::Loggers::SingularAnalyticsLogger;
using Json = nlohmann::ordered_json;
using Param = services::AnalyticsParameter;

namespace {

// Sets just the id and the type, which are what the purchase tests look at.
services::StoreProduct Product(std::string id, services::StoreProductType type) {
    services::StoreProduct product;
    product.id = std::move(id);
    product.type = type;
    return product;
}

std::vector<std::string> NamesOf(const std::vector<Param>& parameters) {
    std::vector<std::string> names;
    for (const auto& parameter : parameters)
        names.push_back(parameter.name);
    return names;
}

// ---- The fan-out list
// -----------------------------------------------------------------------------------------

using AggregatedLoggerTest = AnalyticsTest;

TEST_F(AggregatedLoggerTest, RegisteringTwiceKeepsOneEntryButAGivenListKeepsItsDuplicates) {
    std::vector<std::string> calls;
    auto a = std::make_shared<RecordingLogger>(&calls, "a");
    AggregatedAnalyticsLogger registered;
    registered.RegisterLogger(a);
    // The same pointer is registered again, which changes nothing.
    registered.RegisterLogger(a);
    EXPECT_EQ(registered.size(), 1u);

    // A list given to the constructor is taken as it is, so the logger in it twice is called twice
    // for one event.
    AggregatedAnalyticsLogger given({a, a});
    given.LogEvent("x");
    EXPECT_EQ(calls, (std::vector<std::string>{"a:LogEvent x", "a:LogEvent x"}));
    EXPECT_FALSE(given.UnregisterLogger(std::make_shared<RecordingLogger>(&calls, "other")));
    // Removes one entry per call, so the duplicate stays. The result tells whether an entry was
    // found; the unknown logger above gives false.
    EXPECT_TRUE(given.UnregisterLogger(a));
    EXPECT_EQ(given.size(), 1u);
}

TEST_F(AggregatedLoggerTest, TheFirstFailingLoggerStopsTheFanOutAndTheCallerGetsTheFailure) {
    std::vector<std::string> calls;
    auto second = std::make_shared<RecordingLogger>(&calls, "b");
    // The recording logger notes the call before it throws, which is why "b" appears in the calls
    // below and "c", behind it, does not.
    second->fail = true;
    AggregatedAnalyticsLogger list({std::make_shared<RecordingLogger>(&calls, "a"), second,
                                    std::make_shared<RecordingLogger>(&calls, "c")});
    EXPECT_THROW(list.SetUserProperty("p", "v"), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:SetUserProperty p=v", "b:SetUserProperty p=v"}));
}

TEST_F(AggregatedLoggerTest, ChangingTheListDuringAFanOutEndsIt) {
    std::vector<std::string> calls;
    AggregatedAnalyticsLogger list;
    auto a = std::make_shared<RecordingLogger>(&calls, "a");
    // Registers another logger while the list is in the middle of calling this one.
    a->onCall = [&] { list.RegisterLogger(std::make_shared<RecordingLogger>(&calls, "late")); };
    list.RegisterLogger(a);
    list.RegisterLogger(std::make_shared<RecordingLogger>(&calls, "b"));
    // The change is noticed when the fan-out moves on from "a", so neither "b" nor the late logger
    // hears of the event.
    EXPECT_THROW(list.LogEvent("x"), Zendrel::Core::InvalidOperationException);
    EXPECT_EQ(calls, std::vector<std::string>{"a:LogEvent x"});

    AggregatedAnalyticsLogger empty;
    EXPECT_NO_THROW(empty.LogAdImpression(AdImpressionData{}, nullptr));
}

// ---- The analytics service logger
// -----------------------------------------------------------------------------

using FirebaseLoggerTest = AnalyticsTest;

TEST_F(FirebaseLoggerTest, CallsWaitForTheGateAndAreReplayedOnceInOrder) {
    FirebaseAnalyticsLogger logger;
    logger.LogEvent("a");
    logger.LogEvent("b", MakeParameters({{"n", 1}}));
    logger.SetUserProperty("p", "v");
    logger.LogEvent("c");
    // Frames alone release nothing; the calls stay held as long as the gate is closed.
    Frames(3);
    EXPECT_TRUE(analytics_->Events().empty());
    EXPECT_TRUE(analytics_->UserProperties().empty());

    OpenGate();
    // The two frames inside OpenGate are enough for the replay, so no further frame is needed
    // before this check.
    EXPECT_EQ(analytics_->EventNames(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(analytics_->UserProperties().at("p"), "v");
    Frames(3);
    // After the replay a call goes straight through, without a frame. The list below also shows
    // that the held events were not sent a second time.
    logger.LogEvent("d");
    EXPECT_EQ(analytics_->EventNames(), (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(FirebaseLoggerTest, TheFirebaseIdEventNeverReachesTheService) {
    // With the gate open a missing event cannot be explained by waiting, so an empty list means
    // the event was filtered out.
    OpenGate();
    FirebaseAnalyticsLogger logger;
    logger.LogEvent("firebase_id");
    logger.LogEvent("firebase_id", MakeParameters({{"analytics_id", "x"}}));
    EXPECT_TRUE(analytics_->Events().empty());
}

TEST_F(FirebaseLoggerTest, ParameterValuesConvertToTheServiceTypes) {
    struct Case {
        AnalyticsValue value;
        std::variant<std::string, int64_t, double> expected;
    };
    // The service takes text, integers and doubles. Booleans therefore become 1 or 0, a null
    // becomes the text "null", and a list becomes its JSON text.
    const std::vector<Case> table = {
        {AnalyticsValue(7), int64_t{7}},
        {AnalyticsValue(int64_t{1} << 40), int64_t{1} << 40},
        {AnalyticsValue(true), int64_t{1}},
        {AnalyticsValue(false), int64_t{0}},
        {AnalyticsValue(2.5f), 2.5},
        {AnalyticsValue(0.1), 0.1},
        {AnalyticsValue("text"), std::string("text")},
        {AnalyticsValue(), std::string("null")},
        {AnalyticsValue(AnalyticsValue::List{"a", "b"}), std::string(R"(["a","b"])")},
    };
    for (const auto& c : table) {
        auto parameter = FirebaseAnalyticsLogger::ToFirebaseParameter("k", c.value);
        EXPECT_EQ(parameter.name, "k");
        EXPECT_EQ(parameter.value, c.expected) << c.value.ToText().value_or("(absent)");
    }
}

TEST_F(FirebaseLoggerTest, AdImpressionParametersComeInTheirFixedOrder) {
    AdImpressionData full;
    full.AdPlatform = "max";
    full.AdNetwork = "net";
    full.AdType = "REWARDED";
    full.ImpressionId = "imp";
    full.Country = "BR";
    full.AbGroup = "g";
    full.SegmentName = "s";
    full.Placement = "resurrect";
    full.AdUnitName = "unit";
    full.AdUnitId = "id";
    full.Precision = "exact";
    full.Revenue = 0.01;
    full.LifetimeRevenue = 1.5;
    // This value has no entry in the expected names; it is not passed on as a parameter.
    full.ConversionValue = 3;
    std::vector<Param> list;
    AnalyticsParameters extra{{"extra", 1}};
    FirebaseAnalyticsLogger::FillAdImpressionParameters(list, full, &extra);
    // The caller's own parameters come before the fixed ones. The currency appears although the
    // test never set it, because the data starts out with one.
    EXPECT_EQ(NamesOf(list),
              (std::vector<std::string>{"extra", "ad_platform", "currency", "value", "ad_format", "ad_source",
                                        "ad_unit_name", "lifetime_revenue", "ad_impression_id", "country",
                                        "ab_group", "segment_name", "placement", "ad_unit_id", "precision"}));

    AdImpressionData minimal;
    minimal.AdPlatform = "max";
    minimal.Revenue = 0.02;
    minimal.AdType = "";  // empty texts are left out
    list.clear();
    FirebaseAnalyticsLogger::FillAdImpressionParameters(list, minimal, nullptr);
    EXPECT_EQ(list,
              (std::vector<Param>{
                  {"ad_platform", std::string("max")}, {"currency", std::string("USD")}, {"value", 0.02}}));

    OpenGate();
    // The logger is a temporary that is gone after this statement, so the gate must already be
    // open for the event to be sent in time.
    FirebaseAnalyticsLogger().LogAdImpression(minimal, nullptr);
    ASSERT_EQ(analytics_->Events().size(), 1u);
    EXPECT_EQ(analytics_->Events()[0].name, "ad_impression");
}

TEST_F(FirebaseLoggerTest, CurrencySpendsAndPurchasesBecomeTheirEvents) {
    OpenGate();
    FirebaseAnalyticsLogger logger;
    // Without a balance this logger still sends the parameter, with the text "null". The amount 30
    // arrives as the double 30.0.
    logger.LogSpendVirtualCurrency("gems", 30, "cars", "car_3", std::nullopt, nullptr);
    ASSERT_EQ(analytics_->Events().size(), 1u);
    EXPECT_EQ(analytics_->Events()[0].name, "spend_virtual_currency");
    EXPECT_EQ(*analytics_->Events()[0].parameters, (std::vector<Param>{{"currency_name", std::string("gems")},
                                                                       {"item_value", 30.0},
                                                                       {"item_group", std::string("cars")},
                                                                       {"item_name", std::string("car_3")},
                                                                       {"balance", std::string("null")}}));

    auto callers = MakeParameters({{"screen", "garage"}});
    logger.LogSpendVirtualCurrency("gold", 5, "upgrades", "engine", CurrencyBalance{{"gold", 95}}, callers);
    // One entry of the caller's and five added by the logger make six. The map is changed in
    // place, unlike in the collector logger.
    EXPECT_EQ(callers->size(), 6u);  // the loggers behind see the entries
    EXPECT_TRUE(callers->Contains("balance"));

    logger.LogInAppPurchase(Product("gems_100", services::StoreProductType::Consumable),
                            MakeParameters({{"shop", "main"}}), false);
    EXPECT_EQ(analytics_->Events().back().name, "iap");
    // The product id is added behind the caller's own parameters.
    EXPECT_EQ(*analytics_->Events().back().parameters,
              (std::vector<Param>{{"shop", std::string("main")}, {"product_id", std::string("gems_100")}}));
}

// ---- The attribution logger
// -----------------------------------------------------------------------------------

class SingularLoggerTest : public AnalyticsTest {
  protected:
    // Ends the dispatcher of the loggers made with its token. As a member of the fixture it
    // outlives the loggers that are local to a test.
    engine::CancellationTokenSource dispose_;
};

TEST_F(SingularLoggerTest, EventsWaitForTheClientAndKeepTheirOrder) {
    SingularAnalyticsLogger logger(dispose_.Token());
    logger.LogEvent("a");
    logger.LogEvent("b", MakeParameters({{"n", 2}}));
    EXPECT_EQ(logger.QueuedEventCount(), 2u);
    EXPECT_TRUE(attribution_->EventNames().empty());

    // Makes the client ready at once, without the half second the fixture scripted.
    attribution_->SetInitialized(true);
    logger.LogEvent("c");  // ready, but the queue is not drained yet: it goes behind
    EXPECT_TRUE(attribution_->EventNames().empty());
    Frame();
    // One frame drains the whole queue when no send fails.
    EXPECT_EQ(attribution_->EventNames(), (std::vector<std::string>{"a", "b", "c"}));
    logger.LogEvent("d");
    // With the queue empty and the client ready, an event is sent within the call itself.
    EXPECT_EQ(attribution_->EventNames().back(), "d");
    EXPECT_FALSE(logger.IsDispatching());
    std::vector<Json> events;
    for (const auto& call : attribution_->Calls()) {
        // The client also records calls of other kinds, so these are picked out before being
        // indexed.
        if (call.kind == "event") events.push_back(call.fields);
    }
    // An event logged without parameters has no such field at all, not an empty one.
    EXPECT_FALSE(events[0].contains("parameters"));
    EXPECT_EQ(events[1]["parameters"], Json({{"n", 2}}));
}

TEST_F(SingularLoggerTest, TheClientsOwnDelayDecidesWhenTheQueueGoesOut) {
    SingularAnalyticsLogger logger(dispose_.Token());
    logger.LogEvent("early");
    Frames(20);  // 0.33 s of the client's 0.5 s
    EXPECT_TRUE(attribution_->EventNames().empty());
    // At most 30 more frames bring the total to 0.83 s, well past the client's 0.5 s.
    ASSERT_TRUE(FramesUntil([&] { return !attribution_->EventNames().empty(); }, 30));
    EXPECT_EQ(attribution_->EventNames(), std::vector<std::string>{"early"});
}

// A failing send is tried again on its own, 1 s and then 2 s later, without waiting for another event; the
// events behind it wait and keep their order.
TEST_F(SingularLoggerTest, AFailedSendIsRetriedOnATimerThatDoublesAndTheQueueWaitsBehindIt) {
    SingularAnalyticsLogger logger(dispose_.Token());
    logger.LogEvent("a");
    logger.LogEvent("b");
    // Failures are set before the client becomes ready, so the very first send already fails.
    attribution_->SetCallsOutcome(services::SimOutcome::ThrowsAtOnce("client down"));
    attribution_->SetInitialized(true);
    Frame();
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Exception, "client down"));
    // The simulation records a send even when it throws, so these names count attempts and not
    // deliveries.
    EXPECT_EQ(attribution_->EventNames(), std::vector<std::string>{"a"});
    EXPECT_TRUE(logger.IsDispatching());
    // The first wait lasts 1 s, or 60 frames: after 57 nothing new has been tried, and the 6 that
    // follow take it past the mark.
    Frames(57);  // 0.95 s
    EXPECT_EQ(attribution_->EventNames().size(), 1u);
    Frames(6);
    EXPECT_EQ(attribution_->EventNames(), (std::vector<std::string>{"a", "a"}));
    attribution_->SetCallsOutcome(services::SimOutcome::Success());
    logger.LogEvent("c");  // queued behind, no second dispatcher
    Frames(114);           // 1.9 s: the second wait is 2 s
    EXPECT_EQ(attribution_->EventNames().size(), 2u);
    // The second failure came about 3 frames before the previous block ended, so 114 more make
    // about 117 of the 120 frames of the second wait. These 9 complete it.
    Frames(9);
    // The third try of "a" succeeds, and "b" and "c" follow at once without a wait of their own.
    EXPECT_EQ(attribution_->EventNames(), (std::vector<std::string>{"a", "a", "a", "b", "c"}));
    EXPECT_EQ(logger.QueuedEventCount(), 0u);
    EXPECT_FALSE(logger.IsDispatching());
}

// An event the client never takes is given up with a warning after its fifth failed send, 1 + 2 + 4 + 8 s
// after the first, and the events behind it go out.
TEST_F(SingularLoggerTest, AnEventThatKeepsFailingIsDroppedAndTheRestGoOut) {
    SingularAnalyticsLogger logger(dispose_.Token());
    // Sends of this one event fail; the others are taken, which shows that the queue recovers once
    // it is gone.
    attribution_->SetEventFails("bad", true);
    logger.LogEvent("bad");
    logger.LogEvent("after", MakeParameters({{"n", 1}}));
    attribution_->SetInitialized(true);
    Frame();
    // The retries fall 1, 3 and 7 s after the first send, which makes four sends within 14 s. The
    // fifth is due at 15 s.
    Frames(60 * 14);
    EXPECT_EQ(attribution_->EventNames(), std::vector<std::string>(4, "bad"));
    EXPECT_FALSE(log_->Contains(engine::LogLevel::Warning, "dropped"));
    // 14 s and 70 frames are 910 frames, just past the 900 at which the fifth send is made and the
    // event is given up.
    Frames(70);
    EXPECT_EQ(attribution_->EventNames(),
              (std::vector<std::string>{"bad", "bad", "bad", "bad", "bad", "after"}));
    EXPECT_TRUE(
        log_->Contains(engine::LogLevel::Warning, "event bad COM PROBLEMA: dropped after 5 failed sends"));
    EXPECT_EQ(logger.QueuedEventCount(), 0u);
    logger.LogEvent("later");
    // The logger is back to sending directly, with no delay left over from the failures.
    EXPECT_EQ(attribution_->EventNames().back(), "later");
}

TEST_F(SingularLoggerTest, DisposingStopsTheDispatcherSilently) {
    SingularAnalyticsLogger logger(dispose_.Token());
    logger.LogEvent("a");
    // Cancelled while the dispatcher is still waiting for the client, which never became ready in
    // this test.
    dispose_.Cancel();
    Frames(2);
    EXPECT_FALSE(logger.IsDispatching());
    // The waiting event is neither sent nor removed, and the cancellation is not logged as an
    // error.
    EXPECT_EQ(logger.QueuedEventCount(), 1u);
    EXPECT_EQ(log_->Count(engine::LogLevel::Exception), 0u);
}

TEST_F(SingularLoggerTest, SubscriptionPurchasesAreLeftOutOnlyWhenAsked) {
    attribution_->SetInitialized(true);
    SingularAnalyticsLogger logger(dispose_.Token());
    const auto subscription = Product("vip", services::StoreProductType::Subscription);
    const auto oneTime = Product("gems", services::StoreProductType::Consumable);
    logger.LogInAppPurchase(subscription, nullptr, false);
    logger.LogInAppPurchase(oneTime, nullptr, true);
    // Takes effect for the purchases that follow; the subscription reported above stays reported.
    logger.SetIgnoreSubscriptionIapEvents(true);
    logger.LogInAppPurchase(subscription, nullptr, false);
    logger.LogInAppPurchase(oneTime, nullptr, false);
    std::vector<std::string> reported;
    for (const auto& call : attribution_->Calls()) {
        if (call.kind == "purchase") reported.push_back(call.fields["product"]["id"].get<std::string>());
    }
    // Four purchases were logged and three reported: the second subscription is the one left out,
    // while one-time products pass with either setting.
    EXPECT_EQ(reported, (std::vector<std::string>{"vip", "gems", "gems"}));
}

TEST_F(SingularLoggerTest, TheAttributionAnswerIsAppliedOnTheMainThread) {
    // The gate must be open because the answer is also sent on to the analytics service as user
    // properties.
    OpenGate();
    SingularAnalyticsLogger logger(dispose_.Token());
    std::vector<SingularAnalyticsLogger::AttributionMap> seen;
    logger.AddAttributionReceivedEvent([&](const auto& attribution) { seen.push_back(attribution); });

    attribution_->DeliverAttribution(
        Json{{"network", "Facebook"}, {"clicks", 3}, {"campaign", ""}, {"x", nullptr}});
    // Answered on the client's thread: nothing of the main thread's state has changed yet.
    EXPECT_FALSE(logger.AttributionReceived());
    EXPECT_TRUE(analytics_->UserProperties().empty());

    Frame();
    EXPECT_TRUE(logger.AttributionReceived());
    // Four fields come in and two are kept: the empty and the null one are dropped, the number 3
    // becomes text, and the names get their prefix.
    const SingularAnalyticsLogger::AttributionMap expected{{"sin_clicks", "3"}, {"sin_network", "Facebook"}};
    EXPECT_EQ(logger.Attribution(), expected);
    EXPECT_EQ(analytics_->UserProperties().at("sin_network"), "Facebook");
    EXPECT_EQ(analytics_->UserProperties().at("sin_clicks"), "3");
    EXPECT_EQ(analytics_->UserProperties().count("sin_campaign"), 0u);
    // The handler is called once per answer with the complete map, not once per field.
    ASSERT_EQ(seen.size(), 1u);

    std::vector<SingularAnalyticsLogger::AttributionMap> late;
    logger.AddAttributionReceivedEvent([&](const auto& attribution) { late.push_back(attribution); });
    ASSERT_EQ(late.size(), 1u);  // subscribed after the answer: called at once
    EXPECT_EQ(late[0], expected);
}

TEST_F(SingularLoggerTest, AdRevenueDefaultsAndIdsAndPropertiesThatUnset) {
    SingularAnalyticsLogger logger(dispose_.Token());
    AdImpressionData data;
    // The data has a currency by default. It is cleared here so that the USD below is shown to be
    // the logger's own fallback.
    data.Currency.reset();
    data.Placement = "resurrect";
    data.Country = "BR";
    logger.LogAdImpression(data, MakeParameters({{"screen", "death"}}));
    // An empty id unsets the id at the client instead of being sent as an empty text. A property
    // without a value is handled in the same way.
    logger.SetUserId("");
    logger.SetUserId("player-1");
    logger.SetUserProperty("days", std::nullopt);
    logger.SetUserProperty("days", "3");
    const auto calls = attribution_->Calls();
    // The five calls made here are found by counting back from the end, since the client has
    // recorded calls from before them: revenue at 5, then two for the id and two for the property.
    ASSERT_GE(calls.size(), 6u);
    const auto& revenue = calls[calls.size() - 5].fields["record"];
    // The country was set but is not part of the record. The caller's parameters go under "extra",
    // apart from the fixed fields.
    EXPECT_EQ(revenue, (Json{{"adPlatform", ""},
                             {"currency", "USD"},
                             {"revenue", 0.0},
                             {"extra", {{"screen", "death"}}},
                             {"placementName", "resurrect"}}));
    EXPECT_EQ(calls[calls.size() - 4].kind, "unset_custom_user_id");
    EXPECT_EQ(attribution_->CustomUserId(), "player-1");
    EXPECT_EQ(calls[calls.size() - 2].kind, "unset_global_property");
    EXPECT_EQ(attribution_->GlobalProperties().at("days"), "3");
}

// ---- The collector logger
// -------------------------------------------------------------------------------------

// A bridge that records what it was set up with and answers as told.
class FakeBridge : public ICollectorNativeBridge {
  public:
    // The configuration is stored before the bridge throws or answers, so a test can read it
    // whatever the outcome. Both flags have to be set before the logger is created, and throwing
    // takes precedence over the ready answer.
    bool Setup(const CollectorNativeConfig& c) override {
        config = c;
        if (throws) throw std::runtime_error("no activity");
        return ready;
    }
    void LogEvent(const std::string& name, const std::optional<std::string>& paramsJson) override {
        events.emplace_back(name, paramsJson);
    }
    void SetUserId(const std::optional<std::string>&) override {}
    void SetUserProperty(const std::string&, const std::optional<std::string>&) override {}
    std::string DeviceId() override { return "device"; }

    bool ready = true;
    bool throws = false;
    CollectorNativeConfig config;
    std::vector<std::pair<std::string, std::optional<std::string>>> events;
};

class CollectorLoggerTest : public AnalyticsTest {
  protected:
    // The two keys differ so that a test can tell which one was used, and both contain one common
    // word, so a single search finds either of them in the logs.
    static AnalyticsSettings::CollectorSettings Enabled() {
        AnalyticsSettings::CollectorSettings settings;
        settings.Enabled = true;
        settings.ApiKey = "live-secret";
        settings.TestApiKey = "test-secret";
        return settings;
    }
};

TEST_F(CollectorLoggerTest, TheLoggerExistsOnlyWhenEnabledKeyedAndStarted) {
    auto bridge = std::make_shared<FakeBridge>();
    AnalyticsSettings::CollectorSettings disabled;
    // No settings at all and settings that are not enabled both give no logger, even with a bridge
    // that would be ready.
    EXPECT_EQ(CollectorAnalyticsLogger::Create(nullptr, bridge, true), nullptr);
    EXPECT_EQ(CollectorAnalyticsLogger::Create(&disabled, bridge, true), nullptr);

    auto liveOnly = Enabled();
    liveOnly.TestApiKey.clear();
    // With true the test key is required. The live key is present here but is not used in its
    // place.
    EXPECT_EQ(CollectorAnalyticsLogger::Create(&liveOnly, bridge, true), nullptr);
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning, "has no test API key for this build"));
    EXPECT_NE(CollectorAnalyticsLogger::Create(&liveOnly, bridge, false), nullptr);
    EXPECT_EQ(bridge->config.ApiKey, "live-secret");

    // A bridge that answers false and one that throws end the same way for the caller, with a null
    // logger; the second also logs the exception.
    bridge->ready = false;
    EXPECT_EQ(CollectorAnalyticsLogger::Create(&liveOnly, bridge, false), nullptr);
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning,
                               "[CollectorAnalyticsLogger] The native collector could not be set up."));
    bridge->throws = true;
    EXPECT_EQ(CollectorAnalyticsLogger::Create(&liveOnly, bridge, false), nullptr);
    EXPECT_EQ(log_->Count(engine::LogLevel::Exception), 1u);

    // Goes through everything logged above, failures included, to make sure that no message
    // carries a key.
    for (const auto& record : log_->Records()) {
        EXPECT_EQ(record.message.find("secret"), std::string::npos) << record.message;
    }
}

TEST_F(CollectorLoggerTest, TheHelperIsStartedWithTheSettingsInMilliseconds) {
    auto settings = Enabled();
    // An endpoint and priority events that are not set reach the helper as empty values, so the
    // set-up still goes through.
    settings.Endpoint.clear();
    settings.PriorityEvents.reset();
    auto logger =
        CollectorAnalyticsLogger::Create(&settings, CollectorAnalyticsLogger::CreatePlatformBridge(), true);
    ASSERT_NE(logger, nullptr);
    ASSERT_EQ(collector_->Initializations().size(), 1u);
    const auto arguments = collector_->Initializations()[0];
    EXPECT_EQ(arguments.apiKey, "test-secret");
    EXPECT_EQ(arguments.endpoint, "");
    EXPECT_TRUE(arguments.priorityEvents.empty());
    // The settings were not changed, so these are the defaults converted: 15 s, and 30 min as 30 x
    // 60 x 1000.
    EXPECT_EQ(arguments.flushIntervalMillis, 15'000);
    EXPECT_EQ(arguments.sessionTimeoutMillis, 1'800'000);
    for (const auto& line : engine::Journal::Captured())
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
    EXPECT_EQ(logger->DeviceId(), services::SimCollectorNative::kDefaultDeviceId);
}

TEST_F(CollectorLoggerTest, EventsGoWithTheirParameterTextAndSomeNeverGo) {
    auto bridge = std::make_shared<FakeBridge>();
    // Built directly, without the checks and the set-up call that Create makes.
    CollectorAnalyticsLogger logger(bridge);
    logger.LogEvent("plain");
    // An empty map is sent like no map at all, without parameter text.
    logger.LogEvent("empty_map", MakeParameters());
    logger.LogEvent("with", MakeParameters({{"a", 1}, {"b", "x"}}));
    logger.LogEvent("firebase_id", MakeParameters({{"analytics_id", "1"}}));
    logger.LogEvent("");
    // A purchase sends nothing through this logger, just like the reserved name and the empty name
    // above.
    logger.LogInAppPurchase(Product("gems", services::StoreProductType::Consumable), nullptr, false);
    using Sent = std::pair<std::string, std::optional<std::string>>;
    EXPECT_EQ(bridge->events,
              (std::vector<Sent>{
                  {"plain", std::nullopt}, {"empty_map", std::nullopt}, {"with", R"({"a":1,"b":"x"})"}}));
}

TEST_F(CollectorLoggerTest, OnlyTheFirstFailingCallIsLoggedAndNoneReachesTheCaller) {
    auto settings = Enabled();
    auto logger =
        CollectorAnalyticsLogger::Create(&settings, CollectorAnalyticsLogger::CreatePlatformBridge(), true);
    ASSERT_NE(logger, nullptr);
    // Set after the logger was created, because with failing calls its set-up could not have
    // succeeded.
    collector_->SetCallsOutcome(services::SimOutcome::ThrowsAtOnce("bridge gone"));
    EXPECT_NO_THROW(logger->LogEvent("a"));
    EXPECT_NO_THROW(logger->SetUserId("u"));
    EXPECT_NO_THROW(logger->SetUserProperty("p", "v"));
    // The device id has to return something, so a failed call gives no value instead of an
    // exception.
    EXPECT_EQ(logger->DeviceId(), std::nullopt);
    // Four calls failed and one warning was written, so a broken bridge cannot flood the log.
    EXPECT_EQ(log_->Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning,
                               "[CollectorAnalyticsLogger] Native collector call failed: "));
}

TEST_F(CollectorLoggerTest, AdRevenueParametersAreFixedFirstWithAFreshIdWhenNoneIsGiven) {
    auto bridge = std::make_shared<FakeBridge>();
    CollectorAnalyticsLogger logger(bridge);
    AdImpressionData data;
    // With no ad network given, the platform stands in for it and appears under both names below.
    // Once a network is set, it takes the first one.
    data.AdPlatform = "max";
    data.Revenue = 0.5;
    data.Placement = "resurrect";
    // The caller's ad_revenue of 99 loses to the fixed value 0.5, while "screen", which clashes
    // with nothing, is added at the end.
    logger.LogAdImpression(data, MakeParameters({{"ad_revenue", 99}, {"screen", "death"}}));
    ASSERT_EQ(bridge->events.size(), 1u);
    EXPECT_EQ(bridge->events[0].first, "__ADMON_USER_LEVEL_REVENUE__");
    // A pattern is needed because the impression id is new each time; it must have the usual
    // 8-4-4-4-12 groups of lowercase hex digits.
    const std::regex expected(
        R"(\{"ad_platform":"max","ad_mediation_platform":"max","ad_revenue":0\.5,"ad_currency":"USD",)"
        R"("ad_placement_name":"resurrect","ad_impression_id":"[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}",)"
        R"("screen":"death"\})");
    EXPECT_TRUE(std::regex_match(*bridge->events[0].second, expected)) << *bridge->events[0].second;

    data.AdNetwork = "applovin";
    data.ImpressionId = "imp-1";
    // The last argument is the id to use when the data has none; here the data brings its own.
    auto parameters = CollectorAnalyticsLogger::AdRevenueParameters(data, nullptr, "unused");
    EXPECT_EQ(parameters.Find("ad_platform")->ToText(), "applovin");
    EXPECT_EQ(parameters.Find("ad_impression_id")->ToText(), "imp-1");
}

TEST_F(CollectorLoggerTest, ASpendLeavesTheCallersMapAsItWas) {
    auto bridge = std::make_shared<FakeBridge>();
    CollectorAnalyticsLogger logger(bridge);
    auto callers = MakeParameters({{"screen", "shop"}});
    logger.LogSpendVirtualCurrency("gems", 10, "boosters", "ultra",
                                   CurrencyBalance{{"gems", 90}, {"gold", 5}}, callers);
    // Without a balance the key is left out, where the analytics service logger sends the text
    // "null".
    logger.LogSpendVirtualCurrency("gold", 1, "g", "i", std::nullopt, nullptr);
    // The five entries of the spend went into a copy, so loggers called later with the same map do
    // not see them.
    EXPECT_EQ(callers->size(), 1u);
    EXPECT_EQ(*bridge->events[0].second,
              R"({"screen":"shop","currency_name":"gems","item_value":10.0,"item_group":"boosters",)"
              R"("item_name":"ultra","balance":{"gems":90.0,"gold":5.0}})");
    EXPECT_EQ(*bridge->events[1].second,
              R"({"currency_name":"gold","item_value":1.0,"item_group":"g","item_name":"i"})");
}

TEST_F(CollectorLoggerTest, ACallFromAnotherThreadAttachesItFirst) {
    auto settings = Enabled();
    auto logger =
        CollectorAnalyticsLogger::Create(&settings, CollectorAnalyticsLogger::CreatePlatformBridge(), true);
    ASSERT_NE(logger, nullptr);
    // The helper itself refuses a thread nobody attached (asked first: a finished thread's id may come back).
    bool refused = false;
    // The exception is caught inside the thread, because one that leaves a thread's function ends
    // the whole process.
    std::thread stranger([&] {
        try {
            collector_->LogEvent("x", "");
        } catch (const std::runtime_error&) {
            refused = true;
        }
    });
    // Joining before the flag is read also makes the plain bool enough, since the two threads
    // never touch it at the same time.
    stranger.join();
    EXPECT_TRUE(refused);

    std::thread worker([&] { logger->LogEvent("from_worker"); });
    worker.join();
    // The one attached thread is the worker: the logger attached it before passing the event on.
    // Without that the helper would have refused the call, and a warning would have been logged.
    EXPECT_EQ(collector_->AttachedThreadCount(), 1u);
    ASSERT_EQ(collector_->Events().size(), 1u);
    EXPECT_EQ(collector_->Events()[0].name, "from_worker");
    EXPECT_EQ(log_->Count(engine::LogLevel::Warning), 0u);
}

// ---- The development logger
// -----------------------------------------------------------------------------------

TEST_F(AggregatedLoggerTest, TheDevelopmentLoggerWritesReadableTextInDevelopmentBuilds) {
    DebugAnalyticsLogger logger;
    logger.LogEvent("battle_play", MakeParameters({{"stage", 3}, {"boss", true}}));
    logger.LogEvent("no_parameters");
#ifndef NDEBUG
    // The text shows one parameter to a line, with booleans written as True or False.
    EXPECT_TRUE(
        log_->Contains(engine::LogLevel::Info,
                       "[DebugAnalyticsLogger] Event 'battle_play' {\n  stage = 3,\n  boss = True,\n}"));
    // Two events were logged but one line was written: the event without parameters leaves no
    // entry at this level.
    EXPECT_EQ(log_->Count(engine::LogLevel::Info), 1u);
#else
    // With NDEBUG defined the logger writes nothing, so the same calls leave the log empty.
    EXPECT_EQ(log_->Count(engine::LogLevel::Info), 0u);
#endif
}

}  // namespace

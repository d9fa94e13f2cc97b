/*
 * Checks how configuration texts are read as typed values, then runs a simulated remote
 * configuration service through fetch, activation, caching and update notices. A fetch only stores
 * values, and a following activation makes them visible in AllValues. Fetch and Activate each
 * start the task, run one frame and require success, while tests of slow or failing calls use
 * FetchAsync directly. Launches within a test share one folder, which carries state from one
 * service object to the next. Journal entries show whether a fetch was served from the cache.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "SimFixture.h"
#include "engine/core/Clock.h"
#include "engine/text/TextErrors.h"
#include "services/ConfigValue.h"
#include "services/RemoteConfigServiceException.h"
#include "services/SimRemoteConfigService.h"

using engine::LogLevel;
using engine::TimeSpan;
using services::ConfigValue;
using services::ConfigValueSource;
using services::SimOutcome;
using services::SimRemoteConfigService;
using Json = nlohmann::ordered_json;

namespace {

// The cache age used by default here; in the journal it appears as 12 * 3600 = 43200 seconds.
const TimeSpan kTwelveHours{12 * TimeSpan::TicksPerHour};

class RemoteConfigSimTest : public SimTest {
  protected:
    // Each call makes a new service over the same folder, so a second call within a test acts as
    // an app restart that finds what the earlier service saved.
    std::shared_ptr<SimRemoteConfigService> Launch(SimRemoteConfigService::Script script = {}) {
        return SimRemoteConfigService::Create(std::move(script), folder_);
    }
    // Keeps just the entries of one source, which lets a test tell a remote value from an in-app
    // default under the same key. The ordered map makes comparisons independent of the order in
    // ValueMap.
    static std::map<std::string, std::string> Texts(const services::IRemoteConfigService::ValueMap& values,
                                                    ConfigValueSource source) {
        std::map<std::string, std::string> out;
        for (const auto& [key, value] : values) {
            if (value.Source() == source) out[key] = value.StringValue();
        }
        return out;
    }
    // The assertion leaves only this helper when it fails; the calling test carries on, so later
    // failures there may stem from this one.
    void Fetch(SimRemoteConfigService& sim, TimeSpan minimumAge = kTwelveHours) {
        auto task = sim.FetchAsync(minimumAge);
        Frame();
        ASSERT_TRUE(task.IsCompletedSuccessfully());
    }
    // True means that this call put newly fetched values into effect, false that there was nothing
    // new. It uses EXPECT because ASSERT needs a void function, and reads Result only after
    // success, so a failed task gives false instead of throwing.
    bool Activate(SimRemoteConfigService& sim) {
        auto task = sim.ActivateAsync();
        Frame();
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        return task.IsCompletedSuccessfully() && task.Result();
    }
};

TEST(ConfigValueTest, TypedReadingsAcceptTheirFormsAndRefuseTheRest) {
    // longValue counts only when isLong is true; otherwise LongValue must throw and the 0 is
    // filler.
    struct Case {
        const char* text;
        int boolean;  // 1 true, 0 false, -1 fails
        bool isLong;
        int64_t longValue;
    };
    // Boolean words are read without regard to case or outer spaces. Empty text is false but is
    // not a number. 4294967297 is 2^32 + 1, so it would be cut short in 32 bits, and the twenty
    // nines exceed int64_t and must throw rather than wrap or clamp.
    const Case cases[] = {
        {"true", 1, false, 0},
        {" YES ", 1, false, 0},
        {"1", 1, true, 1},
        {"off", 0, false, 0},
        {"", 0, false, 0},
        {"0", 0, true, 0},
        {"maybe", -1, false, 0},
        {"4294967297", -1, true, 4294967297LL},
        {"-12", -1, true, -12},
        {"2.5", -1, false, 0},
        {"99999999999999999999", -1, false, 0},
    };
    for (const auto& c : cases) {
        ConfigValue value(c.text, ConfigValueSource::Remote);
        if (c.boolean < 0) {
            EXPECT_THROW(value.BooleanValue(), engine::FormatError) << c.text;
        } else {
            EXPECT_EQ(value.BooleanValue(), c.boolean == 1) << c.text;
        }
        if (c.isLong) {
            EXPECT_EQ(value.LongValue(), c.longValue) << c.text;
        } else {
            EXPECT_THROW(value.LongValue(), engine::FormatError) << c.text;
        }
    }
    EXPECT_DOUBLE_EQ(ConfigValue("2.5", ConfigValueSource::Remote).DoubleValue(), 2.5);
    EXPECT_DOUBLE_EQ(ConfigValue("-3e2", ConfigValueSource::Remote).DoubleValue(), -300.0);
    // A comma is refused as decimal separator rather than read as 1 or 15.
    EXPECT_THROW(ConfigValue("1,5", ConfigValueSource::Remote).DoubleValue(), engine::FormatError);
}

TEST_F(RemoteConfigSimTest, ActivatedFetchOverridesInAppDefaultsOnlyWhereItHasAValue) {
    SimRemoteConfigService::Script script;
    // Key b is on both sides and must end up remote, while c exists only as a default and must
    // keep it.
    script.serverValues = {{"a", "1"}, {"b", "remote"}};
    script.inAppDefaults = {{"b", "default"}, {"c", "only-default"}};
    auto sim = Launch(script);

    EXPECT_EQ(Texts(sim->AllValues(), ConfigValueSource::Remote).size(), 0u);
    EXPECT_FALSE(Activate(*sim));  // nothing fetched yet
    Fetch(*sim);
    // Fetched values are not active until activated.
    EXPECT_EQ(Texts(sim->AllValues(), ConfigValueSource::Remote).size(), 0u);
    EXPECT_TRUE(Activate(*sim));
    EXPECT_EQ(Texts(sim->AllValues(), ConfigValueSource::Remote),
              (std::map<std::string, std::string>{{"a", "1"}, {"b", "remote"}}));
    EXPECT_EQ(Texts(sim->AllValues(), ConfigValueSource::Default),
              (std::map<std::string, std::string>{{"c", "only-default"}}));
    // Activating the same fetch again changes nothing, so the answer is false.
    EXPECT_FALSE(Activate(*sim));

    auto fetches = Journaled("remote_config.fetch");
    ASSERT_EQ(fetches.size(), 1u);
    EXPECT_EQ(fetches[0]["outcome"], "fetched");
    EXPECT_EQ(fetches[0]["minimumCacheAgeSeconds"], 43200.0);
    // All three activations are journaled, including the two that returned false.
    EXPECT_EQ(Journaled("remote_config.activate").size(), 3u);
}

TEST_F(RemoteConfigSimTest, ScriptedOutcomesAnswerAfterTheirLatency) {
    auto sim = Launch();
    // Queued outcomes are used up in order, one for each FetchAsync call. The failure is due at
    // 0.5 seconds, so it is still pending after 0.45 and done after 0.55.
    sim->QueueFetch(SimOutcome::Failure(2, {}, 0.5));
    sim->QueueFetch(SimOutcome::NeverAnswers());
    sim->QueueFetch(SimOutcome::ThrowsAtOnce("offline"));

    auto failing = sim->FetchAsync(kTwelveHours);
    Run(0.45);
    EXPECT_FALSE(failing.IsCompleted());
    Run(0.1);
    ASSERT_TRUE(failing.IsFaulted());
    try {
        // Reading the result of a faulted task rethrows its exception; FAIL catches the case where
        // nothing is thrown.
        failing.Result();
        FAIL() << "the fetch should have failed";
    } catch (const services::RemoteConfigServiceException& e) {
        EXPECT_EQ(e.ErrorCode(), 2);
        EXPECT_STREQ(e.what(), "Fetch failed: FetchFailed");
    }

    auto never = sim->FetchAsync(kTwelveHours);
    auto thrown = sim->FetchAsync(kTwelveHours);
    // Checked before any frame runs: this outcome faults the returned task at once instead of
    // throwing out of FetchAsync, and the unanswered fetch before it does not hold it up.
    EXPECT_TRUE(thrown.IsFaulted());
    Run(5.0);
    EXPECT_FALSE(never.IsCompleted());

    auto lines = Journaled("remote_config.fetch");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["outcome"], "failure");
    EXPECT_EQ(lines[0]["errorCode"], 2);
    EXPECT_EQ(lines[0]["latency"], 0.5);
    EXPECT_EQ(lines[1]["outcome"], "never");
    EXPECT_EQ(lines[2]["outcome"], "throw");
    // The next call goes back to the script (success).
    auto ok = sim->FetchAsync(kTwelveHours);
    Frame();
    EXPECT_TRUE(ok.IsCompletedSuccessfully());
}

TEST_F(RemoteConfigSimTest, FetchesAndTheirAgeCarryOverToTheNextLaunch) {
    const int64_t start = clock_->UtcNowTicks();
    {
        // The inner block releases the first service before the next launch. Its fetch is
        // deliberately left unactivated, so that the second launch has something to activate.
        SimRemoteConfigService::Script script;
        script.serverValues = {{"k", "first"}};
        auto first = Launch(script);
        Fetch(*first);
    }
    // Second launch an hour later: the first activation serves the previous launch's fetch, and the fetch is
    // answered from the cache, so the server's new value is not seen yet.
    clock_->SetUtcTicks(start + TimeSpan::TicksPerHour);
    SimRemoteConfigService::Script script;
    script.serverValues = {{"k", "second"}};
    auto second = Launch(script);
    EXPECT_TRUE(Activate(*second));
    EXPECT_EQ(second->AllValues().at("k").StringValue(), "first");
    Fetch(*second);
    // The cached answer holds the values already active, so there is nothing new to switch to.
    EXPECT_FALSE(Activate(*second));
    EXPECT_EQ(second->AllValues().at("k").StringValue(), "first");

    // Thirteen hours after the first fetch, in a third launch, the cache is stale.
    clock_->SetUtcTicks(start + 13 * TimeSpan::TicksPerHour);
    auto third = Launch(script);
    EXPECT_FALSE(Activate(*third));  // already active
    // The stored fetch is 13 hours old against a minimum of 12, so the server is asked and its new
    // value arrives.
    Fetch(*third);
    EXPECT_TRUE(Activate(*third));
    EXPECT_EQ(third->AllValues().at("k").StringValue(), "second");

    auto fetches = Journaled("remote_config.fetch");
    ASSERT_EQ(fetches.size(), 3u);
    EXPECT_EQ(fetches[0]["outcome"], "fetched");
    EXPECT_EQ(fetches[1]["outcome"], "cached");
    EXPECT_EQ(fetches[2]["outcome"], "fetched");
    // A fetch with no minimum age always asks the service.
    clock_->SetUtcTicks(start + 13 * TimeSpan::TicksPerHour + 1);
    Fetch(*third, TimeSpan::Zero);
    EXPECT_EQ(Journaled("remote_config.fetch").back()["outcome"], "fetched");
}

TEST_F(RemoteConfigSimTest, ClockSetBackDoesNotKeepAFetchFreshForEver) {
    auto sim = Launch();
    Fetch(*sim);
    // The earlier fetch now lies a day in the future and its age is negative. A bare "age below 12
    // hours" test would treat it as fresh until the clock caught up; a negative age has to lead to
    // a new fetch.
    clock_->SetUtcTicks(clock_->UtcNowTicks() - TimeSpan::TicksPerDay);
    Fetch(*sim);
    EXPECT_EQ(Journaled("remote_config.fetch").back()["outcome"], "fetched");
}

TEST_F(RemoteConfigSimTest, ScriptFromConfigurationKeepsValuesAsTextAndSkipsBadMembers) {
    auto script = SimRemoteConfigService::Script::FromJson(Json::parse(R"({
        "values": {"n": 4294967297, "b": true, "f": 2.5, "o": {"x": 1}, "s": "text", "gone": null},
        "defaults": 7,
        "fetch": {"outcome": "sometimes", "latency": -1, "errorCode": 3},
        "updates": [{"after": 2, "keys": ["n", 5], "errorCode": 0}, "bad"]
    })"));
    // Numbers, booleans and objects become their JSON text, so 4294967297 keeps every digit and
    // the object is written compactly. The null member is left out.
    EXPECT_EQ(script.serverValues,
              (std::map<std::string, std::string>{
                  {"b", "true"}, {"f", "2.5"}, {"n", "4294967297"}, {"o", "{\"x\":1}"}, {"s", "text"}}));
    EXPECT_TRUE(script.inAppDefaults.empty());
    // Bad members fall back one by one: the unknown outcome becomes success and the negative
    // latency 0, while the valid error code beside them is kept.
    EXPECT_EQ(script.fetch.kind, SimOutcome::Kind::Succeed);
    EXPECT_EQ(script.fetch.latencySeconds, 0.0);
    EXPECT_EQ(script.fetch.errorCode, 3);
    ASSERT_EQ(script.updates.size(), 1u);
    // The number 5 is dropped from the keys without rejecting the whole update, and without adding
    // to the warnings counted below.
    EXPECT_EQ(script.updates[0].notice.updatedKeys, std::vector<std::string>{"n"});
    // The defaults, the outcome, the latency and the bad update entry.
    EXPECT_EQ(log_->Count(LogLevel::Warning), 4u);
}

TEST_F(RemoteConfigSimTest, UnreadableFileStartsEmptyAndIsReplacedByTheNextFetch) {
    // Leaves JSON cut off in the middle of an array. The temporary stream closes at the end of
    // this statement, so the text is on disk before Launch reads it.
    std::ofstream(folder_ / SimRemoteConfigService::kFileName) << "{\"fetched\": [1, 2";
    SimRemoteConfigService::Script script;
    script.serverValues = {{"k", "v"}};
    auto sim = Launch(script);
    EXPECT_TRUE(log_->Contains(LogLevel::Warning, "is not a JSON object"));
    EXPECT_FALSE(Activate(*sim));
    Fetch(*sim);
    EXPECT_TRUE(Activate(*sim));
    // A further launch shows that the file was replaced: the value is there and already active, so
    // Activate has nothing to do.
    auto reread = Launch(script);
    EXPECT_FALSE(Activate(*reread));
    EXPECT_EQ(reread->AllValues().at("k").StringValue(), "v");
}

TEST_F(RemoteConfigSimTest, UpdateNoticesReachTheListenersOfTheirTime) {
    SimRemoteConfigService::Script script;
    // Due one second after launch, with error code 0 and two changed keys; the checks at 0.9 and
    // 1.1 seconds bracket it.
    script.updates.push_back({1.0, {0, {"a", "b"}}});
    auto sim = Launch(script);
    std::vector<services::ConfigUpdateNotice> received;
    const auto id =
        sim->AddConfigUpdateListener([&](const services::ConfigUpdateNotice& n) { received.push_back(n); });
    Run(0.9);
    EXPECT_TRUE(received.empty());
    Run(0.2);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].updatedKeys, (std::vector<std::string>{"a", "b"}));

    // A notice that carries an error and no keys goes to the same listener as an ordinary one.
    sim->PushUpdate({4, {}});
    Frame();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1].errorCode, 4);
    sim->RemoveConfigUpdateListener(id);
    sim->PushUpdate({0, {"c"}});
    Frame();
    EXPECT_EQ(received.size(), 2u);
    // The third notice had no listener left but is journaled all the same, hence three entries
    // against two received.
    EXPECT_EQ(Journaled("remote_config.update").size(), 3u);
    EXPECT_EQ(Journaled("remote_config.remove_update_listener").size(), 1u);
}

}  // namespace

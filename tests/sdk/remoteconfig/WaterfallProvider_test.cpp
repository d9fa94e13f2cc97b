/*
 * Exercises a waterfall that puts several config providers in order and answers each read from the
 * first one that has the key. The providers are text-backed fakes that count reads and fetches,
 * plus dictionary providers standing for shipped defaults. Reads go from the waterfall to a fake's
 * typed getter and end in its string lookup, so one counter shows who was asked. Readiness and
 * refresh are driven by hand from the tests, which shows that the waterfall waits for its
 * providers on both. The fixture brings the engine up and down around each test and captures the
 * log, since bad values are checked through logged exceptions.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "sdk/core/AInitializable.h"
#include "sdk/core/DateTimeRange.h"
#include "sdk/remoteconfig/DictionaryRemoteConfigProvider.h"
#include "sdk/remoteconfig/IRemoteConfigProviderExtensions.h"
#include "sdk/remoteconfig/WaterfallRemoteConfigProvider.h"

using engine::LogLevel;
using Zendrel::Core::DateTimeRange;
using Zendrel::Core::StringSplitOptions;
using Zendrel::RemoteConfig::IRemoteConfigProvider;
using Zendrel::RemoteConfig::RemoteConfigObjectTarget;
using Zendrel::RemoteConfig::RemoteConfigValue;
using Zendrel::RemoteConfig::RemoteConfigValues;
using Zendrel::RemoteConfig::Providers::DictionaryRemoteConfigProvider;
using Zendrel::RemoteConfig::Providers::WaterfallRemoteConfigProvider;
using Ext = Zendrel::RemoteConfig::IRemoteConfigProviderExtensions;

namespace {

// A provider with a remote side: texts only, every other read through the interface's own defaults. It counts
// the reads it is asked and can hold back its readiness and its refresh.
class TextProvider : public Zendrel::Core::AInitializable, public IRemoteConfigProvider {
  public:
    explicit TextProvider(std::map<std::string, std::string> values, bool ready = true)
        : _values(std::move(values)) {
        // Passing false leaves the provider unready until a test calls SetIsInitialized(true),
        // which the using declaration below makes public.
        SetIsInitialized(ready);
    }
    using AInitializable::SetIsInitialized;

    bool TryGetBool(std::string_view key, bool& value) const override {
        return Typed(key, value, [](const std::string& t) { return RemoteConfigValue(t).ToBool(); });
    }
    bool TryGetInt(std::string_view key, int32_t& value) const override {
        return Typed(key, value, [](const std::string& t) { return RemoteConfigValue(t).ToInt32(); });
    }
    bool TryGetLong(std::string_view key, int64_t& value) const override {
        return Typed(key, value, [](const std::string& t) { return RemoteConfigValue(t).ToInt64(); });
    }
    bool TryGetFloat(std::string_view key, float& value) const override {
        return Typed(key, value, [](const std::string& t) { return RemoteConfigValue(t).ToSingle(); });
    }
    bool TryGetString(std::string_view key, std::optional<std::string>& value) const override {
        ++reads;
        // The map compares std::string keys only, so the view has to be copied into a string for
        // the lookup.
        auto it = _values.find(std::string(key));
        if (it == _values.end()) {
            // A miss clears the output, so a value left from an earlier read cannot pass for an
            // answer.
            value.reset();
            return false;
        }
        value = it->second;
        return true;
    }
    // The returned task stays pending until the test sets a result or an exception on `fetch`, so
    // the test decides the order in which providers finish.
    engine::Task<> FetchAndActivateAsync() override {
        ++fetches;
        return fetch.Task();
    }

    // Mutable because the reads are const. A typed read adds exactly one, as it reaches the map
    // through TryGetString.
    mutable int reads = 0;
    int fetches = 0;
    engine::TaskCompletionSource<> fetch;

  private:
    // Shared path of the typed getters: the output is zeroed first, so a missing key yields false
    // and T{}. The text is dereferenced only after TryGetString returned true, when it is sure to
    // hold a value.
    template <typename T, typename Convert>
    bool Typed(std::string_view key, T& value, Convert convert) const {
        std::optional<std::string> text;
        value = T{};
        if (!TryGetString(key, text)) return false;
        value = convert(*text);
        return true;
    }
    std::map<std::string, std::string> _values;
};

class WaterfallTest : public testing::Test {
  protected:
    void SetUp() override { engine::Engine::Initialize(); }
    void TearDown() override { engine::Engine::Shutdown(); }

    // Must stay declared before scoped_, which is initialised from it; members are built in
    // declaration order.
    std::shared_ptr<engine::CaptureLogSink> log_ = std::make_shared<engine::CaptureLogSink>();
    engine::ScopedLogSink scoped_{log_};
};

TEST_F(WaterfallTest, NoProvidersIsReadyAndFindsNothing) {
    WaterfallRemoteConfigProvider waterfall;
    EXPECT_TRUE(waterfall.IsInitialized());
    // An explicitly empty list has to behave like the default constructor: there is nobody to wait
    // for.
    EXPECT_TRUE(WaterfallRemoteConfigProvider(WaterfallRemoteConfigProvider::ProviderList{}).IsInitialized());
    // Starts non-zero so that the 0 checked below proves the failed read overwrote it.
    int32_t value = 3;
    EXPECT_FALSE(waterfall.TryGetInt("k", value));
    EXPECT_EQ(value, 0);
    std::optional<std::vector<std::string>> list = std::vector<std::string>{"stale"};
    EXPECT_FALSE(waterfall.TryGetStringList("k", list));
    EXPECT_FALSE(list.has_value());
    EXPECT_EQ(Ext::GetString(waterfall, "k", "fallback"), "fallback");
    EXPECT_TRUE(waterfall.FetchAndActivateAsync().IsCompletedSuccessfully());
    // A null entry is refused at construction.
    EXPECT_THROW(WaterfallRemoteConfigProvider({nullptr}), std::invalid_argument);
}

TEST_F(WaterfallTest, FirstFinderWinsAndTheRestAreNotAsked) {
    // Keys present on both sides carry different values, so each answer reveals its source: "both"
    // is 1 here and 2 in the defaults.
    auto remote = std::make_shared<TextProvider>(std::map<std::string, std::string>{
        {"both", "1"},
        {"flag", "True"},
        {"window", R"({"startingTime": "2030-01-01", "endingTime": "2030-01-02"})"},
    });
    auto defaults = std::make_shared<TextProvider>(std::map<std::string, std::string>{
        {"both", "2"},
        {"flag", "False"},
        {"onlyDefault", "3"},
        {"window", R"({"startingTime": "2020-01-01", "endingTime": "2020-01-02"})"},
    });
    WaterfallRemoteConfigProvider waterfall({remote, defaults});
    ASSERT_TRUE(waterfall.IsInitialized());

    // Every read slot: the first provider answers, the second is never asked.
    EXPECT_EQ(Ext::GetBool(waterfall, "flag", false), true);
    EXPECT_EQ(Ext::GetInt(waterfall, "both", 0), 1);
    EXPECT_EQ(Ext::GetLong(waterfall, "both", 0), 1);
    EXPECT_EQ(Ext::GetFloat(waterfall, "both", 0), 1.0f);
    EXPECT_EQ(Ext::GetString(waterfall, "both", ""), "1");
    EXPECT_EQ(Ext::GetObject(waterfall, "window", DateTimeRange{}).startingTime.Year(), 2030);
    std::optional<std::vector<std::string>> list;
    ASSERT_TRUE(waterfall.TryGetStringList("both", list));
    EXPECT_EQ(list, (std::vector<std::string>{"1"}));
    // Seven reads have been made by now, and none reached the second provider.
    EXPECT_EQ(defaults->reads, 0);

    // A key the first lacks falls through to the second.
    EXPECT_EQ(Ext::GetInt(waterfall, "onlyDefault", 0), 3);
    EXPECT_EQ(defaults->reads, 1);
    // Neither side has the key, so the caller's -1 comes back and not the 0 that a failed typed
    // read leaves in its output.
    EXPECT_EQ(Ext::GetInt(waterfall, "nowhere", -1), -1);
}

TEST_F(WaterfallTest, AFoundButEmptyListHidesTheDefaults) {
    // Finding a key is what stops the search, even if its text cannot be parsed. "[not json"
    // therefore gives a true result with no list and one logged exception, and the defaults'
    // "default" entry stays hidden.
    auto remote = std::make_shared<TextProvider>(std::map<std::string, std::string>{
        {"broken", "[not json"},
        {"pairs", "a,,b"},
    });
    auto defaults = std::make_shared<DictionaryRemoteConfigProvider>(std::make_shared<RemoteConfigValues>(
        RemoteConfigValues{{"broken", RemoteConfigValue::List{"default"}}, {"pairs", "x"}}));
    WaterfallRemoteConfigProvider waterfall({remote, defaults});

    std::optional<std::vector<std::string>> list;
    ASSERT_TRUE(waterfall.TryGetStringList("broken", list));
    EXPECT_FALSE(list.has_value());
    EXPECT_EQ(log_->Count(LogLevel::Exception), 1u);
    // The remote side keeps the caller's split option; the defaults never would.
    ASSERT_TRUE(waterfall.TryGetStringList("pairs", list, {}, StringSplitOptions::None));
    // With None, "a,,b" keeps its empty middle piece, giving three entries.
    EXPECT_EQ(list, (std::vector<std::string>{"a", "", "b"}));
}

TEST_F(WaterfallTest, InterfaceDefaultsLogBadRemoteValuesAsNotFound) {
    auto remote = std::make_shared<TextProvider>(std::map<std::string, std::string>{{"window", "{broken"}});
    WaterfallRemoteConfigProvider waterfall({remote});
    const DateTimeRange fallback{engine::DateTime(2001, 1, 1), engine::DateTime(2001, 1, 2)};
    // Unlike the unreadable list above, an unreadable object leads to the caller's fallback, with
    // the exception logged once.
    EXPECT_EQ(Ext::GetObject(waterfall, "window", fallback), fallback);
    EXPECT_EQ(log_->Count(LogLevel::Exception), 1u);
}

TEST_F(WaterfallTest, ReadyOnceEveryProviderIs) {
    // Has no keys and is not ready, so it alone holds back the waterfall, while reads pass through
    // it to the defaults.
    auto slow = std::make_shared<TextProvider>(std::map<std::string, std::string>{}, false);
    auto defaults = std::make_shared<DictionaryRemoteConfigProvider>(
        std::make_shared<RemoteConfigValues>(RemoteConfigValues{{"k", 4}}));
    WaterfallRemoteConfigProvider waterfall({slow, defaults});
    int notified = 0;
    waterfall.AddOnInitialized([&] { ++notified; });
    engine::MainThread::Drain();
    EXPECT_FALSE(waterfall.IsInitialized());
    // Reads are served in every state.
    EXPECT_EQ(Ext::GetInt(waterfall, "k", 0), 4);

    slow->SetIsInitialized(true);
    // Main-thread work is drained before the checks, so a queued notification has had its chance
    // to run.
    engine::MainThread::Drain();
    EXPECT_TRUE(waterfall.IsInitialized());
    EXPECT_EQ(notified, 1);
}

TEST_F(WaterfallTest, FetchStartsEveryProviderAtOnce) {
    auto a = std::make_shared<TextProvider>(std::map<std::string, std::string>{});
    auto b = std::make_shared<TextProvider>(std::map<std::string, std::string>{});
    auto defaults = std::make_shared<DictionaryRemoteConfigProvider>();
    WaterfallRemoteConfigProvider waterfall({a, b, defaults});

    auto fetch = waterfall.FetchAndActivateAsync();
    // Both counts are 1 while neither fetch has finished. A waterfall that waited for the first
    // before starting the second would show 0 for `b`.
    EXPECT_EQ(a->fetches, 1);
    EXPECT_EQ(b->fetches, 1);
    // Finishing in reverse order shows that the combined task waits for the slowest provider, not
    // the last in the list.
    b->fetch.SetResult();
    EXPECT_FALSE(fetch.IsCompleted());
    a->fetch.SetResult();
    EXPECT_TRUE(fetch.IsCompletedSuccessfully());

    auto c = std::make_shared<TextProvider>(std::map<std::string, std::string>{});
    auto d = std::make_shared<TextProvider>(std::map<std::string, std::string>{});
    // The waterfall is a temporary that is gone after this statement, so the combined task has to
    // complete without it.
    auto failing = WaterfallRemoteConfigProvider({c, d}).FetchAndActivateAsync();
    c->fetch.SetException(std::make_exception_ptr(std::runtime_error("offline")));
    // The second provider succeeds, yet the combined task still ends faulted and rethrows the
    // first one's error.
    d->fetch.SetResult();
    EXPECT_TRUE(failing.IsFaulted());
    EXPECT_THROW(failing.Result(), std::runtime_error);
}

}  // namespace

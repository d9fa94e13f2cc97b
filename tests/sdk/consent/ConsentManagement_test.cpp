/*
 * Runs the consent flow against a scripted consent service and checks what callers get back: which
 * callbacks come and in what order, the task's result and what reaches the log. A typical test
 * scripts the service with Use or queues one outcome on sim_, starts the flow, then advances
 * frames until it ends. The script and the remote switch have to be in place before the flow
 * starts. Services and remote configuration are static state, which the fixture resets around each
 * test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/CancellationTokenSource.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/Journal.h"
#include "sdk/consent/ConsentFormBehaviour.h"
#include "sdk/consent/ConsentFormException.h"
#include "sdk/consent/ConsentManagement.h"
#include "sdk/remoteconfig/RemoteConfigComposition.h"
#include "sdk/remoteconfig/RemoteConfigManager.h"
#include "services/PlayerServices.h"
#include "services/ServicesConfig.h"
#include "services/SimConsentService.h"

namespace {

using Zendrel::ConsentManagement::ConsentFormError;
using Zendrel::ConsentManagement::ConsentFormException;
using Zendrel::ConsentManagement::ConsentManagement;
using Manager = Zendrel::RemoteConfig::RemoteConfigManager;
using services::SimConsentService;
using services::SimOutcome;

// A fresh engine, remote configuration of in-code defaults only, and a scripted consent service.
class ConsentTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The factory goes in before the manager is reset, so the next manager instance is built
        // without a remote provider.
        Zendrel::RemoteConfig::RemoteConfigComposition::SetRemoteProviderFactory([] { return nullptr; });
        Manager::ResetInstanceForTests();
        services::PlayerServices::Reset();
        Use(SimConsentService::Script{});
        engine::Journal::StartCapture();
    }
    void TearDown() override {
        EngineTest::TearDown();
        services::PlayerServices::Reset();
        Manager::ResetInstanceForTests();
        Zendrel::RemoteConfig::RemoteConfigComposition::SetRemoteProviderFactory({});
    }
    // Keeps a reference to the registered service, so a test can queue outcomes and read counters
    // on the very instance the flow talks to. A second call replaces the service that SetUp
    // installed.
    void Use(SimConsentService::Script script) {
        sim_ = SimConsentService::Create(std::move(script));
        services::PlayerServices::SetConsent(sim_);
    }
    // An empty optional leaves the key out of the defaults altogether, which is a different case
    // from storing false.
    void RemoteLogsAsException(std::optional<bool> value) {
        auto defaults = std::make_shared<Zendrel::RemoteConfig::RemoteConfigValues>();
        if (value) (*defaults)[ConsentFormException::LogFormExceptionKey] = *value;
        Manager::Instance().SetDefaultValues(defaults);
    }

    // What one UpdateConsent call reported, in order.
    struct Calls {
        std::vector<std::string> order;
        std::vector<std::optional<ConsentFormError>> dismissed;
    };
    // Both callbacks hold a reference to calls, so that object must outlive the frames in which
    // the flow finishes.
    void Update(Calls& calls) {
        ConsentManagement::UpdateConsent(
            false,
            [&calls](const std::optional<ConsentFormError>& error) {
                calls.order.push_back("dismissed");
                calls.dismissed.push_back(error);
            },
            [&calls] { calls.order.push_back("canRequestAds"); });
    }

    std::shared_ptr<SimConsentService> sim_;
};

TEST_F(ConsentTest, StoredConsentAllowsAdsDuringTheCallAndOnlyOnce) {
    SimConsentService::Script script;
    script.storedConsent = true;
    Use(script);
    Calls calls;
    Update(calls);
    // No frame has run yet, so this entry can only come from inside the call. The 60 frames after
    // it may add the dismissal but not a second permission.
    EXPECT_EQ(calls.order, (std::vector<std::string>{"canRequestAds"}));
    Frames(60);
    EXPECT_EQ(calls.order, (std::vector<std::string>{"canRequestAds", "dismissed"}));
    EXPECT_EQ(calls.dismissed[0], std::nullopt);
}

TEST_F(ConsentTest, ConsentGivenInTheFormAllowsAdsAfterTheDismissal) {
    Calls calls;
    Update(calls);
    EXPECT_TRUE(calls.order.empty());
    Frames(60);
    // The order is the reverse of the stored-consent case: permission depends on the answer in the
    // form, so it can't come before the form closes.
    EXPECT_EQ(calls.order, (std::vector<std::string>{"dismissed", "canRequestAds"}));
    EXPECT_EQ(sim_->FormsShown(), 1);
}

TEST_F(ConsentTest, WithoutConsentOnlyTheDismissalComes) {
    SimConsentService::Script script;
    script.grantOnForm = false;
    Use(script);
    Calls calls;
    Update(calls);
    Frames(60);
    EXPECT_EQ(calls.order, (std::vector<std::string>{"dismissed"}));
}

TEST_F(ConsentTest, AnUpdateErrorIsLoggedOnceAndHandedOn) {
    struct Case {
        std::optional<bool> remoteSwitch;
        engine::LogLevel level;
    };
    // A missing switch behaves like true and logs an exception; only an explicit false lowers the
    // entry to a plain error.
    const Case cases[] = {{std::nullopt, engine::LogLevel::Exception},
                          {true, engine::LogLevel::Exception},
                          {false, engine::LogLevel::Error}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remoteSwitch ? (*c.remoteSwitch ? "true" : "false") : "absent");
        RemoteLogsAsException(c.remoteSwitch);
        // Log and service are renewed for each case, so the counts of one entry and zero forms
        // below cover this case alone.
        log_->Clear();
        Use(SimConsentService::Script{});
        sim_->QueueUpdate(SimOutcome::Failure(3, "x"));
        auto task = ConsentManagement::UpdateConsentAsync(false, nullptr, {});
        Frames(60);
        // An error reported by the service is the task's value, not a fault: the task itself
        // succeeds, and the caller has to look at the result.
        ASSERT_TRUE(task.IsCompletedSuccessfully());
        EXPECT_EQ(task.Result(), ConsentFormError(3, "x"));
        EXPECT_EQ(log_->Count(c.level), 1u);
        EXPECT_TRUE(log_->Contains(c.level, "x (code 3)"));
        EXPECT_EQ(sim_->FormsShown(), 0);
    }
}

TEST_F(ConsentTest, AFormErrorIsLoggedAndReturned) {
    // The update keeps its default outcome here, so the flow gets as far as the form before it
    // fails.
    sim_->QueueForm(SimOutcome::Failure(5, "form failed"));
    auto task = ConsentManagement::UpdateConsentAsync(false, nullptr, {});
    Frames(60);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.Result(), ConsentFormError(5, "form failed"));
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Exception, "form failed (code 5)"));
}

TEST_F(ConsentTest, AFormThatThrowsEndsTheFlowWithAnError) {
    sim_->QueueForm(SimOutcome::ThrowsAtOnce("form exploded"));
    auto task = ConsentManagement::UpdateConsentAsync(false, nullptr, {});
    Frames(60);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    // An exception has no service code, so the flow supplies ThrownErrorCode and takes the
    // exception's text as the message.
    EXPECT_EQ(task.Result(), ConsentFormError(ConsentManagement::ThrownErrorCode, "form exploded"));
    EXPECT_EQ(log_->Count(engine::LogLevel::Exception), 1u);
}

TEST_F(ConsentTest, NoFormAndNoErrorCompletesWithNone) {
    SimConsentService::Script script;
    script.formRequired = false;
    Use(script);
    auto task = ConsentManagement::UpdateConsentAsync(false, nullptr, {});
    // Even with no form to show, the answer needs at least one frame.
    EXPECT_FALSE(task.IsCompleted());
    Frames(60);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.Result(), std::nullopt);
    EXPECT_EQ(log_->Count(engine::LogLevel::Exception), 0u);
}

TEST_F(ConsentTest, CancellingEndsTheTaskButNotTheFlow) {
    engine::CancellationTokenSource before;
    before.Cancel();
    bool canRequestAds = false;
    auto early = ConsentManagement::UpdateConsentAsync(
        false, [&] { canRequestAds = true; }, before.Token());
    EXPECT_TRUE(early.IsCanceled());
    // The token was cancelled before the call, yet the service was still asked once: the token
    // governs the returned task only.
    EXPECT_EQ(sim_->UpdateCalls(), 1);
    // The flow goes on and may still allow ads.
    Frames(60);
    EXPECT_TRUE(canRequestAds);

    engine::CancellationTokenSource during;
    auto later = ConsentManagement::UpdateConsentAsync(false, nullptr, during.Token());
    Frame();
    during.Cancel();
    EXPECT_TRUE(later.IsCanceled());
    Frames(60);
    // The flow has run to its end by now, and its late result must not overwrite the cancelled
    // state.
    EXPECT_TRUE(later.IsCanceled());
}

TEST_F(ConsentTest, TheExceptionTextNamesMessageAndCode) {
    EXPECT_STREQ(ConsentFormException(ConsentFormError(3, "x")).what(), "x (code 3)");
    // An empty message is kept as it is, so the text starts with the space that separates it from
    // the code.
    EXPECT_STREQ(ConsentFormException(ConsentFormError(-12, "")).what(), " (code -12)");
    EXPECT_EQ(ConsentFormError::From(std::nullopt), std::nullopt);
}

TEST_F(ConsentTest, ThePrivacyOptionsFormReportsOnlyToItsCallback) {
    // The failure is scripted through the configuration section, so this also covers how FromJson
    // reads an outcome and its error code.
    services::ServicesConfig::Set(
        {{"consent", {{"privacyOptions", {{"outcome", "failure"}, {"errorCode", 9}}}}}});
    Use(SimConsentService::Script::FromJson(services::ServicesConfig::Section("consent")));
    std::optional<ConsentFormError> dismissed;
    ConsentManagement::ShowPrivacyOptionsForm(
        [&](const std::optional<ConsentFormError>& e) { dismissed = e; });
    Frames(60);
    ASSERT_TRUE(dismissed);
    EXPECT_EQ(dismissed->ErrorCode(), 9);
    // Adding the two counts shows that neither log level was used; unlike UpdateConsent, this call
    // leaves logging to its caller.
    EXPECT_EQ(log_->Count(engine::LogLevel::Exception) + log_->Count(engine::LogLevel::Error), 0u);
    // The fixture's TearDown does not reset this configuration, so the test does it here.
    services::ServicesConfig::Reset();
}

TEST_F(ConsentTest, TheBehaviourRaisesItsEvents) {
    // This one keeps UpdateConsentOnStart at its default, to show what a behaviour reports when it
    // starts no update.
    auto& off =
        engine::GameObject::Create("Off").AddComponent<Zendrel::ConsentManagement::ConsentFormBehaviour>();
    std::vector<std::string> offEvents;
    (void)off.OnConsentFormAvailable.Subscribe([&] { offEvents.push_back("available"); });
    (void)off.OnConsentFormUnavailable.Subscribe([&] { offEvents.push_back("unavailable"); });

    auto& on =
        engine::GameObject::Create("On").AddComponent<Zendrel::ConsentManagement::ConsentFormBehaviour>();
    on.UpdateConsentOnStart = true;
    std::vector<std::string> onEvents;
    (void)on.OnFormDismissed.Subscribe([&](const std::optional<ConsentFormError>& e) {
        onEvents.push_back(e ? "dismissed:error" : "dismissed");
    });
    (void)on.OnCanRequestAds.Subscribe([&] { onEvents.push_back("canRequestAds"); });
    (void)on.OnConsentFormAvailable.Subscribe([&] { onEvents.push_back("available"); });
    (void)on.OnConsentFormUnavailable.Subscribe([&] { onEvents.push_back("unavailable"); });

    Frames(60);
    EXPECT_EQ(offEvents, (std::vector<std::string>{"unavailable"}));
    // Both behaviours first report that no form is available. The one that updates then reports
    // the dismissal, the form's availability and last the permission for ads.
    EXPECT_EQ(onEvents, (std::vector<std::string>{"unavailable", "dismissed", "available", "canRequestAds"}));
}

}  // namespace

/*
 * Checks the simulated consent service with its form answered in two ways: from a script, and
 * through a presenter that leaves the decision to a player. The usual path is an info update whose
 * callback then asks for the form if required, with simulated frames run until the answers arrive.
 * Results are read from the callbacks, from CanRequestAds and FormsShown, and from the captured
 * journal. The presenter is static, so it has to be cleared after a test that sets it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "SimFixture.h"
#include "services/SimConsentService.h"

namespace {

using services::ConsentServiceError;
using services::SimConsentService;
using services::SimOutcome;

class SimConsentServiceTest : public SimTest {
  protected:
    // Runs the update and then the form, as the consent flow does; the errors they answered with.
    struct Flow {
        bool updateAnswered = false;
        std::optional<ConsentServiceError> updateError;
        bool formAnswered = false;
        std::optional<ConsentServiceError> formError;
    };
    // The callbacks write into the local flow by reference, so their answers have to arrive within
    // the one simulated second that Run covers. The flow is returned by value afterwards; a flag
    // still false means that step did not answer in that time.
    Flow UpdateThenForm(SimConsentService& sim) {
        Flow flow;
        sim.RequestConsentInfoUpdate({}, [&](const std::optional<ConsentServiceError>& e) {
            flow.updateAnswered = true;
            flow.updateError = e;
            // A failed update ends the flow here, which leaves formAnswered false.
            if (e) return;
            sim.LoadAndShowConsentFormIfRequired([&](const std::optional<ConsentServiceError>& f) {
                flow.formAnswered = true;
                flow.formError = f;
            });
        });
        EXPECT_FALSE(flow.updateAnswered) << "answered inside the call";
        Run(1.0);
        return flow;
    }
};

TEST_F(SimConsentServiceTest, TheFormGrantsConsentOnceAndIsNotRequiredAgain) {
    auto sim = SimConsentService::Create();
    EXPECT_FALSE(sim->CanRequestAds());
    EXPECT_FALSE(sim->IsConsentFormAvailable());
    Flow first = UpdateThenForm(*sim);
    EXPECT_TRUE(first.formAnswered);
    EXPECT_FALSE(first.formError);
    EXPECT_TRUE(sim->CanRequestAds());
    EXPECT_TRUE(sim->IsConsentFormAvailable());
    EXPECT_EQ(sim->FormsShown(), 1);

    // Consent is already given, so this pass repeats the update but leaves the form count at 1 and
    // journals the form as not required.
    UpdateThenForm(*sim);
    EXPECT_EQ(sim->FormsShown(), 1);
    EXPECT_EQ(Journaled("consent.form").back()["required"], false);

    sim->ResetConsentInformation();
    EXPECT_FALSE(sim->CanRequestAds());
    UpdateThenForm(*sim);
    EXPECT_EQ(sim->FormsShown(), 2);
}

TEST_F(SimConsentServiceTest, ScriptedConsentAndErrors) {
    services::ServicesConfig::Set(
        {{"consent",
          {{"storedConsent", true},
           {"update",
            {{"outcome", "failure"}, {"errorCode", 3}, {"error", "no network"}, {"latency", 0.25}}}}}});
    // Stored consent allows ads before any update has run. The scripted failure is due after 0.25
    // s, well inside the second that UpdateThenForm runs.
    auto stored = SimConsentService::FromConfig();
    EXPECT_TRUE(stored->CanRequestAds());
    Flow failed = UpdateThenForm(*stored);
    ASSERT_TRUE(failed.updateError);
    EXPECT_EQ(failed.updateError->code, 3);
    EXPECT_EQ(failed.updateError->message, "no network");
    EXPECT_FALSE(failed.formAnswered);
    auto answered = Journaled("consent.update_answered");
    ASSERT_EQ(answered.size(), 1u);
    EXPECT_EQ(answered[0]["errorCode"], 3);

    SimConsentService::Script refuses;
    refuses.grantOnForm = false;
    auto sim = SimConsentService::Create(refuses);
    sim->QueueForm(SimOutcome::Failure(7, "form closed"));
    Flow flow = UpdateThenForm(*sim);
    ASSERT_TRUE(flow.formError);
    EXPECT_EQ(flow.formError->code, 7);
    EXPECT_FALSE(sim->CanRequestAds());

    auto silent = SimConsentService::Create();
    silent->QueueUpdate(SimOutcome::NeverAnswers());
    Flow never = UpdateThenForm(*silent);
    EXPECT_FALSE(never.updateAnswered);
}

}  // namespace

// A window shows the form: the player's tap answers it, however long it takes.
class PresentedConsentFormTest : public SimConsentServiceTest {
  protected:
    void TearDown() override {
        // The tests' presenters capture locals by reference, so a presenter must not stay
        // installed once its test has ended.
        SimConsentService::SetFormPresenter(nullptr);
        SimConsentServiceTest::TearDown();
    }
};

TEST_F(PresentedConsentFormTest, TheFormWaitsForThePlayerAndTheAnswerDecidesConsent) {
    for (bool granted : {false, true}) {
        std::function<void(bool)> pending;
        SimConsentService::SetFormPresenter(
            [&](std::function<void(bool)> answer) { pending = std::move(answer); });
        auto sim = SimConsentService::Create();  // grantOnForm: ignored once a player answers
        bool answered = false;
        std::optional<ConsentServiceError> error;
        sim->RequestConsentInfoUpdate({}, [&](const std::optional<ConsentServiceError>&) {
            sim->LoadAndShowConsentFormIfRequired([&](const std::optional<ConsentServiceError>& e) {
                answered = true;
                error = e;
            });
        });
        // Five seconds go by without an answer, because the presenter just stores the callback;
        // the passing of time must not decide for the player.
        Run(5.0);
        ASSERT_TRUE(pending) << granted;
        EXPECT_FALSE(answered);
        EXPECT_EQ(Journaled("consent.form").back()["presented"], true);
        // Calling the stored function finishes the form at once, so the checks below need no
        // further frame.
        pending(granted);
        EXPECT_TRUE(answered);
        EXPECT_FALSE(error);
        EXPECT_EQ(sim->CanRequestAds(), granted);
        EXPECT_EQ(sim->FormsShown(), 1);
        EXPECT_EQ(Journaled("consent.form_answered").back()["granted"], granted);
    }
}

TEST_F(PresentedConsentFormTest, AFailingFormIsNotShown) {
    bool shown = false;
    SimConsentService::SetFormPresenter([&](std::function<void(bool)>) { shown = true; });
    auto sim = SimConsentService::Create();
    // A scripted failure wins over the presenter: the caller gets error 3 and the presenter is not
    // called.
    sim->QueueForm(SimOutcome::Failure(3, "no form"));
    Flow flow = UpdateThenForm(*sim);
    EXPECT_FALSE(shown);
    ASSERT_TRUE(flow.formError);
    EXPECT_EQ(flow.formError->code, 3);
}

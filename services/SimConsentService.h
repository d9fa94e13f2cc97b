#pragma once

#include <nlohmann/json.hpp>

#include <deque>
#include <memory>

#include "services/IConsentService.h"
#include "services/SimOutcome.h"

namespace services {

// The simulated consent service. Section "consent":
//   {"storedConsent": false,  // an earlier launch already gave consent that allows ads
//    "formRequired": true,    // the update finds that this player must see the form
//    "grantOnForm": true,     // the player accepts in the form
//    "update": outcome, "form": outcome, "privacyOptions": outcome}
// A failure outcome answers with the error {errorCode, error}. The form counts as available once an update
// has found one needed; after it was shown it is no longer required. Consent lives in memory only.
// With a form presenter installed (a window), a form that succeeds is shown by it and the player's answer
// decides consent, whenever it comes; without one (headless), grantOnForm answers after the latency.
// Journal: "consent.<call>" at each call, "consent.<call>_answered" with the error (or none) at each answer;
// a presented form's answer also says "granted".
class SimConsentService final : public IConsentService,
                                public std::enable_shared_from_this<SimConsentService> {
  public:
    struct Script {
        bool storedConsent = false;
        bool formRequired = true;
        bool grantOnForm = true;
        SimOutcome update;
        SimOutcome form;
        SimOutcome privacyOptions;
        static Script FromJson(const nlohmann::ordered_json& section);
    };

    static std::shared_ptr<SimConsentService> Create();
    static std::shared_ptr<SimConsentService> Create(Script script);
    static std::shared_ptr<SimConsentService> FromConfig();

    // Shows the form and calls `answer` once with the player's choice (never inside the call).
    using FormPresenter = std::function<void(std::function<void(bool granted)> answer)>;
    static void SetFormPresenter(FormPresenter presenter);

    void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, Completion done) override;
    void LoadAndShowConsentFormIfRequired(Completion done) override;
    bool CanRequestAds() override;
    void ShowPrivacyOptionsForm(Completion done) override;
    void ResetConsentInformation() override;
    bool IsConsentFormAvailable() override;

    // Tests: the next calls of that kind take these outcomes first.
    void QueueUpdate(SimOutcome outcome) { _updateQueue.push_back(std::move(outcome)); }
    void QueueForm(SimOutcome outcome) { _formQueue.push_back(std::move(outcome)); }
    int UpdateCalls() const { return _updateCalls; }
    int FormsShown() const { return _formsShown; }

  private:
    explicit SimConsentService(Script script);
    static SimOutcome Next(std::deque<SimOutcome>& queue, const SimOutcome& fallback);
    void Answer(const char* kind, const SimOutcome& outcome, std::function<void()> onSuccess,
                Completion done);

    Script _script;
    bool _consentAllowsAds;
    bool _formRequired;
    bool _formAvailable = false;
    bool _updated = false;
    int _updateCalls = 0;
    int _formsShown = 0;
    std::deque<SimOutcome> _updateQueue, _formQueue;
};

}  // namespace services

#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace services {

// An error of the privacy-consent service; success is an absent error.
struct ConsentServiceError {
    int32_t code = 0;
    std::string message;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
};

// The privacy-consent service: brings the stored consent up to date, shows the consent form where the rules
// of the player's region ask for one, and answers whether ads may be requested. Called on the main thread;
// callbacks come later on the main thread, never inside the call.
class IConsentService {
  public:
    using Completion = std::function<void(const std::optional<ConsentServiceError>&)>;

    virtual ~IConsentService() = default;

    virtual void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, Completion done) = 0;
    // Done once the form was dismissed, or (still later than the call) when no form is needed.
    virtual void LoadAndShowConsentFormIfRequired(Completion done) = 0;
    virtual bool CanRequestAds() = 0;
    virtual void ShowPrivacyOptionsForm(Completion done) = 0;
    virtual void ResetConsentInformation() = 0;
    virtual bool IsConsentFormAvailable() = 0;
};

}  // namespace services

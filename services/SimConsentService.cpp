/*
 * Plays a consent provider from a script: update, form and privacy calls get a SimOutcome, journal
 * it and are answered through a callback. A successful update sets _updated and may make the form
 * available; a form is shown only after that and while one is still required; its answer clears
 * the requirement and can change _consentAllowsAds. A successful form goes to the installed
 * presenter if there is one, otherwise through Answer with the scripted choice.
 */
#include "services/SimConsentService.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "services/ServicesConfig.h"
#include "services/SimJournal.h"
#include "services/SimTiming.h"

namespace services {
namespace {

using Json = nlohmann::ordered_json;

// One presenter serves all instances. It is allocated once and never deleted, so it stays usable
// while other static objects are being destroyed. An empty function means that none is installed.
SimConsentService::FormPresenter& Presenter() {
    static auto* presenter = new SimConsentService::FormPresenter();
    return *presenter;
}

// A missing member falls back silently, while a member of another type falls back with a warning:
// "formRequired": 1 warns and keeps the default true.
bool ReadFlag(const Json& section, const char* member, bool fallback) {
    auto it = section.find(member);
    if (it == section.end()) return fallback;
    if (it->is_boolean()) return it->get<bool>();
    engine::Log::Warning(std::string("[Services] consent.") + member + ": expected true or false");
    return fallback;
}

Json OutcomeFields(const SimOutcome& outcome) {
    return Json{{"outcome", SimOutcome::Name(outcome.kind)}, {"latency", outcome.latencySeconds}};
}

}  // namespace

// Starts from the defaults and lets each member override its own, so a partial section is enough
// and a section that is not an object gives the plain defaults.
SimConsentService::Script SimConsentService::Script::FromJson(const Json& section) {
    Script script;
    if (!section.is_object()) return script;
    script.storedConsent = ReadFlag(section, "storedConsent", script.storedConsent);
    script.formRequired = ReadFlag(section, "formRequired", script.formRequired);
    script.grantOnForm = ReadFlag(section, "grantOnForm", script.grantOnForm);
    script.update = SimOutcome::FromJson(section.value("update", Json()), script.update, "consent.update");
    script.form = SimOutcome::FromJson(section.value("form", Json()), script.form, "consent.form");
    script.privacyOptions = SimOutcome::FromJson(section.value("privacyOptions", Json()),
                                                 script.privacyOptions, "consent.privacyOptions");
    return script;
}

// Stored consent makes the form unnecessary: with storedConsent and formRequired both true,
// _formRequired starts false. The initializers read _script, so it must stay declared before the
// two flags.
SimConsentService::SimConsentService(Script script)
    : _script(std::move(script)),
      _consentAllowsAds(_script.storedConsent),
      _formRequired(_script.formRequired && !_script.storedConsent) {}

std::shared_ptr<SimConsentService> SimConsentService::Create() {
    return Create(Script{});
}

std::shared_ptr<SimConsentService> SimConsentService::Create(Script script) {
    // The constructor is private, so make_shared cannot reach it. The object must be owned by a
    // shared_ptr because Answer calls shared_from_this.
    return std::shared_ptr<SimConsentService>(new SimConsentService(std::move(script)));
}

std::shared_ptr<SimConsentService> SimConsentService::FromConfig() {
    return Create(Script::FromJson(ServicesConfig::Section("consent")));
}

void SimConsentService::SetFormPresenter(FormPresenter presenter) {
    Presenter() = std::move(presenter);
}

// Each queued outcome is used once, in order; when the queue is empty the fallback answers, as
// often as asked.
SimOutcome SimConsentService::Next(std::deque<SimOutcome>& queue, const SimOutcome& fallback) {
    if (queue.empty()) return fallback;
    SimOutcome outcome = std::move(queue.front());
    queue.pop_front();
    return outcome;
}

// Throw raises in the caller's own call, Never drops the callback uncalled, and the other kinds
// answer through SimTiming after the latency. The kind pointer is kept until then, so pass a
// string literal.
void SimConsentService::Answer(const char* kind, const SimOutcome& outcome, std::function<void()> onSuccess,
                               Completion done) {
    if (outcome.kind == SimOutcome::Kind::Throw) {
        throw std::runtime_error(outcome.error.empty() ? std::string("consent.") + kind + " failed"
                                                       : outcome.error);
    }
    if (outcome.kind == SimOutcome::Kind::Never) return;
    // Keeps the service alive until the answer runs; the onSuccess steps capture a bare this and
    // depend on it.
    auto self = shared_from_this();
    SimTiming::After(outcome.latencySeconds,
                     [self, kind, outcome, onSuccess = std::move(onSuccess), done = std::move(done)] {
                         std::optional<ConsentServiceError> error;
                         if (outcome.kind == SimOutcome::Kind::Fail) {
                             error = ConsentServiceError{outcome.errorCode, outcome.error};
                         } else if (onSuccess) {
                             // State changes come before the journal entry and the callback, so a
                             // callback that asks the service sees the new state.
                             onSuccess();
                         }
                         Json fields = Json::object();
                         if (error) {
                             fields["errorCode"] = error->code;
                             fields["error"] = error->message;
                         } else {
                             fields["error"] = nullptr;
                         }
                         SimJournal::Record(std::string("consent.") + kind + "_answered", fields);
                         if (done) done(error);
                     });
}

void SimConsentService::RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                                 Completion done) {
    ++_updateCalls;
    const SimOutcome outcome = Next(_updateQueue, _script.update);
    Json fields{{"tagForUnderAgeOfConsent", parameters.tagForUnderAgeOfConsent}};
    fields.update(OutcomeFields(outcome));
    SimJournal::Record("consent.update", fields);
    Answer(
        "update", outcome,
        [this] {
            // Set when the answer arrives, not at the call: a form requested in between is treated
            // as not required. A failed update leaves both flags as they were.
            _updated = true;
            _formAvailable = _formAvailable || _formRequired;
        },
        std::move(done));
}

void SimConsentService::LoadAndShowConsentFormIfRequired(Completion done) {
    const bool showForm = _updated && _formRequired;
    // No form needed: answered without showing anything (and without a scripted failure).
    const SimOutcome outcome = showForm ? Next(_formQueue, _script.form) : SimOutcome::Success();
    Json fields{{"required", showForm}};
    fields.update(OutcomeFields(outcome));
    // Only a successful form is presented. Fail, Never and Throw take the scripted path below even
    // with a presenter installed.
    const bool presented = showForm && outcome.kind == SimOutcome::Kind::Succeed && Presenter();
    if (presented) fields["presented"] = true;
    SimJournal::Record("consent.form", fields);
    if (presented) {
        auto self = shared_from_this();
        // The player may answer much later, so the callback holds the service. Here a refusal sets
        // consent to false, whatever it was before.
        Presenter()([self, done = std::move(done)](bool granted) {
            ++self->_formsShown;
            self->_formRequired = false;
            self->_consentAllowsAds = granted;
            SimJournal::Record("consent.form_answered", Json{{"error", nullptr}, {"granted", granted}});
            if (done) done(std::nullopt);
        });
        return;
    }
    // When no form is needed the success step is empty, so the caller gets an answer without an
    // error and no state changes.
    Answer("form", outcome,
           showForm ? std::function<void()>([this] {
               ++_formsShown;
               _formRequired = false;
               // With grantOnForm false the consent flag keeps its value; it is not cleared.
               if (_script.grantOnForm) _consentAllowsAds = true;
           })
                    : std::function<void()>(),
           std::move(done));
}

bool SimConsentService::CanRequestAds() {
    SimJournal::Record("consent.can_request_ads", Json{{"answer", _consentAllowsAds}});
    return _consentAllowsAds;
}

// Has no queue, so the scripted outcome answers each call, and success changes no consent state.
void SimConsentService::ShowPrivacyOptionsForm(Completion done) {
    const SimOutcome outcome = _script.privacyOptions;
    SimJournal::Record("consent.privacy_options", OutcomeFields(outcome));
    Answer("privacy_options", outcome, nullptr, std::move(done));
}

void SimConsentService::ResetConsentInformation() {
    SimJournal::Record("consent.reset");
    _consentAllowsAds = false;
    // Unlike the constructor, this ignores storedConsent: a service that began with stored consent
    // requires the form after a reset if the script says so. Another update must succeed before it
    // is shown.
    _formRequired = _script.formRequired;
    _formAvailable = false;
    _updated = false;
}

bool SimConsentService::IsConsentFormAvailable() {
    SimJournal::Record("consent.form_available", Json{{"answer", _formAvailable}});
    return _formAvailable;
}

}  // namespace services

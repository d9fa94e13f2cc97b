/*
 * Plays an ad mediation SDK from a script: a load, show or banner request takes its next answer,
 * and what follows reaches the game later, through SimTiming, as journal records and callbacks.
 * Answers come first from those queued at run time, then from the unit's scripted list, then from
 * the script's defaults. The state per ad unit in _units ties the calls together: Load makes an ad
 * ready, Show uses it up, and a generation number silences the answer of a request that a newer
 * one has replaced. Timers hold a shared pointer to the service, so it must be owned by one, as
 * Create arranges.
 */
#include "services/SimMediationAdsService.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "services/ServicesConfig.h"
#include "services/SimJournal.h"
#include "services/SimTiming.h"

namespace services {
namespace {

using Json = nlohmann::ordered_json;

void Warn(const std::string& where, const std::string& problem) {
    engine::Log::Warning("[Services] " + where + ": " + problem);
}

// Returns true only when a valid value was stored. A missing member is silent and a bad one warns;
// both leave out as it was, so the caller's default stands. Negative numbers, NaN and infinity are
// refused before they can reach a timer.
bool ReadSeconds(const Json& json, const char* member, double& out, const std::string& where) {
    auto it = json.find(member);
    if (it == json.end()) return false;
    if (it->is_number() && std::isfinite(it->get<double>()) && it->get<double>() >= 0.0) {
        out = it->get<double>();
        return true;
    }
    Warn(where, std::string(member) + " must be a number of seconds, 0 or more");
    return false;
}

void ReadText(const Json& json, const char* member, std::string& out, const std::string& where) {
    auto it = json.find(member);
    if (it == json.end()) return;
    if (it->is_string()) {
        out = it->get<std::string>();
    } else {
        Warn(where, std::string(member) + " must be a text");
    }
}

// A member naming one of a few answers; another name keeps the default and says which names are known.
template <typename Enum, size_t N>
void ReadChoice(const Json& json, const char* member, Enum& out,
                const std::pair<const char*, Enum> (&names)[N], const char* known, const std::string& where) {
    auto it = json.find(member);
    if (it == json.end()) return;
    // A member that is not a text is read as an empty name, matches none of the choices and so
    // ends in the same warning as an unknown name, with its JSON dumped into the message.
    const std::string name = it->is_string() ? it->get<std::string>() : std::string();
    for (const auto& [text, value] : names) {
        if (name == text) {
            out = value;
            return;
        }
    }
    Warn(where, std::string("unknown ") + member + " " + it->dump() + " (" + known + ")");
}

// The range is checked before narrowing to int: 3000000000 is an integer but does not fit a 32-bit
// int, so it warns and the earlier code stays. A number written with a fraction, such as 7.0, is
// not an integer for the JSON library and is refused too.
void ReadCode(const Json& json, int& out, const std::string& where) {
    auto it = json.find("errorCode");
    if (it == json.end()) return;
    if (it->is_number_integer() && std::in_range<int>(it->get<int64_t>())) {
        out = it->get<int>();
    } else {
        Warn(where, "errorCode must be an integer");
    }
}

// The fields common to the records of full-screen ads; callers add theirs to the returned object,
// and the ordered JSON type keeps them in the order they were added.
Json Journaled(const char* format, const std::string& adUnit) {
    return Json{{"format", format}, {"unit", adUnit}};
}

}  // namespace

// An errorCode other than 0 wins over the code that goes with the kind: noFill with errorCode 7
// gives 7, noFill alone gives kNoFill. Zero therefore means "not given", and a failure scripted
// with 0 still gets the code of its kind.
int SimMediationAdsService::LoadAnswer::Code() const {
    if (errorCode != 0) return errorCode;
    switch (kind) {
        case Kind::NoFill:
            return kNoFill;
        case Kind::NetworkError:
            return kNoConnection;
        case Kind::Error:
            return -1;
        case Kind::Fill:
        case Kind::Never:
            break;
    }
    return 0;
}

// Starts from a copy of the fallback and overwrites only the members that are present and valid,
// so a single bad member costs just that member. Null stands for an absent entry and gives the
// fallback without a warning.
SimMediationAdsService::LoadAnswer SimMediationAdsService::LoadAnswer::FromJson(const Json& json,
                                                                                const LoadAnswer& fallback,
                                                                                const std::string& where) {
    LoadAnswer out = fallback;
    if (json.is_null()) return out;
    if (!json.is_object()) {
        Warn(where, "expected an object; using the defaults");
        return out;
    }
    static constexpr std::pair<const char*, Kind> kKinds[] = {{"fill", Kind::Fill},
                                                              {"noFill", Kind::NoFill},
                                                              {"networkError", Kind::NetworkError},
                                                              {"error", Kind::Error},
                                                              {"never", Kind::Never}};
    ReadChoice(json, "answer", out.kind, kKinds, "fill, noFill, networkError, error or never", where);
    ReadSeconds(json, "latency", out.latencySeconds, where);
    ReadSeconds(json, "expiresAfter", out.expiresAfterSeconds, where);
    ReadCode(json, out.errorCode, where);
    ReadText(json, "error", out.error, where);
    ReadText(json, "network", out.network, where);
    ReadText(json, "creative", out.creative, where);
    ReadText(json, "precision", out.precision, where);
    if (auto it = json.find("revenue"); it != json.end()) {
        // Unlike the times, revenue may be negative; only values that are not finite numbers are
        // refused.
        if (it->is_number() && std::isfinite(it->get<double>())) {
            out.revenue = it->get<double>();
        } else {
            Warn(where, "revenue must be a number");
        }
    }
    return out;
}

// Works as LoadAnswer::FromJson does: a partial object changes only what it names. With
// {"watchSeconds": 5}, the kind, reward and error stay those of the fallback.
SimMediationAdsService::ShowAnswer SimMediationAdsService::ShowAnswer::FromJson(const Json& json,
                                                                                const ShowAnswer& fallback,
                                                                                const std::string& where) {
    ShowAnswer out = fallback;
    if (json.is_null()) return out;
    if (!json.is_object()) {
        Warn(where, "expected an object; using the defaults");
        return out;
    }
    static constexpr std::pair<const char*, Kind> kKinds[] = {{"display", Kind::Display},
                                                              {"displayFailure", Kind::DisplayFailure}};
    static constexpr std::pair<const char*, Reward> kRewards[] = {
        {"during", Reward::During}, {"after", Reward::After}, {"none", Reward::None}};
    ReadChoice(json, "answer", out.kind, kKinds, "display or displayFailure", where);
    ReadChoice(json, "reward", out.reward, kRewards, "during, after or none", where);
    ReadSeconds(json, "watchSeconds", out.watchSeconds, where);
    ReadSeconds(json, "latency", out.latencySeconds, where);
    ReadCode(json, out.errorCode, where);
    ReadText(json, "error", out.error, where);
    return out;
}

// Builds the whole script from its config section. A section that is not an object gives the
// built-in defaults without a warning, and a problem inside it is logged with its path while the
// rest is still read.
SimMediationAdsService::Script SimMediationAdsService::Script::FromJson(const Json& section) {
    Script script;
    if (!section.is_object()) return script;
    const std::string where = "mediationAds";
    script.initialize =
        SimOutcome::FromJson(section.value("initialize", Json()), script.initialize, where + ".initialize");
    ReadText(section, "countryCode", script.countryCode, where);
    // Shared by the two reads below, so it is copied only after ReadSeconds returned true;
    // otherwise the density could end up as the banner height. ReadSeconds serves here for its
    // check that the number is finite and 0 or more.
    double number = 0.0;
    if (ReadSeconds(section, "screenDensity", number, where + " (screenDensity)"))
        script.screenDensity = static_cast<float>(number);
    if (ReadSeconds(section, "adaptiveBannerHeight", number, where + " (adaptiveBannerHeight)"))
        script.adaptiveBannerHeight = static_cast<float>(number);
    if (auto it = section.find("tablet"); it != section.end()) {
        if (it->is_boolean()) {
            script.tablet = it->get<bool>();
        } else {
            Warn(where, "tablet must be true or false");
        }
    }
    script.defaultLoad = LoadAnswer::FromJson(section.value("defaultLoad", Json()), script.defaultLoad,
                                              where + ".defaultLoad");
    script.defaultShow = ShowAnswer::FromJson(section.value("defaultShow", Json()), script.defaultShow,
                                              where + ".defaultShow");
    auto units = section.find("units");
    if (units == section.end()) return script;
    if (!units->is_object()) {
        Warn(where, "units must be an object of ad units");
        return script;
    }
    for (const auto& [adUnit, entry] : units->items()) {
        const std::string unitWhere = where + ".units." + adUnit;
        UnitScript unit;
        if (!entry.is_object()) {
            Warn(unitWhere, "expected an object");
            continue;
        }
        // Fills either list of a unit; the answer type, and with it the right FromJson, is taken
        // from the element type of the list passed in. A missing or wrong member leaves the list
        // empty, and TakeNext then goes on to the default answer.
        auto readList = [&](const char* member, auto& list, const auto& fallback) {
            auto it = entry.find(member);
            if (it == entry.end()) return;
            if (!it->is_array()) {
                Warn(unitWhere, std::string(member) + " must be a list");
                return;
            }
            // An entry that is not an object still adds an answer, made of the fallback, so the
            // later entries keep their place in the sequence of calls.
            for (size_t i = 0; i < it->size(); ++i) {
                using Answer = typename std::decay_t<decltype(list)>::value_type;
                list.push_back(Answer::FromJson((*it)[i], fallback,
                                                unitWhere + "." + member + "[" + std::to_string(i) + "]"));
            }
        };
        // Entries are completed from the built-in defaults, not from defaultLoad or defaultShow.
        // With a defaultLoad latency of 2, an entry {"answer": "noFill"} still has the latency of
        // a plain LoadAnswer; the script's defaults apply only to units whose lists are empty.
        readList("loads", unit.loads, LoadAnswer{});
        readList("shows", unit.shows, ShowAnswer{});
        script.units[adUnit] = std::move(unit);
    }
    return script;
}

std::shared_ptr<SimMediationAdsService> SimMediationAdsService::Create() {
    return Create(Script{});
}

// The shared pointer is required, not a convenience: Initialize, Load, Show and CreateBanner call
// shared_from_this, which throws on an object no shared pointer owns.
std::shared_ptr<SimMediationAdsService> SimMediationAdsService::Create(Script script) {
    return std::shared_ptr<SimMediationAdsService>(new SimMediationAdsService(std::move(script)));
}

std::shared_ptr<SimMediationAdsService> SimMediationAdsService::FromConfig() {
    return Create(Script::FromJson(ServicesConfig::Section("mediationAds")));
}

const char* SimMediationAdsService::FormatName(Format format) {
    switch (format) {
        case Format::Interstitial:
            return "INTERSTITIAL";
        case Format::Rewarded:
            return "REWARDED";
        case Format::Banner:
            return "BANNER";
    }
    // Reached only by a value outside the enum, which the switch cannot rule out.
    return "INTERSTITIAL";
}

// Picks the answer of one call and moves the lists on. The last answer of a list is repeated,
// except that a queued one gives way to scripted ones. Queued A, B with nothing scripted gives A,
// B, B, B; with S1, S2 scripted it gives A, B, S1, S2, S2. The queued list and its flag must be
// both null or both set.
template <typename Answer>
static Answer TakeNext(std::deque<Answer>* queued, bool* queuedUsed, std::deque<Answer>* scripted,
                       const Answer& fallback) {
    const bool haveScripted = scripted && !scripted->empty();
    if (queued && !queued->empty()) {
        Answer answer = queued->front();
        // The last queued answer stays only when no scripted one can follow. It is then marked as
        // used, so that QueueLoad or QueueShow replaces it instead of lining up behind it.
        if (queued->size() > 1 || haveScripted) {
            queued->pop_front();
        } else {
            *queuedUsed = true;
        }
        return answer;
    }
    if (haveScripted) {
        Answer answer = scripted->front();
        // The last scripted answer is never removed, so a unit with a script does not fall back to
        // the default later on.
        if (scripted->size() > 1) scripted->pop_front();
        return answer;
    }
    return fallback;
}

// Uses up an answer on every call, even when the request it belongs to is replaced before its
// latency has passed. The lookups use find, so asking about an unknown unit adds no entry.
SimMediationAdsService::LoadAnswer SimMediationAdsService::NextLoad(const std::string& adUnit) {
    auto queued = _queued.find(adUnit);
    auto scripted = _script.units.find(adUnit);
    const bool have = queued != _queued.end();
    return TakeNext(have ? &queued->second.loads : nullptr, have ? &queued->second.loadUsed : nullptr,
                    scripted == _script.units.end() ? nullptr : &scripted->second.loads, _script.defaultLoad);
}

SimMediationAdsService::ShowAnswer SimMediationAdsService::NextShow(const std::string& adUnit) {
    auto queued = _queued.find(adUnit);
    auto scripted = _script.units.find(adUnit);
    const bool have = queued != _queued.end();
    return TakeNext(have ? &queued->second.shows : nullptr, have ? &queued->second.showUsed : nullptr,
                    scripted == _script.units.end() ? nullptr : &scripted->second.shows, _script.defaultShow);
}

void SimMediationAdsService::QueueLoad(const std::string& adUnit, LoadAnswer answer) {
    UnitScript& unit = _queued[adUnit];
    // Drops an answer that was kept only for repeating. After A was given out and kept, queueing B
    // makes the next load B, not A again. The flag is set only while that one answer is left in
    // the list, so there is an element to pop.
    if (std::exchange(unit.loadUsed, false)) unit.loads.pop_front();
    unit.loads.push_back(std::move(answer));
}

// Follows the same rule as QueueLoad, with its own flag, so queueing a show does not disturb a
// load answer that is being repeated.
void SimMediationAdsService::QueueShow(const std::string& adUnit, ShowAnswer answer) {
    UnitScript& unit = _queued[adUnit];
    if (std::exchange(unit.showUsed, false)) unit.shows.pop_front();
    unit.shows.push_back(std::move(answer));
}

// Counts requests, not answers: those that were replaced, failed or never answered are included,
// and so are banner creations.
int SimMediationAdsService::LoadCalls(const std::string& adUnit) const {
    auto it = _units.find(adUnit);
    return it == _units.end() ? 0 : it->second.loadCalls;
}

bool SimMediationAdsService::BannerExists(const std::string& adUnit) const {
    auto it = _units.find(adUnit);
    return it != _units.end() && it->second.bannerExists;
}

// Both flags are needed, because ShowBanner sets the shown flag even for a unit without a banner.
bool SimMediationAdsService::BannerShown(const std::string& adUnit) const {
    auto it = _units.find(adUnit);
    return it != _units.end() && it->second.bannerExists && it->second.bannerShown;
}

// Puts a new set in place instead of changing the old one, so code that still holds the earlier
// pointer goes on with a complete, unchanged set.
void SimMediationAdsService::SetCallbacks(MediationCallbacks callbacks) {
    _callbacks = std::make_shared<const MediationCallbacks>(std::move(callbacks));
}

void SimMediationAdsService::Initialize() {
    const SimOutcome outcome = _script.initialize;
    SimJournal::Record("mediation.initialize", Json{{"outcome", SimOutcome::Name(outcome.kind)},
                                                    {"latency", outcome.latencySeconds}});
    // Thrown from the call itself, after the journal record and before any timer is set, so
    // sdkInitialized is not called for this attempt.
    if (outcome.kind == SimOutcome::Kind::Throw) {
        throw std::runtime_error(outcome.error.empty() ? "mediation.initialize failed" : outcome.error);
    }
    if (outcome.kind == SimOutcome::Kind::Never) return;
    // The SDK reports itself ready even when it could not reach its servers; only "never" keeps it silent.
    auto self = shared_from_this();
    SimTiming::After(outcome.latencySeconds, [self] {
        SimJournal::Record("mediation.initialized", Json{{"countryCode", self->_script.countryCode}});
        if (auto callbacks = self->Callbacks(); callbacks->sdkInitialized)
            callbacks->sdkInitialized(self->Configuration());
    });
}

MediationSdkConfiguration SimMediationAdsService::Configuration() {
    return MediationSdkConfiguration{_script.countryCode};
}

// Only journaled; the id is not kept and changes no later answer.
void SimMediationAdsService::SetUserId(const std::string& userId) {
    SimJournal::Record("mediation.set_user_id", Json{{"userId", userId}});
}

void SimMediationAdsService::SetExtraParameter(const std::string& key, const std::string& value) {
    SimJournal::Record("mediation.set_extra_parameter", Json{{"key", key}, {"value", value}});
}

void SimMediationAdsService::LoadInterstitial(const std::string& adUnit) {
    Load(Format::Interstitial, adUnit);
}
bool SimMediationAdsService::IsInterstitialReady(const std::string& adUnit) {
    return IsReady(Format::Interstitial, adUnit);
}
void SimMediationAdsService::ShowInterstitial(const std::string& adUnit, const std::string& placement) {
    Show(Format::Interstitial, adUnit, placement);
}
void SimMediationAdsService::LoadRewardedAd(const std::string& adUnit) {
    Load(Format::Rewarded, adUnit);
}
bool SimMediationAdsService::IsRewardedAdReady(const std::string& adUnit) {
    return IsReady(Format::Rewarded, adUnit);
}
void SimMediationAdsService::ShowRewardedAd(const std::string& adUnit, const std::string& placement) {
    Show(Format::Rewarded, adUnit, placement);
}

// A unit holds at most one ready ad, and it counts only for the format it was loaded as: a unit
// loaded as rewarded is not ready as an interstitial.
bool SimMediationAdsService::IsReady(Format format, const std::string& adUnit) const {
    auto it = _units.find(adUnit);
    return it != _units.end() && it->second.ready && it->second.readyFormat == format;
}

// Starts a request and gives up whatever the unit had: the ready ad is dropped at once, whichever
// its format, and requests under way lose their answer. With loads of latency 5 and then 1 made
// together, the second answers after 1 second and the first finds generation 1 against 2 after 5
// and stays silent.
void SimMediationAdsService::Load(Format format, const std::string& adUnit) {
    UnitState& unit = _units[adUnit];
    ++unit.loadCalls;
    const uint64_t generation = ++unit.generation;
    unit.ready = false;
    const LoadAnswer answer = NextLoad(adUnit);
    SimJournal::Record("mediation.load", Journaled(FormatName(format), adUnit));
    // The unit stays not ready, and since the generation has already moved on, an earlier request
    // still under way is silenced as well.
    if (answer.kind == LoadAnswer::Kind::Never) return;
    auto self = shared_from_this();
    SimTiming::After(answer.latencySeconds, [self, format, adUnit, answer, generation] {
        // Looked up again because the timer may fire long after Load returned; the lambda carries
        // copies of all it needs from the call.
        UnitState& state = self->_units[adUnit];
        if (state.generation != generation) return;  // a newer request of the same unit answers instead
        auto callbacks = self->Callbacks();
        if (answer.kind != LoadAnswer::Kind::Fill) {
            const MediationError error{
                answer.Code(),
                answer.error.empty() ? "load failed (" + std::to_string(answer.Code()) + ")" : answer.error};
            Json fields = Journaled(FormatName(format), adUnit);
            fields["errorCode"] = error.code;
            SimJournal::Record("mediation.load_failed", fields);
            const auto& failed = format == Format::Interstitial ? callbacks->interstitialLoadFailed
                                                                : callbacks->rewardedLoadFailed;
            if (failed) failed(adUnit, error);
            return;
        }
        // The state is set before the callback runs, so a game that calls Show from inside the
        // loaded callback finds the ad ready.
        state.ready = true;
        state.readyFormat = format;
        state.ad = MediationAdInfo{adUnit, FormatName(format), answer.network, answer.creative,
                                   {},     answer.precision,   answer.revenue};
        Json fields = Journaled(FormatName(format), adUnit);
        fields["revenue"] = answer.revenue;
        SimJournal::Record("mediation.loaded", fields);
        const auto& loaded =
            format == Format::Interstitial ? callbacks->interstitialLoaded : callbacks->rewardedLoaded;
        if (loaded) loaded(adUnit, state.ad);
        // Zero means the ad does not expire. The time runs from the moment the ad was loaded, not
        // from the request: latency 2 and expiresAfter 10 end it 12 seconds after Load.
        if (answer.expiresAfterSeconds > 0.0) {
            SimTiming::After(answer.expiresAfterSeconds, [self, format, adUnit, generation] {
                UnitState& later = self->_units[adUnit];
                // The generation tells that the unit was requested again, the ready flag that the
                // ad was already shown, which does not change the generation. Expiry itself is
                // journaled but calls no callback, so the game learns of it by asking whether the
                // ad is ready.
                if (later.generation != generation || !later.ready) return;
                later.ready = false;
                SimJournal::Record("mediation.expired", Journaled(FormatName(format), adUnit));
            });
        }
    });
}

// Takes the ready ad and passes it to Displayed once the answer's latency is over. The ad's
// details are copied first, since a new load of the same unit may overwrite them while this one is
// still on screen.
void SimMediationAdsService::Show(Format format, const std::string& adUnit, const std::string& placement) {
    Json fields = Journaled(FormatName(format), adUnit);
    fields["placement"] = placement;
    SimJournal::Record("mediation.show", fields);
    auto self = shared_from_this();
    UnitState& unit = _units[adUnit];
    MediationAdInfo ad = unit.ready ? unit.ad : MediationAdInfo{adUnit, FormatName(format)};
    ad.placement = placement;
    // A show without a ready ad fails through the ordinary display-failed callback with kNotReady.
    // It takes no answer from the lists, and an ad of the other format that is ready on the unit
    // stays ready.
    if (!IsReady(format, adUnit)) {
        SimTiming::After(0.0, [self, format, adUnit, ad] {
            self->Displayed(format, adUnit, ad,
                            ShowAnswer{ShowAnswer::Kind::DisplayFailure, ShowAnswer::Reward::None, 0.0, 0.0,
                                       kNotReady, "ad not ready"});
        });
        return;
    }
    // Cleared before the answer is known, so an ad is used up even if displaying it fails, and a
    // second Show before the next load gets "ad not ready".
    unit.ready = false;
    const ShowAnswer answer = NextShow(adUnit);
    SimTiming::After(answer.latencySeconds,
                     [self, format, adUnit, ad, answer] { self->Displayed(format, adUnit, ad, answer); });
}

// Reports one showing in a fixed order: displayed, revenue paid, then after watchSeconds the
// reward and hidden. With watchSeconds 5 and the reward "after", displayed and revenue come at
// once, hidden at 5 seconds and the reward behind it.
void SimMediationAdsService::Displayed(Format format, const std::string& adUnit, const MediationAdInfo& ad,
                                       const ShowAnswer& answer) {
    const bool interstitial = format == Format::Interstitial;
    auto callbacks = Callbacks();
    Json fields = Journaled(FormatName(format), adUnit);
    fields["placement"] = ad.placement;
    // A failure ends here, with no revenue, hidden or reward. The scripted errorCode is passed on
    // as it is; there is no code by kind as for loads.
    if (answer.kind == ShowAnswer::Kind::DisplayFailure) {
        fields["errorCode"] = answer.errorCode;
        SimJournal::Record("mediation.display_failed", fields);
        const auto& failed =
            interstitial ? callbacks->interstitialDisplayFailed : callbacks->rewardedDisplayFailed;
        if (failed) failed(adUnit, MediationError{answer.errorCode, answer.error}, ad);
        return;
    }
    SimJournal::Record("mediation.displayed", fields);
    if (const auto& displayed =
            interstitial ? callbacks->interstitialDisplayed : callbacks->rewardedDisplayed)
        displayed(adUnit, ad);
    Json paid = fields;
    paid["revenue"] = ad.revenue;
    SimJournal::Record("mediation.revenue_paid", paid);
    // Read again because the displayed callback may have installed other callbacks; revenue then
    // goes to the new set.
    callbacks = Callbacks();
    if (const auto& revenue =
            interstitial ? callbacks->interstitialRevenuePaid : callbacks->rewardedRevenuePaid)
        revenue(adUnit, ad);

    auto self = shared_from_this();
    SimTiming::After(answer.watchSeconds, [self, interstitial, format, adUnit, ad, answer, fields] {
        auto reward = [self, adUnit, ad, fields] {
            SimJournal::Record("mediation.reward", fields);
            if (const auto& received = self->Callbacks()->rewardedReceivedReward)
                received(adUnit, MediationReward{"reward", 1}, ad);
        };
        // An interstitial gives no reward whatever its answer says, so one default show answer can
        // serve both formats.
        const bool rewards = !interstitial && answer.reward != ShowAnswer::Reward::None;
        // "During" means just before hidden, once the watch time is over. "After" puts the reward
        // behind hidden through a timer of its own, for games that must cope with a reward
        // arriving when the ad is already closed.
        if (rewards && answer.reward == ShowAnswer::Reward::During) reward();
        SimJournal::Record("mediation.hidden", fields);
        auto now = self->Callbacks();
        if (const auto& hidden = interstitial ? now->interstitialHidden : now->rewardedHidden)
            hidden(adUnit, ad);
        if (rewards && answer.reward == ShowAnswer::Reward::After) SimTiming::After(0.0, reward);
    });
}

// Banners draw from the same load answers and the same generation counter as Load, so a banner and
// a full-screen ad on one unit would use up each other's answers and silence each other's
// requests. A new banner starts hidden, even when the one before it was shown.
void SimMediationAdsService::CreateBanner(const std::string& adUnit, int positionCode) {
    UnitState& unit = _units[adUnit];
    const uint64_t generation = ++unit.generation;
    unit.bannerExists = true;
    unit.bannerShown = false;
    ++unit.loadCalls;
    const LoadAnswer answer = NextLoad(adUnit);
    SimJournal::Record("mediation.create_banner", Json{{"unit", adUnit}, {"position", positionCode}});
    if (answer.kind == LoadAnswer::Kind::Never) return;
    auto self = shared_from_this();
    SimTiming::After(answer.latencySeconds, [self, adUnit, answer, generation] {
        UnitState& state = self->_units[adUnit];
        // Destroying a banner leaves the generation alone, so the flag catches that case; the
        // generation catches a banner destroyed and created again, where the flag is true once
        // more but the old answer must not count.
        if (state.generation != generation || !state.bannerExists) return;
        auto callbacks = self->Callbacks();
        if (answer.kind != LoadAnswer::Kind::Fill) {
            const int code = answer.Code();
            SimJournal::Record("mediation.banner_load_failed", Json{{"unit", adUnit}, {"errorCode", code}});
            if (callbacks->bannerLoadFailed)
                callbacks->bannerLoadFailed(
                    adUnit, MediationError{code, answer.error.empty()
                                                     ? "banner load failed (" + std::to_string(code) + ")"
                                                     : answer.error});
            // The banner still exists after a failed load; only DestroyBanner removes it.
            return;
        }
        const MediationAdInfo ad{adUnit, "BANNER",         answer.network, answer.creative,
                                 {},     answer.precision, answer.revenue};
        SimJournal::Record("mediation.banner_loaded", Json{{"unit", adUnit}, {"revenue", answer.revenue}});
        if (callbacks->bannerLoaded) callbacks->bannerLoaded(adUnit, ad);
        // Revenue follows the load at once, whether or not the banner is shown, and goes to the
        // callbacks in place after bannerLoaded has run. The expiry time of the answer is not used
        // for banners.
        callbacks = self->Callbacks();
        if (callbacks->bannerRevenuePaid) callbacks->bannerRevenuePaid(adUnit, ad);
    });
}

void SimMediationAdsService::ShowBanner(const std::string& adUnit) {
    _units[adUnit].bannerShown = true;
    SimJournal::Record("mediation.show_banner", Json{{"unit", adUnit}});
}

void SimMediationAdsService::HideBanner(const std::string& adUnit) {
    _units[adUnit].bannerShown = false;
    SimJournal::Record("mediation.hide_banner", Json{{"unit", adUnit}});
}

// Clears both flags but keeps the unit's entry, so LoadCalls goes on counting across banners. An
// answer still under way is dropped when its timer fires.
void SimMediationAdsService::DestroyBanner(const std::string& adUnit) {
    UnitState& unit = _units[adUnit];
    unit.bannerExists = false;
    unit.bannerShown = false;
    SimJournal::Record("mediation.destroy_banner", Json{{"unit", adUnit}});
}

void SimMediationAdsService::SetBannerBackgroundColor(const std::string& adUnit, float r, float g, float b,
                                                      float a) {
    SimJournal::Record("mediation.banner_color",
                       Json{{"unit", adUnit}, {"color", Json::array({r, g, b, a})}});
}

// The scripted height holds for every width.
float SimMediationAdsService::AdaptiveBannerHeight(float /*width*/) {
    return _script.adaptiveBannerHeight;
}

}  // namespace services

/*
 * Plays back scripted answers for native ad start-up and loading. Settings JSON is read over
 * built-in defaults into a script, and each simulated call writes a journal entry and schedules
 * its answer with SimTiming. A load takes the next answer for its ad unit, waits out the latency,
 * then calls the placement's handlers through SimClientThread, loaded before paid. The placement
 * is looked up again when the answer arrives, so one that is gone by then gets no report.
 */
#include "services/SimNativeDisplayAdsService.h"

#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Ref.h"
#include "services/AdServices.h"
#include "services/ServicesConfig.h"
#include "services/SimClientThread.h"
#include "services/SimJournal.h"
#include "services/SimTiming.h"

namespace services {

using Json = nlohmann::ordered_json;

// The names match the ones LoadAnswer::FromJson accepts. Unknown leaves the switch for the final
// return, which also covers a value outside the enum.
const char* NativeAdValue::PrecisionName(Precision precision) {
    switch (precision) {
        case Precision::Estimated:
            return "Estimated";
        case Precision::PublisherProvided:
            return "PublisherProvided";
        case Precision::Precise:
            return "Precise";
        case Precision::Unknown:
            break;
    }
    return "Unknown";
}

// Code 3 with the message "No fill" becomes "Code: 3, Message: No fill".
std::string NativeAdError::ToString() const {
    return "Code: " + std::to_string(code) + ", Message: " + message;
}

// The service keeps hold of this placement until the answer comes, so the result reaches the
// handlers bound on it and not the caller of Load.
void NativeDisplayAd::Load() {
    AdServices::NativeDisplay()->Load(*this);
}

// Load reports run through SimClientThread, so a handler that touches main-thread state has to
// pass that work through here.
void INativeDisplayAdsService::RunOnMainThread(std::function<void()> action) {
    engine::MainThread::Post(std::move(action));
}

SimNativeDisplayAdsService::LoadAnswer SimNativeDisplayAdsService::LoadAnswer::FromJson(
    const Json& json, const LoadAnswer& fallback, const std::string& where) {
    // Starting from the fallback means a missing member keeps its value: with the built-in
    // defaults, {"answer": "error"} fails after 1.0 second with code 3 and "No fill".
    LoadAnswer out = fallback;
    if (!json.is_object()) {
        // Script::FromJson passes null for an entry the section leaves out, so null is silent and
        // other non-objects are logged.
        if (!json.is_null()) engine::Log::Warning("[Services] " + where + ": expected an object");
        return out;
    }
    if (auto it = json.find("answer"); it != json.end()) {
        // A value that is not a string becomes an empty name and ends in the warning below;
        // calling get on it directly would throw.
        const std::string name = it->is_string() ? it->get<std::string>() : std::string();
        if (name == "fill" || name == "error") {
            out.fill = name == "fill";
        } else {
            engine::Log::Warning("[Services] " + where + ": answer must be \"fill\" or \"error\"");
        }
    }
    if (auto it = json.find("latency"); it != json.end()) {
        // The type is tested first because get<double> throws on a non-number. Zero is accepted,
        // negative and non-finite values keep the fallback.
        if (it->is_number() && std::isfinite(it->get<double>()) && it->get<double>() >= 0.0) {
            out.latencySeconds = it->get<double>();
        } else {
            engine::Log::Warning("[Services] " + where + ": latency must be a number of seconds, 0 or more");
        }
    }
    // The range is checked before narrowing: 3000000000 fits int64_t but not int, so the
    // fallback's code stays, here without a warning.
    if (auto it = json.find("errorCode");
        it != json.end() && it->is_number_integer() && std::in_range<int>(it->get<int64_t>()))
        out.errorCode = it->get<int>();
    if (auto it = json.find("error"); it != json.end() && it->is_string()) out.error = it->get<std::string>();
    if (auto it = json.find("paidMicros"); it != json.end()) {
        // A number written as 2500.0 is a float in JSON and is refused. Null is refused too, so a
        // unit cannot remove an amount that its fallback sets.
        if (it->is_number_integer()) {
            out.paidMicros = it->get<int64_t>();
        } else {
            engine::Log::Warning("[Services] " + where + ": paidMicros must be a whole number");
        }
    }
    if (auto it = json.find("currency"); it != json.end() && it->is_string())
        out.currency = it->get<std::string>();
    if (auto it = json.find("precision"); it != json.end() && it->is_string()) {
        const std::string name = it->get<std::string>();
        using P = NativeAdValue::Precision;
        // Unlike the members above, an unrecognised name does not keep the fallback but selects
        // Unknown.
        out.precision = name == "Estimated"           ? P::Estimated
                        : name == "PublisherProvided" ? P::PublisherProvided
                        : name == "Precise"           ? P::Precise
                                                      : P::Unknown;
    }
    return out;
}

SimNativeDisplayAdsService::Script SimNativeDisplayAdsService::Script::FromJson(const Json& section) {
    Script script;
    if (!section.is_object()) return script;
    script.initialize = SimOutcome::FromJson(section.value("initialize", Json()), script.initialize,
                                             "nativeDisplay.initialize");
    script.module =
        SimOutcome::FromJson(section.value("module", Json()), script.module, "nativeDisplay.module");
    // This must be read before the units, since it is the fallback for each of their loads: with a
    // default latency of 3, a unit load that gives only "answer" also waits 3 seconds.
    script.defaultLoad = LoadAnswer::FromJson(section.value("defaultLoad", Json()), script.defaultLoad,
                                              "nativeDisplay.defaultLoad");
    if (auto units = section.find("units"); units != section.end() && units->is_object()) {
        for (const auto& [unit, entry] : units->items()) {
            auto loads = entry.is_object() ? entry.find("loads") : entry.end();
            if (!entry.is_object() || loads == entry.end() || !loads->is_array()) {
                engine::Log::Warning("[Services] nativeDisplay.units." + unit +
                                     ": expected {\"loads\": [...]}");
                continue;
            }
            // The map entry is created inside the loop, so an empty "loads" list adds none and the
            // unit goes on using defaultLoad.
            for (size_t i = 0; i < loads->size(); ++i)
                script.units[unit].push_back(LoadAnswer::FromJson(
                    (*loads)[i], script.defaultLoad,
                    "nativeDisplay.units." + unit + ".loads[" + std::to_string(i) + "]"));
        }
    }
    return script;
}

std::shared_ptr<SimNativeDisplayAdsService> SimNativeDisplayAdsService::Create() {
    return Create(Script{});
}

std::shared_ptr<SimNativeDisplayAdsService> SimNativeDisplayAdsService::Create(Script script) {
    // The constructor is private, which rules out std::make_shared.
    return std::shared_ptr<SimNativeDisplayAdsService>(new SimNativeDisplayAdsService(std::move(script)));
}

std::shared_ptr<SimNativeDisplayAdsService> SimNativeDisplayAdsService::FromConfig() {
    return Create(Script::FromJson(ServicesConfig::Section("nativeDisplay")));
}

void SimNativeDisplayAdsService::Initialize(std::function<void(const NativeAdsInitializationStatus&)> done) {
    ++_initializeCalls;
    SimJournal::Record("nativeads.initialize");
    const SimOutcome outcome = _script.initialize;
    // The callback is dropped without being called, while the call count and the journal entry
    // above remain.
    if (outcome.kind == SimOutcome::Kind::Never) return;
    // The lambda captures only the callback, so the answer does not depend on this service still
    // being alive.
    SimTiming::After(outcome.latencySeconds, [done = std::move(done)] {
        SimJournal::Record("nativeads.initialized");
        NativeAdsInitializationStatus status;
        status.adapters["sim"] = true;
        if (done) done(status);
    });
}

// Works like Initialize, with an outcome and a call counter of its own, so a script can hold back
// one of the two and let the other finish.
void SimNativeDisplayAdsService::InitializeImmersiveModule(std::function<void()> done) {
    ++_moduleCalls;
    SimJournal::Record("nativeads.module");
    const SimOutcome outcome = _script.module;
    if (outcome.kind == SimOutcome::Kind::Never) return;
    SimTiming::After(outcome.latencySeconds, [done = std::move(done)] {
        SimJournal::Record("nativeads.module_ready");
        if (done) done();
    });
}

void SimNativeDisplayAdsService::SetCamera(engine::Camera* camera) {
    // The pointer is kept without ownership; whoever owns the camera has to pass null here before
    // destroying it if Camera() may still be used.
    _camera = camera;
    SimJournal::Record("nativeads.camera", Json{{"camera", camera != nullptr}});
}

int SimNativeDisplayAdsService::LoadCalls(const std::string& adUnit) const {
    // Using find keeps the method const and adds no entry for a unit that was never loaded, which
    // counts as 0.
    auto it = _loadCalls.find(adUnit);
    return it == _loadCalls.end() ? 0 : it->second;
}

SimNativeDisplayAdsService::LoadAnswer SimNativeDisplayAdsService::NextLoad(const std::string& adUnit) {
    auto it = _script.units.find(adUnit);
    if (it == _script.units.end() || it->second.empty()) return _script.defaultLoad;
    LoadAnswer answer = it->second.front();
    // The last answer stays in the queue so that it repeats: with A and B scripted, three loads
    // get A, B and B. The copy above is needed because pop_front destroys the element.
    if (it->second.size() > 1) it->second.pop_front();
    return answer;
}

void SimNativeDisplayAdsService::Load(NativeDisplayAd& placement) {
    const std::string unit = placement.adUnitId;
    ++_loadCalls[unit];
    SimJournal::Record("nativeads.load", Json{{"unit", unit}});
    // The answer is chosen at the call, not on arrival, so overlapping loads of a unit take
    // answers in call order even when their latencies make them finish in another order.
    const LoadAnswer answer = NextLoad(unit);
    engine::Ref<NativeDisplayAd> ref(&placement);
    SimTiming::After(answer.latencySeconds, [ref, unit, answer] {
        auto* target = ref.get();
        // A placement that no longer exists ends the load here, with neither a journal entry nor a
        // report.
        if (!target) return;
        // The reports as bound now, called from the SDK's own thread.
        const auto loaded = target->onAdLoaded;
        // All three handlers are copied before any of them runs, so a loaded handler that rebinds
        // or destroys the placement does not affect the paid report that follows.
        const auto failed = target->onAdFailedToLoad;
        const auto paid = target->onAdPaid;
        if (!answer.fill) {
            SimJournal::Record("nativeads.load_failed", Json{{"unit", unit}, {"error", answer.error}});
            // The lambda refers to locals of this scope, so Run must not return before the handler
            // has finished.
            SimClientThread::Run([&] {
                if (failed) failed(NativeAdError{answer.errorCode, answer.error});
            });
            return;
        }
        SimJournal::Record("nativeads.loaded", Json{{"unit", unit}});
        SimClientThread::Run([&] {
            if (loaded) loaded();
        });
        // This tests whether an amount was given, not its size, so an explicit 0 is still reported
        // as paid.
        if (answer.paidMicros) {
            SimJournal::Record("nativeads.paid", Json{{"unit", unit}, {"micros", *answer.paidMicros}});
            SimClientThread::Run([&] {
                if (paid) paid(NativeAdValue{*answer.paidMicros, answer.currency, answer.precision});
            });
        }
    });
}

}  // namespace services

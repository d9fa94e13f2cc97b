/*
 * Plays a billboard ad SDK from a script of channels. Billboards register themselves in
 * BillboardAd::Start, and Schedule sets their timers then, or in the service's Start for those
 * that came earlier. The timers raise the billboard's playback and empty events, and playback also
 * passes the paid data to the URI-scheme hooks. There is no mutex here, so calls and timer
 * callbacks have to share one thread.
 */
#include "services/SimBillboardAdsService.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "services/AdServices.h"
#include "services/ServicesConfig.h"
#include "services/SimJournal.h"
#include "services/SimTiming.h"

namespace services {

using Json = nlohmann::ordered_json;

namespace {

// Absent and invalid both give no value, which later means no timer: a playAt of -2 is warned
// about and that billboard does not play, while the channel's other members still count.
std::optional<double> Seconds(const Json& json, const char* member, const std::string& where) {
    auto it = json.find(member);
    if (it == json.end()) return std::nullopt;
    if (it->is_number() && std::isfinite(it->get<double>()) && it->get<double>() >= 0.0)
        return it->get<double>();
    engine::Log::Warning("[Services] " + where + ": " + member + " must be a number of seconds, 0 or more");
    return std::nullopt;
}

}  // namespace

SimBillboardAdsService::Script SimBillboardAdsService::Script::FromJson(const Json& section) {
    Script script;
    if (!section.is_object()) return script;
    script.start =
        SimOutcome::FromJson(section.value("start", Json()), SimOutcome::Success(), "billboard.start");
    auto channels = section.find("channels");
    // The start outcome read above is kept even when the channels are absent or malformed.
    if (channels == section.end()) return script;
    if (!channels->is_object()) {
        engine::Log::Warning("[Services] billboard.channels must be an object of channels");
        return script;
    }
    for (const auto& [name, entry] : channels->items()) {
        const std::string where = "billboard.channels." + name;
        if (!entry.is_object()) {
            engine::Log::Warning("[Services] " + where + ": expected an object");
            // One bad entry costs only its own channel.
            continue;
        }
        Channel channel;
        channel.playAt = Seconds(entry, "playAt", where);
        channel.emptyAt = Seconds(entry, "emptyAt", where);
        if (auto paid = entry.find("paid"); paid != entry.end()) {
            if (paid->is_object()) {
                std::map<std::string, std::string> arguments;
                // Texts are taken as they are, since dump() would add quotes. Other values become
                // their JSON text: true gives "true" and 5 gives "5".
                for (const auto& [key, value] : paid->items())
                    arguments[key] = value.is_string() ? value.get<std::string>() : value.dump();
                channel.paid = std::move(arguments);
            } else {
                engine::Log::Warning("[Services] " + where + ": paid must be an object of texts");
            }
        }
        script.channels[name] = std::move(channel);
    }
    return script;
}

std::shared_ptr<SimBillboardAdsService> SimBillboardAdsService::Create() {
    return Create(Script{});
}

std::shared_ptr<SimBillboardAdsService> SimBillboardAdsService::Create(Script script) {
    // Schedule relies on weak_from_this(), so the object must be owned by a shared_ptr.
    return std::shared_ptr<SimBillboardAdsService>(new SimBillboardAdsService(std::move(script)));
}

std::shared_ptr<SimBillboardAdsService> SimBillboardAdsService::FromConfig() {
    return Create(Script::FromJson(ServicesConfig::Section("billboard")));
}

void SimBillboardAdsService::AddMainComponent(engine::GameObject& host) {
    _mainHost = &host;
    SimJournal::Record("billboard.main_component", Json{{"object", host.name()}});
}

void SimBillboardAdsService::Start() {
    SimJournal::Record("billboard.start");
    // A scripted throw leaves the journal entry but neither raises StartCount nor leaves the
    // initial state.
    if (_script.start.kind == SimOutcome::Kind::Throw)
        throw std::runtime_error(_script.start.error.empty() ? "billboard SDK failed to start"
                                                             : _script.start.error);
    ++_startCount;
    // A repeated start is counted but must not go further, or each billboard would get a second
    // set of timers.
    if (_started) return;
    _started = true;
    // Catches up the billboards that registered before the start. A reference whose billboard is
    // gone gives null and is skipped.
    for (auto& ref : _billboards)
        if (auto* billboard = ref.get()) Schedule(*billboard);
}

void SimBillboardAdsService::RegisterUriSchemeHook(const std::string& scheme, Hook hook) {
    SimJournal::Record("billboard.hook", Json{{"scheme", scheme}});
    _hooks[scheme] = std::move(hook);
}

void SimBillboardAdsService::SetManualCamera(engine::Camera* camera) {
    // A plain pointer that this class does not own. The journal notes only whether there is a
    // camera, so passing null reads the same as ResetManualCamera.
    _camera = camera;
    SimJournal::Record("billboard.camera", Json{{"camera", camera != nullptr}});
}

void SimBillboardAdsService::ResetManualCamera() {
    _camera = nullptr;
    SimJournal::Record("billboard.camera", Json{{"camera", false}});
}

// Expects each billboard once: there is no duplicate check, and a second call would add another
// entry and more timers.
void SimBillboardAdsService::Register(BillboardAd& billboard) {
    _billboards.emplace_back(&billboard);
    if (_started) Schedule(billboard);
}

void SimBillboardAdsService::Unregister(BillboardAd& billboard) {
    // Also sweeps out references that have gone empty. Timers already set are not cancelled; their
    // callbacks test their own reference.
    std::erase_if(_billboards, [&](const auto& ref) { return !ref || ref.get() == &billboard; });
}

void SimBillboardAdsService::Interacted(BillboardAd& billboard, int index) {
    ++_interactions;
    SimJournal::Record("billboard.interact", Json{{"channel", billboard.ChannelName()}, {"index", index}});
}

void SimBillboardAdsService::SendHook(const std::string& scheme, const HookData& data) {
    auto it = _hooks.find(scheme);
    if (it == _hooks.end()) return;
    // Copied because the hook may register a new one for its own scheme, which would replace the
    // stored function while it runs.
    const Hook hook = it->second;
    SimJournal::Record(
        "billboard.paid",
        Json{{"channel", data && data->count("channel") ? data->at("channel") : ""}, {"scheme", scheme}});
    engine::SafeCall("billboard hook", [&] { hook(data); });
}

// Both delays count from this call: playAt 2 and emptyAt 40 put the empty event 38 seconds after
// playback. The timers are independent, so a channel with only emptyAt runs empty without having
// played.
void SimBillboardAdsService::Schedule(BillboardAd& billboard) {
    const std::string name = billboard.ChannelName();
    auto it = _script.channels.find(name);
    if (name.empty() || it == _script.channels.end()) return;
    // The timers work on this copy, so a later SetChannel affects only billboards scheduled after
    // it.
    const Channel channel = it->second;
    std::weak_ptr<SimBillboardAdsService> weak = weak_from_this();
    engine::Ref<BillboardAd> ref(&billboard);
    if (channel.playAt) {
        SimTiming::After(*channel.playAt, [weak, ref, name, channel] {
            auto self = weak.lock();
            auto* target = ref.get();
            // Either the service or the billboard may have gone while the timer ran.
            if (!self || !target) return;
            SimJournal::Record("billboard.playback", Json{{"channel", name}});
            target->OnPlaybackStarted.Invoke();
            if (channel.paid) {
                auto arguments = *channel.paid;
                // Set last, so it overrides any "channel" key in the scripted paid data.
                arguments["channel"] = name;
                // Scheme names are gathered before any hook runs, so a scheme registered by a hook
                // is not served in this round.
                std::vector<std::string> schemes;
                for (const auto& entry : self->_hooks)
                    schemes.push_back(entry.first);
                for (const auto& scheme : schemes)
                    self->SendHook(scheme, arguments);
            }
        });
    }
    if (channel.emptyAt) {
        SimTiming::After(*channel.emptyAt, [weak, ref, name] {
            auto* target = ref.get();
            if (weak.expired() || !target) return;
            SimJournal::Record("billboard.empty", Json{{"channel", name}});
            target->OnEmptyChannel.Invoke();
        });
    }
}

void BillboardAd::Interact(int index) {
    AdServices::Billboard()->Interacted(*this, index);
}

// Without an asset or its data the name is empty, and Schedule then sets no timers.
std::string BillboardAd::ChannelName() const {
    return channelAsset && channelAsset->data ? channelAsset->data->channelName : std::string();
}

void BillboardAd::Start() {
    // If the service is already started, the channel name is read during this call, so
    // channelAsset has to be set by then.
    AdServices::Billboard()->Register(*this);
}

void BillboardAd::OnDestroy() {
    AdServices::Billboard()->Unregister(*this);
}

}  // namespace services

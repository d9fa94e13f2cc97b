/*
 * Simulates remote configuration with two snapshots of text values, fetched and active. A fetch
 * copies the scripted server values into the fetched snapshot, activation copies that into the
 * active one, and AllValues lays the active one over the in-app defaults, so a fetch shows only
 * after activation. Both snapshots are saved together in one file and loaded by the constructor.
 * How a call ends comes from a queued outcome or, with none left, from the script. Update notices
 * only tell listeners about keys and change no values. _mutex guards the shared state and is not
 * held across a wait or a listener call.
 */
#include "services/SimRemoteConfigService.h"

#include <string_view>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/BackgroundWriter.h"
#include "engine/storage/JsonText.h"
#include "engine/storage/WriteFailureLog.h"
#include "engine/text/NumberFormat.h"
#include "services/RemoteConfigCache.h"
#include "services/RemoteConfigServiceException.h"
#include "services/ServicesConfig.h"
#include "services/SimJournal.h"
#include "services/SimTiming.h"

namespace services {
namespace {

using Json = nlohmann::ordered_json;

void Warn(std::string_view problem) {
    engine::Log::Warning("[Services] remoteConfig: " + std::string(problem));
}

// Remote values travel as text; a script may write them as JSON numbers, booleans or objects.
std::string ValueText(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    if (value.is_number_integer()) {
        // The unsigned case keeps numbers above the signed range intact: 18446744073709551615 read
        // as int64_t would come out as -1.
        return value.is_number_unsigned() ? std::to_string(value.get<uint64_t>())
                                          : std::to_string(value.get<int64_t>());
    }
    if (value.is_number_float()) return engine::NumberFormat::ToRoundTrip(value.get<double>());
    std::string text;
    engine::JsonText::AppendValue(text, value);
    return text;
}

std::map<std::string, std::string> ValuesFrom(const Json& json, std::string_view member) {
    std::map<std::string, std::string> out;
    // An absent member arrives here as null and is no mistake, so only other non-objects cause a
    // warning.
    if (json.is_null()) return out;
    if (!json.is_object()) {
        Warn(std::string(member) + " must be an object of key to value");
        return out;
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        // A null leaves the key out instead of storing empty text, so for a server value the
        // in-app default of that key stays visible.
        if (it.value().is_null()) continue;
        out[it.key()] = ValueText(it.value());
    }
    return out;
}

}  // namespace

SimRemoteConfigService::Script SimRemoteConfigService::Script::FromJson(const Json& section) {
    Script script;
    if (!section.is_object()) return script;
    script.serverValues = ValuesFrom(section.value("values", Json()), "values");
    script.inAppDefaults = ValuesFrom(section.value("defaults", Json()), "defaults");
    script.fetch =
        SimOutcome::FromJson(section.value("fetch", Json()), SimOutcome::Success(), "remoteConfig.fetch");
    script.activate = SimOutcome::FromJson(section.value("activate", Json()), SimOutcome::Success(),
                                           "remoteConfig.activate");
    const Json updates = section.value("updates", Json::array());
    if (!updates.is_array()) {
        Warn("updates must be an array");
        return script;
    }
    // An entry that is not an object is dropped, but one with a bad member is kept and uses the
    // default for that member.
    for (const auto& entry : updates) {
        if (!entry.is_object()) {
            Warn("each update must be an object");
            continue;
        }
        ScriptedUpdate update;
        const Json after = entry.value("after", Json(0.0));
        if (after.is_number() && after.get<double>() >= 0.0) {
            update.afterSeconds = after.get<double>();
        } else {
            Warn("update.after must be a number of seconds, 0 or more");
        }
        const Json code = entry.value("errorCode", Json(0));
        // A code such as 1.5 or 3000000000, which is no integer or does not fit an int, leaves the
        // notice's own default in place without a warning.
        if (code.is_number_integer() && std::in_range<int>(code.get<int64_t>()))
            update.notice.errorCode = code.get<int>();
        // Elements that are not strings are skipped. A lone string instead of an array counts as
        // one key, because a JSON scalar iterates as a single element.
        for (const auto& key : entry.value("keys", Json::array())) {
            if (key.is_string()) update.notice.updatedKeys.push_back(key.get<std::string>());
        }
        script.updates.push_back(std::move(update));
    }
    return script;
}

SimRemoteConfigService::SimRemoteConfigService(Script script, std::filesystem::path dataFolder)
    : _script(std::move(script)), _folder(std::move(dataFolder)) {
    // Runs after the folder is set, which FilePath needs. No lock is taken, since nothing else can
    // reach the object yet.
    Load();
}

std::shared_ptr<SimRemoteConfigService> SimRemoteConfigService::Create(Script script,
                                                                       std::filesystem::path dataFolder) {
    // The object must live in a shared_ptr: fetch and activation call shared_from_this, and the
    // timers take weak pointers from it.
    return std::shared_ptr<SimRemoteConfigService>(
        new SimRemoteConfigService(std::move(script), std::move(dataFolder)));
}

std::shared_ptr<SimRemoteConfigService> SimRemoteConfigService::FromConfig() {
    return Create(Script::FromJson(ServicesConfig::Section("remoteConfig")),
                  engine::Application::persistentDataPath());
}

// An empty folder gives an empty path and means memory only: Load and PersistLocked then do
// nothing.
std::filesystem::path SimRemoteConfigService::FilePath() const {
    return _folder.empty() ? std::filesystem::path() : _folder / kFileName;
}

void SimRemoteConfigService::Load() {
    if (_folder.empty()) return;
    engine::BackgroundWriter::WaitIdle();  // the last values written, not an older file
    std::string bytes, error;
    const auto status = engine::AtomicFile::Read(FilePath(), bytes, &error);
    // Having no file is normal before the first save, so it brings no warning, unlike a failed
    // read.
    if (status == engine::AtomicFile::ReadStatus::Missing) return;
    if (status == engine::AtomicFile::ReadStatus::Failed) {
        Warn("cannot read " + FilePath().string() + ": " + error + "; starting without fetched values");
        return;
    }
    std::string problem;
    auto contents = RemoteConfigCache::Parse(bytes, &problem);
    // Both snapshots stay unset when the file cannot be parsed. It is left in place until the next
    // save replaces it.
    if (!contents) {
        Warn(FilePath().string() + " is " + problem + "; starting without fetched values");
        return;
    }
    _fetched = std::move(contents->fetched);
    _active = std::move(contents->active);
}

// The caller must hold _mutex, because both snapshots are read here and the order of writes
// depends on it.
void SimRemoteConfigService::PersistLocked() const {
    if (_folder.empty()) return;
    const std::string text = RemoteConfigCache::Serialize({_fetched, _active});
    // Off the main thread: a fetch lands during the first frames. Asked under the lock, so two writes keep
    // their order (the newer one replaces an older one that has not started).
    engine::BackgroundWriter::Write(
        FilePath(), text, [file = FilePath()](const engine::BackgroundWriter::Result& r) {
            // The callback captures the path and not the service, so it can run after the service
            // is destroyed.
            constexpr const char* kWhat = "[Services] remoteConfig: the fetched values";
            if (r.ok) {
                engine::WriteFailureLog::Succeeded(file, kWhat);
            } else {
                engine::WriteFailureLog::Failed(file, kWhat, r.error);
            }
        });
}

// Hands out queued outcomes oldest first, each once. With two queued, the third call gets the
// fallback from the script, and so do the ones after it.
SimOutcome SimRemoteConfigService::Take(std::deque<SimOutcome>& queue, const SimOutcome& fallback) {
    std::lock_guard lock(_mutex);
    if (queue.empty()) return fallback;
    SimOutcome next = std::move(queue.front());
    queue.pop_front();
    return next;
}

engine::Task<bool> SimRemoteConfigService::ActivateAsync() {
    // Keeps the service alive while the coroutine is suspended, even if the caller drops its last
    // reference.
    auto self = shared_from_this();
    const SimOutcome outcome = Take(_activateQueue, _script.activate);
    {
        std::lock_guard lock(_mutex);
        // Counted before the outcome takes effect, so refused, failed and never-ending calls count
        // too.
        ++_activateCalls;
    }
    SimJournal::Record("remote_config.activate", Json{{"outcome", SimOutcome::Name(outcome.kind)},
                                                      {"latency", outcome.latencySeconds}});
    // Throw is raised before any wait, while Fail comes only after the latency. Neither touches
    // the snapshots.
    if (outcome.kind == SimOutcome::Kind::Throw) {
        throw RemoteConfigServiceException(outcome.errorCode,
                                           outcome.error.empty() ? "Activation refused" : outcome.error);
    }
    if (outcome.kind == SimOutcome::Kind::Never) co_return co_await SimTiming::Never<bool>();
    co_await SimTiming::AfterAsync(outcome.latencySeconds);
    if (outcome.kind == SimOutcome::Kind::Fail) {
        throw RemoteConfigServiceException(outcome.errorCode,
                                           outcome.error.empty() ? "Activation failed" : outcome.error);
    }
    // Locked only after the last wait, so the coroutine never suspends while holding the mutex.
    std::lock_guard lock(_mutex);
    // Activating values already active changes nothing.
    if (!_fetched.present || (_active.present && _active.fetchTimeTicks == _fetched.fetchTimeTicks))
        co_return false;
    // Snapshots are compared by fetch time, not by content. After a fetch at tick 500 the first
    // activation returns true and a second false; a new fetch at tick 900 makes the next one true,
    // even with equal values.
    _active = _fetched;
    PersistLocked();
    co_return true;
}

engine::Task<> SimRemoteConfigService::FetchAsync(engine::TimeSpan minimumCacheAge) {
    auto self = shared_from_this();
    // Taken before the cache check, so a call answered from the cache also uses up a queued
    // outcome.
    SimOutcome outcome = Take(_fetchQueue, _script.fetch);
    const int64_t now = engine::Clock::UtcNowTicks();
    bool cached = false;
    {
        std::lock_guard lock(_mutex);
        ++_fetchCalls;
        // A clock set back before the last fetch does not make that fetch look fresh for ever.
        const int64_t age = now - _fetched.fetchTimeTicks;
        // The limit is strict. With a fetch 100 seconds old, a minimum age of 3600 seconds answers
        // from the cache and one of 100 fetches again; zero forces a fetch each time. A Throw
        // outcome goes past the cache.
        cached = _fetched.present && outcome.kind != SimOutcome::Kind::Throw && age >= 0 &&
                 age < minimumCacheAge.Ticks();
    }
    Json fields{{"minimumCacheAgeSeconds", minimumCacheAge.TotalSeconds()}};
    if (cached) {
        fields["outcome"] = "cached";
    } else {
        // Journaled before the wait, so the entry shows the outcome chosen for the call, not its
        // completion.
        fields["outcome"] =
            outcome.kind == SimOutcome::Kind::Succeed ? "fetched" : SimOutcome::Name(outcome.kind);
        fields["latency"] = outcome.latencySeconds;
        if (outcome.kind == SimOutcome::Kind::Fail || outcome.kind == SimOutcome::Kind::Throw) {
            fields["errorCode"] = outcome.errorCode;
        }
    }
    SimJournal::Record("remote_config.fetch", fields);
    // The cache answers without the network.
    if (cached) {
        // The fetch time is not renewed here, so the age keeps counting from the last real fetch.
        co_await SimTiming::AfterAsync(0.0);
        co_return;
    }
    const std::string message = outcome.error.empty()
                                    ? std::string("Fetch failed: ") + RemoteConfigErrorName(outcome.errorCode)
                                    : outcome.error;
    if (outcome.kind == SimOutcome::Kind::Throw)
        throw RemoteConfigServiceException(outcome.errorCode, message);
    if (outcome.kind == SimOutcome::Kind::Never) {
        co_await SimTiming::Never();
        co_return;
    }
    co_await SimTiming::AfterAsync(outcome.latencySeconds);
    if (outcome.kind == SimOutcome::Kind::Fail)
        throw RemoteConfigServiceException(outcome.errorCode, message);
    std::lock_guard lock(_mutex);
    _fetched.present = true;
    // The time is read again instead of using the one from the start, so the latency does not
    // count towards the age. The server values are also read only now, so a SetServerValues call
    // made during the wait is included.
    _fetched.fetchTimeTicks = engine::Clock::UtcNowTicks();
    _fetched.values = _script.serverValues;
    PersistLocked();
}

IRemoteConfigService::ValueMap SimRemoteConfigService::AllValues() const {
    std::lock_guard lock(_mutex);
    ValueMap out;
    // Defaults go in first so that active values replace them: a default "10" with an active "20"
    // gives "20" marked as Remote. Keys found on one side only are kept.
    for (const auto& [key, text] : _script.inAppDefaults)
        out[key] = ConfigValue(text, ConfigValueSource::Default);
    if (_active.present) {
        for (const auto& [key, text] : _active.values)
            out[key] = ConfigValue(text, ConfigValueSource::Remote);
    }
    return out;
}

uint64_t SimRemoteConfigService::AddConfigUpdateListener(UpdateListener listener) {
    uint64_t id = 0;
    std::vector<ScriptedUpdate> toSchedule;
    {
        std::lock_guard lock(_mutex);
        id = _nextListenerId++;
        // An empty listener gets an id but is not stored. It still counts as the first
        // subscription and starts the scripted updates.
        if (listener) _listeners.emplace(id, std::move(listener));
        if (!_updatesScheduled) {
            _updatesScheduled = true;
            // Copied so that the timers can be set up after the lock is released. The flag is
            // never reset, so the script plays once per service, even if all listeners leave and
            // new ones come.
            toSchedule = _script.updates;
        }
    }
    SimJournal::Record("remote_config.add_update_listener", Json{{"id", id}});
    std::weak_ptr<SimRemoteConfigService> weak = weak_from_this();
    for (auto& update : toSchedule) {
        // The weak pointer lets the service go while timers are pending; they then do nothing.
        // Listeners are looked up at delivery, so one added later still gets the remaining
        // notices.
        SimTiming::After(update.afterSeconds, [weak, notice = std::move(update.notice)] {
            if (auto self = weak.lock()) self->Deliver(notice);
        });
    }
    return id;
}

void SimRemoteConfigService::RemoveConfigUpdateListener(uint64_t id) {
    {
        std::lock_guard lock(_mutex);
        // An unknown id removes nothing, but the call is journaled all the same.
        _listeners.erase(id);
    }
    SimJournal::Record("remote_config.remove_update_listener", Json{{"id", id}});
}

void SimRemoteConfigService::Deliver(const ConfigUpdateNotice& notice) {
    // Listeners are called from a copy with the lock released, so they may add or remove listeners
    // without a deadlock. One removed during a delivery can still get the current notice.
    std::vector<UpdateListener> listeners;
    {
        std::lock_guard lock(_mutex);
        for (const auto& [id, listener] : _listeners)
            listeners.push_back(listener);
    }
    SimJournal::Record("remote_config.update",
                       Json{{"keys", notice.updatedKeys}, {"errorCode", notice.errorCode}});
    for (const auto& listener : listeners)
        engine::SafeCall("remote_config.update listener", [&] { listener(notice); });
}

// Changes only what the next real fetch will bring; fetched and active values stay as they are.
void SimRemoteConfigService::SetServerValues(std::map<std::string, std::string> values) {
    std::lock_guard lock(_mutex);
    _script.serverValues = std::move(values);
}

void SimRemoteConfigService::QueueFetch(SimOutcome outcome) {
    std::lock_guard lock(_mutex);
    _fetchQueue.push_back(std::move(outcome));
}

void SimRemoteConfigService::QueueActivate(SimOutcome outcome) {
    std::lock_guard lock(_mutex);
    _activateQueue.push_back(std::move(outcome));
}

void SimRemoteConfigService::PushUpdate(ConfigUpdateNotice notice) {
    std::weak_ptr<SimRemoteConfigService> weak = weak_from_this();
    // Goes through the timer, so listeners are served from there, and leaves the scripted updates
    // unaffected.
    SimTiming::After(0.0, [weak, notice = std::move(notice)] {
        if (auto self = weak.lock()) self->Deliver(notice);
    });
}

size_t SimRemoteConfigService::ListenerCount() const {
    std::lock_guard lock(_mutex);
    return _listeners.size();
}

// Includes the calls answered from the cache.
int SimRemoteConfigService::FetchCalls() const {
    std::lock_guard lock(_mutex);
    return _fetchCalls;
}

int SimRemoteConfigService::ActivateCalls() const {
    std::lock_guard lock(_mutex);
    return _activateCalls;
}

}  // namespace services

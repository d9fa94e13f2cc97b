/*
 * Simulates a device's notification tray and permission prompt, keeping the state in memory and in
 * one JSON file. The constructor loads that file; later changes go through Changed, which queues a
 * single Flush on the main thread, and Flush hands the text to a background writer. No timer fires
 * notifications: MoveDue moves those whose time has come from pending to shown, and the calls that
 * send, cancel or list notifications run it first. Calls are journaled, and the permission request
 * follows a scripted outcome.
 */
#include "services/SimLocalNotificationsService.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/BackgroundWriter.h"
#include "engine/storage/JsonText.h"
#include "engine/storage/WriteFailureLog.h"
#include "engine/text/StringUtil.h"
#include "services/ServicesConfig.h"
#include "services/SimJournal.h"
#include "services/SimTiming.h"

namespace services {
namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

constexpr const char* kWhat = "local notifications";

void Warn(const std::string& what) {
    engine::Log::Warning("[Services] localNotifications." + what);
}

// These names are both journaled and saved. Renaming one makes Enum refuse entries saved under the
// old name, so they are dropped on load. The array size must equal the number of rows, since a
// spare slot would hold a null name that ValueOf cannot compare.
constexpr std::array<std::pair<ChannelImportance, const char*>, 4> kImportances{{
    {ChannelImportance::None, "None"},
    {ChannelImportance::Low, "Low"},
    {ChannelImportance::Default, "Default"},
    {ChannelImportance::High, "High"},
}};
constexpr std::array<std::pair<LockScreenVisibility, const char*>, 3> kVisibilities{{
    {LockScreenVisibility::Secret, "Secret"},
    {LockScreenVisibility::Private, "Private"},
    {LockScreenVisibility::Public, "Public"},
}};
constexpr std::array<std::pair<NotificationStyle, const char*>, 2> kStyles{{
    {NotificationStyle::None, "None"},
    {NotificationStyle::BigText, "BigText"},
}};

// Linear search by value; a value missing from the table gets the first row's name, for example
// "Secret" for a visibility, so the result is never null.
template <typename E, size_t N>
const char* NameOf(const std::array<std::pair<E, const char*>, N>& table, E value) {
    for (const auto& [v, name] : table) {
        if (v == value) return name;
    }
    return table.front().second;
}

// The match is exact, including case: "High" gives a value, "high" gives nullopt.
template <typename E, size_t N>
std::optional<E> ValueOf(const std::array<std::pair<E, const char*>, N>& table, std::string_view name) {
    for (const auto& [v, text] : table) {
        if (name == text) return v;
    }
    return std::nullopt;
}

// Serves both the journal entry of a registration and the saved file. ChannelFrom requires every
// member written here, under the same name.
Json ChannelJson(const NotificationChannelSettings& c) {
    return Json{{"id", c.id},
                {"name", c.name},
                {"description", c.description},
                {"importance", ToString(c.importance)},
                {"badge", c.canShowBadge},
                {"lights", c.enableLights},
                {"vibration", c.enableVibration},
                {"lockScreen", ToString(c.lockScreen)}};
}

// The order r, g, b, a is the one PostedFrom reads back by index.
Json ColorJson(const engine::Color& c) {
    return Json::array({engine::JsonText::FloatToJson(c.r), engine::JsonText::FloatToJson(c.g),
                        engine::JsonText::FloatToJson(c.b), engine::JsonText::FloatToJson(c.a)});
}

// Shared by the saved file and the schedule journal entry, which replaces the id with its own. A
// member renamed here must be renamed in PostedFrom too, or saved notifications stop loading.
Json PostedJson(const SimLocalNotificationsService::Posted& p) {
    const auto& n = p.notification;
    return Json{{"id", p.id},
                {"channel", p.channel},
                {"title", n.title},
                {"text", n.text},
                {"fireTime", n.fireTime.ToIso8601String()},
                {"number", n.number},
                {"style", ToString(n.style)},
                {"group", n.group},
                {"color", ColorJson(n.color)},
                {"smallIcon", n.smallIcon},
                {"largeIcon", n.largeIcon}};
}

// The strict readers below throw on a missing or mistyped member, and ReadList turns the exception
// into one dropped entry. An entry that is not an object also ends here, because find on it
// returns end().
std::string Text(const Json& j, const char* member) {
    auto it = j.find(member);
    if (it == j.end() || !it->is_string()) throw std::runtime_error(std::string(member) + " is not a text");
    return it->get<std::string>();
}

// Only a JSON true or false passes; 1 or "true" throws.
bool Flag(const Json& j, const char* member) {
    auto it = j.find(member);
    if (it == j.end() || !it->is_boolean()) throw std::runtime_error(std::string(member) + " is not a flag");
    return it->get<bool>();
}

int Int(const Json& j, const char* member) {
    auto it = j.find(member);
    // The range is checked on 64 bits first, because get<int> would narrow silently: 3000000000 is
    // refused instead of turning negative. A number written as 1.0 is a float to the parser and is
    // refused as well.
    if (it == j.end() || !it->is_number_integer() || !std::in_range<int>(it->get<int64_t>())) {
        throw std::runtime_error(std::string(member) + " is not a whole number");
    }
    return it->get<int>();
}

// Here an unknown name is an error, whereas ValueOf reports it as nullopt.
template <typename E, size_t N>
E Enum(const Json& j, const char* member, const std::array<std::pair<E, const char*>, N>& table) {
    auto value = ValueOf(table, Text(j, member));
    if (!value) throw std::runtime_error(std::string(member) + " is not a known name");
    return *value;
}

// All eight members are required, so a new one added here would drop every channel saved without
// it.
NotificationChannelSettings ChannelFrom(const Json& j) {
    NotificationChannelSettings c;
    c.id = Text(j, "id");
    c.name = Text(j, "name");
    c.description = Text(j, "description");
    c.importance = Enum(j, "importance", kImportances);
    c.canShowBadge = Flag(j, "badge");
    c.enableLights = Flag(j, "lights");
    c.enableVibration = Flag(j, "vibration");
    c.lockScreen = Enum(j, "lockScreen", kVisibilities);
    return c;
}

SimLocalNotificationsService::Posted PostedFrom(const Json& j) {
    SimLocalNotificationsService::Posted p;
    p.id = Int(j, "id");
    p.channel = Text(j, "channel");
    auto& n = p.notification;
    n.title = Text(j, "title");
    n.text = Text(j, "text");
    auto fire = engine::DateTime::ParseIso8601(Text(j, "fireTime"));
    if (!fire) throw std::runtime_error("fireTime is not a date");
    // A UTC time is converted to local time, since MoveDue compares it with DateTime::Now(); a
    // time of another kind is kept as read.
    n.fireTime = fire->Kind() == engine::DateTimeKind::Utc ? fire->ToLocalTime() : *fire;
    n.number = Int(j, "number");
    n.style = Enum(j, "style", kStyles);
    n.group = Text(j, "group");
    auto color = j.find("color");
    // Checking for exactly four elements first keeps the indexing in the loop within the array.
    if (color == j.end() || !color->is_array() || color->size() != 4) throw std::runtime_error("bad color");
    std::array<float, 4> rgba{};
    for (size_t i = 0; i < 4; ++i) {
        auto v = engine::JsonText::ReadFloat((*color)[i]);
        if (!v || !std::isfinite(*v)) throw std::runtime_error("bad color");
        rgba[i] = *v;
    }
    n.color = engine::Color(rgba[0], rgba[1], rgba[2], rgba[3]);
    n.smallIcon = Text(j, "smallIcon");
    n.largeIcon = Text(j, "largeIcon");
    return p;
}

// Entries of one list of the file; one that does not read is dropped, the others stay.
template <typename T, typename Read>
std::vector<T> ReadList(const Json& file, const char* member, Read&& read) {
    std::vector<T> out;
    auto it = file.find(member);
    if (it == file.end()) return out;
    if (!it->is_array()) {
        Warn(std::string(SimLocalNotificationsService::kFileName) + ": " + member +
             " is not a list; dropped");
        return out;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        try {
            out.push_back(read((*it)[i]));
        } catch (const std::exception& e) {
            Warn(std::string(SimLocalNotificationsService::kFileName) + ": " + member + "[" +
                 std::to_string(i) + "] dropped: " + e.what());
        }
    }
    // A bad entry leaves no gap: from three entries with the second unreadable, the result holds
    // the first and third, and the warning names index 1.
    return out;
}

}  // namespace

const char* ToString(ChannelImportance importance) {
    return NameOf(kImportances, importance);
}
const char* ToString(LockScreenVisibility visibility) {
    return NameOf(kVisibilities, visibility);
}
const char* ToString(NotificationStyle style) {
    return NameOf(kStyles, style);
}
std::optional<ChannelImportance> ParseChannelImportance(std::string_view name) {
    return ValueOf(kImportances, name);
}
std::optional<LockScreenVisibility> ParseLockScreenVisibility(std::string_view name) {
    return ValueOf(kVisibilities, name);
}
std::optional<NotificationStyle> ParseNotificationStyle(std::string_view name) {
    return ValueOf(kStyles, name);
}

// Starts from the defaults and overrides only what the section holds with the right type, so a
// missing section or a mistyped flag leaves the default in place.
SimLocalNotificationsService::Script SimLocalNotificationsService::Script::FromJson(const Json& section) {
    Script script;
    if (!section.is_object()) return script;
    for (auto [member, field] :
         {std::pair{"permission", &script.permission}, std::pair{"grantOnRequest", &script.grantOnRequest}}) {
        auto it = section.find(member);
        if (it == section.end()) continue;
        if (it->is_boolean()) {
            *field = it->get<bool>();
        } else {
            Warn(std::string(member) + ": expected true or false");
        }
    }
    // A missing "request" is passed on as null, with the default outcome as the fallback.
    script.request =
        SimOutcome::FromJson(section.value("request", Json()), script.request, "localNotifications.request");
    return script;
}

std::shared_ptr<SimLocalNotificationsService> SimLocalNotificationsService::Create() {
    return Create(Script{});
}

// The object must be owned by a shared_ptr from the start: Changed, Flush and RequestPermission
// reach it later through weak_from_this().
std::shared_ptr<SimLocalNotificationsService> SimLocalNotificationsService::Create(Script script) {
    return std::shared_ptr<SimLocalNotificationsService>(new SimLocalNotificationsService(std::move(script)));
}

std::shared_ptr<SimLocalNotificationsService> SimLocalNotificationsService::FromConfig() {
    return Create(Script::FromJson(ServicesConfig::Section("localNotifications")));
}

SimLocalNotificationsService::SimLocalNotificationsService(Script script)
    : _script(std::move(script)), _file(fs::path(engine::Application::persistentDataPath()) / kFileName) {
    // The order matters: the script gives the starting answer, and a permission saved in the file
    // then replaces it. A scripted false sets nothing here.
    if (_script.permission) _permission = true;
    Load();
}

// Runs inside the constructor, where weak_from_this() is still empty. It must not call Changed:
// the posted Flush would find no object, _writeQueued would stay true, and no later change would
// be written.
void SimLocalNotificationsService::Load() {
    std::string bytes;
    std::string error;
    engine::BackgroundWriter::WaitIdle();  // the last state written, not an older file
    const auto status = engine::AtomicFile::Read(_file, bytes, &error);
    // No file yet is the normal first start, so there is no warning.
    if (status == engine::AtomicFile::ReadStatus::Missing) return;
    if (status == engine::AtomicFile::ReadStatus::Failed) {
        Warn(std::string(kFileName) + " could not be read (" + error + "); the device starts empty");
        return;
    }
    const Json file = engine::JsonText::TryParse(bytes, &error);
    if (!file.is_object()) {
        Warn(std::string(kFileName) + " does not parse (" + engine::Excerpt(error) +
             "); the device starts empty");
        return;
    }
    // A saved null means the player has not answered; it is skipped like a missing member.
    if (auto it = file.find("permission"); it != file.end() && it->is_boolean())
        _permission = it->get<bool>();
    // A counter that is zero, negative or too large for an int is ignored, and the previous value
    // stays.
    if (auto it = file.find("nextId"); it != file.end() && it->is_number_integer() &&
                                       it->get<int64_t>() > 0 && std::in_range<int>(it->get<int64_t>())) {
        _nextId = it->get<int>();
    }
    _channels = ReadList<NotificationChannelSettings>(file, "channels", ChannelFrom);
    _pending = ReadList<Posted>(file, "pending", PostedFrom);
    _shown = ReadList<Posted>(file, "shown", PostedFrom);
    // Raises the counter above every loaded id, so a missing or stale "nextId" does not hand out
    // an id in use. With "nextId" 3 and a pending id 7, the next id is 8. An id of INT32_MAX is
    // not incremented, which would overflow.
    for (const auto& list : {&_pending, &_shown}) {
        for (const auto& p : *list)
            _nextId = std::max(_nextId, p.id < INT32_MAX ? p.id + 1 : p.id);
    }
}

void SimLocalNotificationsService::MoveDue() {
    const engine::DateTime now = engine::DateTime::Now();
    // Notifications still in the future go to the front and due ones to the back, each group
    // keeping its order; a fire time equal to now is due. At 11:00, pending A 10:00, B 12:00, C
    // 9:00 leaves B pending and shows A, then C.
    auto due = std::stable_partition(_pending.begin(), _pending.end(),
                                     [&](const Posted& p) { return p.notification.fireTime > now; });
    if (due == _pending.end()) return;
    for (auto it = due; it != _pending.end(); ++it) {
        // Journaled before the move below, which empties the record's strings.
        SimJournal::Record("notifications.shown",
                           Json{{"id", it->id}, {"channel", it->channel}, {"text", it->notification.text}});
        _shown.push_back(std::move(*it));
    }
    _pending.erase(due, _pending.end());
    Changed();
}

// Must follow every change to the saved state. Changes made before the posted Flush runs share one
// write, as _writeQueued stops further posts.
void SimLocalNotificationsService::Changed() {
    _dirty = true;
    if (_writeQueued) return;
    _writeQueued = true;
    // The weak pointer lets the service be destroyed before the post runs; the Flush is then
    // skipped.
    engine::MainThread::Post([weak = weak_from_this()] {
        if (auto self = weak.lock()) self->Flush();
    });
}

void SimLocalNotificationsService::Flush() {
    // Both flags are cleared before the file is built, so a change made while the write is under
    // way queues another.
    _writeQueued = false;
    if (!_dirty) return;
    _dirty = false;
    // An unanswered permission is written as null, which keeps it distinct from a refusal when
    // loaded.
    Json file{{"permission", _permission ? Json(*_permission) : Json(nullptr)}, {"nextId", _nextId}};
    file["channels"] = Json::array();
    for (const auto& c : _channels)
        file["channels"].push_back(ChannelJson(c));
    for (const auto& [member, list] : {std::pair{"pending", &_pending}, std::pair{"shown", &_shown}}) {
        file[member] = Json::array();
        for (const auto& p : *list)
            file[member].push_back(PostedJson(p));
    }
    std::string bytes;
    engine::JsonText::AppendValue(bytes, file);
    // Off the main thread, like the saves; the completion runs on the main thread.
    engine::BackgroundWriter::Write(
        _file, std::move(bytes),
        [weak = weak_from_this(), path = _file](const engine::BackgroundWriter::Result& r) {
            // The path is captured by value, so the result is logged even when the service is
            // gone.
            if (r.ok) {
                engine::WriteFailureLog::Succeeded(path, kWhat);
                return;
            }
            // Kept in memory: the next change writes everything again.
            if (auto self = weak.lock()) self->_dirty = true;
            engine::WriteFailureLog::Failed(path, kWhat, r.error);
        });
}

bool SimLocalNotificationsService::HasChannel(const std::string& id) const {
    return std::ranges::any_of(_channels, [&](const NotificationChannelSettings& c) { return c.id == id; });
}

void SimLocalNotificationsService::RegisterChannel(const NotificationChannelSettings& channel) {
    SimJournal::Record("notifications.register_channel", ChannelJson(channel));
    auto it = std::ranges::find_if(_channels,
                                   [&](const NotificationChannelSettings& c) { return c.id == channel.id; });
    if (it == _channels.end()) {
        _channels.push_back(channel);
    } else {
        // The platform lets an app rename a channel; the rest stays as the player may have changed it.
        it->name = channel.name;
        // Registering again with another importance, badge, light, vibration or lock-screen
        // setting therefore has no effect on an existing channel.
        it->description = channel.description;
    }
    Changed();
}

void SimLocalNotificationsService::DeleteChannel(const std::string& channelId) {
    const bool existed = HasChannel(channelId);
    // Journaled even when the channel is unknown, with "existed" false; nothing is then changed or
    // written.
    SimJournal::Record("notifications.delete_channel", Json{{"id", channelId}, {"existed", existed}});
    if (!existed) return;
    std::erase_if(_channels, [&](const NotificationChannelSettings& c) { return c.id == channelId; });
    // Its notifications go with it.
    std::erase_if(_pending, [&](const Posted& p) { return p.channel == channelId; });
    std::erase_if(_shown, [&](const Posted& p) { return p.channel == channelId; });
    Changed();
}

// Returns the new id, or nullopt when the channel is not registered. The call is journaled either
// way, and a refused notification uses up no id.
std::optional<int> SimLocalNotificationsService::SendNotification(
    const LocalNotificationRequest& notification, const std::string& channelId) {
    MoveDue();
    const bool registered = HasChannel(channelId);
    // The 0 for an unregistered channel is a placeholder: the id is erased from the fields below
    // and added back only for a registered one.
    Posted posted{registered ? _nextId : 0, channelId, notification};
    Json fields = PostedJson(posted);
    fields.erase("id");
    const engine::TimeSpan delay = notification.fireTime - engine::DateTime::Now();
    // Negative when the fire time has already passed.
    fields["delay"] = engine::JsonText::DoubleToJson(delay.TotalSeconds());
    fields["channelRegistered"] = registered;
    if (registered) fields["id"] = posted.id;
    SimJournal::Record("notifications.schedule", fields);
    if (!registered) {
        Warn("schedule: no channel \"" + engine::Excerpt(channelId) + "\"; the notification is dropped");
        return std::nullopt;
    }
    // Kept aside because posted is moved into a list before the return.
    const int id = posted.id;
    if (_nextId < INT32_MAX) ++_nextId;
    // A time that is not in the future skips the pending list and is shown at once, with the same
    // journal entry MoveDue writes.
    if (notification.fireTime > engine::DateTime::Now()) {
        _pending.push_back(std::move(posted));
    } else {
        SimJournal::Record("notifications.shown",
                           Json{{"id", posted.id}, {"channel", channelId}, {"text", notification.text}});
        _shown.push_back(std::move(posted));
    }
    Changed();
    return id;
}

void SimLocalNotificationsService::CancelAllNotifications() {
    // Moving due notifications first makes both counts true at the moment of the call, and
    // journals those as shown before they are cleared.
    MoveDue();
    SimJournal::Record("notifications.cancel_all",
                       Json{{"pending", _pending.size()}, {"shown", _shown.size()}});
    if (_pending.empty() && _shown.empty()) return;
    _pending.clear();
    _shown.clear();
    Changed();
}

void SimLocalNotificationsService::CancelAllScheduledNotifications() {
    // A notification already due moves to the shown list first and so survives this call; only
    // future ones are cancelled.
    MoveDue();
    SimJournal::Record("notifications.cancel_scheduled", Json{{"pending", _pending.size()}});
    if (_pending.empty()) return;
    _pending.clear();
    Changed();
}

void SimLocalNotificationsService::CancelAllDisplayedNotifications() {
    // Notifications that came due since the last call are moved first, so they are cleared too.
    MoveDue();
    SimJournal::Record("notifications.cancel_displayed", Json{{"shown", _shown.size()}});
    if (_shown.empty()) return;
    _shown.clear();
    Changed();
}

bool SimLocalNotificationsService::HasPermission() {
    // An unanswered permission counts as not granted.
    const bool granted = _permission.value_or(false);
    SimJournal::Record("notifications.has_permission", Json{{"answer", granted}});
    return granted;
}

// The scripted outcome decides the course: Throw raises at once without calling done, Never leaves
// done uncalled, and the others answer after the latency. The answer is the permission held at
// that later moment, not at the call.
void SimLocalNotificationsService::RequestPermission(PermissionCallback done) {
    const SimOutcome outcome = _script.request;
    SimJournal::Record("notifications.request_permission", Json{{"granted", _permission.value_or(false)},
                                                                {"outcome", SimOutcome::Name(outcome.kind)},
                                                                {"latency", outcome.latencySeconds}});
    if (outcome.kind == SimOutcome::Kind::Throw) {
        throw std::runtime_error(outcome.error.empty() ? "permission request failed" : outcome.error);
    }
    if (outcome.kind == SimOutcome::Kind::Never) return;
    SimTiming::After(outcome.latencySeconds, [weak = weak_from_this(), outcome, done = std::move(done)] {
        auto self = weak.lock();
        // When the service is destroyed before the answer is due, done is not called.
        if (!self) return;
        // A failed request shows nothing: the permission stays as it was.
        if (outcome.kind == SimOutcome::Kind::Succeed && !self->_permission.value_or(false)) {
            // A granted permission is never taken back here, but an earlier refusal is asked again
            // and becomes grantOnRequest. With grantOnRequest false, the refusal itself is stored,
            // replacing an unanswered state.
            self->_permission = self->_script.grantOnRequest;
            self->Changed();
        }
        const bool granted = self->_permission.value_or(false);
        SimJournal::Record("notifications.request_permission_answered", Json{{"granted", granted}});
        if (done) done(granted);
    });
}

// Returns a copy, and may itself journal and queue a write through MoveDue, which is why it is not
// const.
std::vector<SimLocalNotificationsService::Posted> SimLocalNotificationsService::Pending() {
    MoveDue();
    return _pending;
}

std::vector<SimLocalNotificationsService::Posted> SimLocalNotificationsService::Shown() {
    MoveDue();
    return _shown;
}

}  // namespace services

/*
 * Simulates sign-in, saved games and achievements, with saved games kept as files in a folder
 * below the persistent data path. An asynchronous call takes a Step, journals it, and then throws,
 * stays unanswered or schedules a callback that does the work, journals the result and calls done.
 * A saved game must be opened before it is read or committed: OpenNow adds its name to _open and
 * the commit's answer removes it. Saved-game and achievement calls check the sign-in when the
 * answer runs, not when the call is made.
 */
#include "services/SimGamesService.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/JsonText.h"
#include "services/ServicesConfig.h"
#include "services/SimJournal.h"
#include "services/SimTiming.h"

namespace services {
namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

void Warn(const std::string& what) {
    engine::Log::Warning("[Services] gamesService." + what);
}

// A step pairs an outcome with the status reported when that outcome is a failure. The section
// must be a JSON object, since value() throws on other types; Script::FromJson checks this first.
// A missing member leaves the fallback's failure status in place.
SimGamesService::Step StepFromJson(const Json& section, const char* member,
                                   const SimGamesService::Step& fallback) {
    SimGamesService::Step step = fallback;
    const Json json = section.value(member, Json());
    step.outcome = SimOutcome::FromJson(json, fallback.outcome, std::string("gamesService.") + member);
    if (json.is_object()) {
        if (auto it = json.find("status"); it != json.end()) {
            auto status = it->is_string() ? ParseGamesServiceStatus(it->get<std::string>()) : std::nullopt;
            // Success is refused as a failure status, because a step scripted to fail would then
            // report that it worked. A refused or unknown status keeps the fallback's.
            if (status && *status != GamesServiceStatus::Success) {
                step.failure = *status;
            } else {
                Warn(std::string(member) + ".status: unknown failure status " + it->dump());
            }
        }
    }
    return step;
}

// A folder from the configuration stays inside the data folder: relative, no "..", no root.
bool IsContainedRelative(const std::string& text) {
    if (text.empty()) return false;
    const fs::path path(text);
    // Three checks are needed on Windows, where "C:saves" has a root name and "\saves" a root
    // directory although neither is absolute.
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
    // Whole path parts are compared, so "a..b" passes while "a/../b" is refused.
    for (const auto& part : path) {
        if (part == "..") return false;
    }
    return true;
}

Json Fields(const std::string& name) {
    return Json{{"name", name}};
}

void AddOutcome(Json& fields, const SimOutcome& outcome) {
    fields["outcome"] = SimOutcome::Name(outcome.kind);
    fields["latency"] = outcome.latencySeconds;
}

}  // namespace

// Each member is read on its own: a bad one warns and the rest still apply. A section that is not
// an object gives the defaults.
SimGamesService::Script SimGamesService::Script::FromJson(const Json& section) {
    Script script;
    if (!section.is_object()) return script;
    if (auto it = section.find("signedIn"); it != section.end()) {
        if (it->is_boolean()) {
            script.signedIn = it->get<bool>();
        } else {
            Warn("signedIn: expected true or false");
        }
    }
    if (auto it = section.find("folder"); it != section.end()) {
        if (it->is_string() && IsContainedRelative(it->get<std::string>())) {
            script.folder = it->get<std::string>();
        } else {
            // Kept as given: every saved-game call then fails, which is what a broken folder should do.
            script.folder = it->is_string() ? it->get<std::string>() : std::string();
            Warn("folder: expected a relative folder inside the data folder");
        }
    }
    script.signIn = StepFromJson(section, "signIn", script.signIn);
    script.open = StepFromJson(section, "open", script.open);
    script.read = StepFromJson(section, "read", script.read);
    script.commit = StepFromJson(section, "commit", script.commit);
    script.report = StepFromJson(section, "report", script.report);
    return script;
}

// A scripted sign-in wins, and the account file is read only when the script says signed out. The
// file can therefore turn the flag on but never off, and a missing or unreadable one leaves the
// player signed out. The flag is initialized from _script, which must be declared before it.
SimGamesService::SimGamesService(Script script) : _script(std::move(script)), _signedIn(_script.signedIn) {
    if (auto file = AccountFile(); file && !_signedIn) {
        if (auto text = engine::AtomicFile::ReadAll(*file)) {
            const Json account = engine::JsonText::TryParse(*text);
            // The object check comes first because value() throws on other JSON types.
            _signedIn = account.is_object() && account.value("signedIn", false) == true;
        }
    }
}

std::optional<fs::path> SimGamesService::AccountFile() const {
    auto folder = Folder();
    if (!folder) return std::nullopt;
    return *folder / "account.json";
}

// Signing in writes the account file and signing out removes it, so that the next constructor can
// restore the state. Without a usable folder nothing is remembered.
void SimGamesService::RememberSignIn(bool signedIn) const {
    auto file = AccountFile();
    if (!file) return;
    std::error_code ec;
    // The error code is not examined: if the folder could not be made, the write below fails and
    // gives the warning.
    fs::create_directories(file->parent_path(), ec);
    std::string error;
    if (signedIn ? !engine::AtomicFile::Write(*file, R"({"signedIn":true})", &error)
                 : !engine::AtomicFile::Remove(*file, &error)) {
        // Only a warning: _signedIn is not touched, so this run goes on with its state while the
        // disk may still hold the earlier one.
        Warn("could not remember the sign-in: " + error);
    }
}

std::shared_ptr<SimGamesService> SimGamesService::Create() {
    return Create(Script{});
}

std::shared_ptr<SimGamesService> SimGamesService::Create(Script script) {
    return std::shared_ptr<SimGamesService>(new SimGamesService(std::move(script)));
}

std::shared_ptr<SimGamesService> SimGamesService::FromConfig() {
    return Create(Script::FromJson(ServicesConfig::Section("gamesService")));
}

// Names become file names directly, so only ASCII letters, digits, '-', '_' and '.' pass, up to
// 100 bytes and without a leading dot. "slot-1.a" is accepted, while "a/b", ".hidden" and an empty
// name are refused. Comparing ranges directly keeps the result independent of the locale.
bool SimGamesService::IsPlainName(const std::string& name) {
    if (name.empty() || name.size() > 100 || name.front() == '.') return false;
    for (unsigned char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '-' || c == '_' || c == '.';
        if (!ok) return false;
    }
    return true;
}

// Checks the configured folder at each use, so a refused one yields nothing here and callers must
// test the result before touching the disk.
std::optional<fs::path> SimGamesService::Folder() const {
    if (!IsContainedRelative(_script.folder)) return std::nullopt;
    return fs::path(engine::Application::persistentDataPath()) / _script.folder;
}

// Queued steps are used once each, in order; after that the script's own step answers every call.
SimGamesService::Step SimGamesService::Next(std::deque<Step>& queue, const Step& fallback) {
    if (queue.empty()) return fallback;
    Step step = queue.front();
    queue.pop_front();
    return step;
}

// Returns nothing only when the file cannot be read. A file that does not parse still gives
// metadata with the name and default values, so OpenNow treats the game as existing and does not
// replace it with an empty one.
std::optional<SavedGameMetadata> SimGamesService::ReadMetadata(const fs::path& file,
                                                               const std::string& name) const {
    auto text = engine::AtomicFile::ReadAll(file);
    if (!text) return std::nullopt;
    SavedGameMetadata metadata;
    metadata.name = name;
    const Json json = engine::JsonText::TryParse(*text);
    if (!json.is_object()) {
        Warn("metadata of " + name + " does not parse; its played time reads as 0");
        return metadata;
    }
    if (auto it = json.find("description"); it != json.end() && it->is_string()) {
        metadata.description = it->get<std::string>();
    }
    if (auto it = json.find("playedTime"); it != json.end() && it->is_number()) {
        const double seconds = it->get<double>();
        // A negative or non-finite time is ignored and the default stays; it would otherwise
        // distort the longest-playtime comparison in OpenNow.
        if (std::isfinite(seconds) && seconds >= 0.0) metadata.totalTimePlayedSeconds = seconds;
    }
    if (auto it = json.find("lastModified"); it != json.end() && it->is_number_integer()) {
        metadata.lastModifiedTicks = it->get<int64_t>();
    }
    return metadata;
}

// Stores one copy as two files, the bytes in stem.bin and the metadata in stem.json. The stem is
// used as given, so callers check the name beforehand.
bool SimGamesService::WriteCopy(const fs::path& folder, const std::string& stem, const std::string& bytes,
                                const SavedGameMetadata& metadata) const {
    std::error_code ec;
    fs::create_directories(folder, ec);
    const Json meta{{"description", metadata.description},
                    {"playedTime", metadata.totalTimePlayedSeconds},
                    {"lastModified", metadata.lastModifiedTicks}};
    std::string error;
    // The bytes are written first. OpenNow judges whether a game exists by its .json, so a new
    // game whose metadata write fails does not appear to exist.
    if (!engine::AtomicFile::Write(folder / (stem + ".bin"), bytes, &error) ||
        !engine::AtomicFile::Write(folder / (stem + ".json"), meta.dump(2), &error)) {
        Warn("could not write " + stem + ": " + error);
        return false;
    }
    return true;
}

// Places a saved game on disk directly, with no need for a sign-in or an open call. It returns
// false for a refused folder or name, and an empty description is replaced by the name.
bool SimGamesService::PutSavedGame(const std::string& name, const std::string& bytes,
                                   double playedTimeSeconds, const std::string& description,
                                   bool asConflict) {
    auto folder = Folder();
    if (!folder || !IsPlainName(name)) return false;
    SavedGameMetadata metadata{name, description.empty() ? name : description, playedTimeSeconds,
                               engine::Clock::UtcNowTicks(), false};
    // As a conflict, "slot" is stored in slot.conflict.bin and slot.conflict.json, which the next
    // OpenNow for "slot" finds and settles.
    return WriteCopy(*folder, asConflict ? name + ".conflict" : name, bytes, metadata);
}

// Looks only at the disk; ReadBinaryData checks the sign-in and the open state before it calls
// this.
std::optional<std::string> SimGamesService::StoredBytes(const std::string& name) const {
    auto folder = Folder();
    if (!folder || !IsPlainName(name)) return std::nullopt;
    return engine::AtomicFile::ReadAll(*folder / (name + ".bin"));
}

std::optional<SavedGameMetadata> SimGamesService::StoredMetadata(const std::string& name) const {
    auto folder = Folder();
    if (!folder || !IsPlainName(name)) return std::nullopt;
    return ReadMetadata(*folder / (name + ".json"), name);
}

// Comes before Activate, whose journal entry tells whether a configuration had been given.
void SimGamesService::Configure(const GamesServiceConfiguration& configuration) {
    SimJournal::Record("gamesService.configure", Json{{"savedGames", configuration.enableSavedGames}});
    _configuration = configuration;
}

void SimGamesService::SetDebugLogging(bool enabled) {
    SimJournal::Record("gamesService.debug_logging", Json{{"enabled", enabled}});
    _debugLogging = enabled;
}

// Must run before Authenticate, which copies this flag at the call and answers InternalError if it
// is not set.
void SimGamesService::Activate() {
    SimJournal::Record("gamesService.activate", Json{{"configured", _configuration.has_value()}});
    _activated = true;
}

void SimGamesService::SetPopupGravity(GamesServicePopupGravity gravity) {
    SimJournal::Record("gamesService.popup_gravity", Json{{"gravity", ToString(gravity)}});
    _popupGravity = gravity;
}

void SimGamesService::SignOut() {
    // Journaled before the flag is cleared, so the entry shows whether anyone was signed in.
    SimJournal::Record("gamesService.sign_out", Json{{"signedIn", _signedIn}});
    // Names in _open are kept, but reads and commits answered from now on report
    // AuthenticationError until the next sign-in.
    _signedIn = false;
    RememberSignIn(false);
}

// Sign-in has no queue, so the scripted step answers every attempt.
void SimGamesService::Authenticate(SignInCallback done) {
    const Step step = _script.signIn;
    Json fields{{"signedIn", _signedIn}};
    AddOutcome(fields, step.outcome);
    SimJournal::Record("gamesService.sign_in", fields);
    if (step.outcome.kind == SimOutcome::Kind::Throw) throw std::runtime_error("sign-in failed");
    if (step.outcome.kind == SimOutcome::Kind::Never) return;
    auto self = shared_from_this();
    // The activation flag is copied at the call, so an Activate between the call and its answer
    // does not help this attempt.
    SimTiming::After(
        step.outcome.latencySeconds, [self, step, activated = _activated, done = std::move(done)] {
            GamesServiceStatus status =
                step.outcome.kind == SimOutcome::Kind::Succeed ? GamesServiceStatus::Success : step.failure;
            // Overrides the scripted status, a scripted failure included.
            if (!activated) {
                Warn("sign_in: the service was not activated");
                status = GamesServiceStatus::InternalError;
            }
            // Only success changes the state: a failed attempt while signed in leaves the player
            // signed in.
            if (status == GamesServiceStatus::Success) {
                self->_signedIn = true;
                self->RememberSignIn(true);
            }
            SimJournal::Record("gamesService.sign_in_answered", Json{{"status", ToString(status)}});
            if (done) done(status);
        });
}

// Does the real work of opening: checks the sign-in and the name, settles a waiting conflict copy,
// creates the game if there is none, and marks it open. The two output arguments are reset first,
// so they hold defined values on an early return as well.
GamesServiceStatus SimGamesService::OpenNow(const std::string& name, SavedGameConflictResolution resolution,
                                            SavedGameMetadata& metadata, std::string& conflict) {
    conflict = "none";
    metadata = SavedGameMetadata{};
    metadata.name = name;
    if (!_signedIn) return GamesServiceStatus::AuthenticationError;
    auto folder = Folder();
    if (!folder || !IsPlainName(name)) return GamesServiceStatus::BadInputError;

    auto current = ReadMetadata(*folder / (name + ".json"), name);
    auto other = ReadMetadata(*folder / (name + ".conflict.json"), name);
    if (other) {
        // Without a current copy the conflict copy wins outright. Otherwise it must be strictly
        // greater, so a tie keeps the current one: by playtime, 120 against 120 keeps it and 121
        // against 120 replaces it. Every resolution other than UseLongestPlaytime compares the
        // modification time.
        const bool takeOther =
            !current || (resolution == SavedGameConflictResolution::UseLongestPlaytime
                             ? other->totalTimePlayedSeconds > current->totalTimePlayedSeconds
                             : other->lastModifiedTicks > current->lastModifiedTicks);
        std::string error;
        if (takeOther) {
            // The winner takes over the plain file names, which are the ones that reads and
            // commits use. If a move fails, the game is not marked open.
            if (!engine::AtomicFile::Move(*folder / (name + ".conflict.bin"), *folder / (name + ".bin"),
                                          &error) ||
                !engine::AtomicFile::Move(*folder / (name + ".conflict.json"), *folder / (name + ".json"),
                                          &error)) {
                Warn("could not settle the conflict of " + name + ": " + error);
                return GamesServiceStatus::InternalError;
            }
            current = other;
            conflict = "took_other";
        } else {
            // The results of the removals are not checked. A conflict metadata file that stays
            // behind is compared again at the next open.
            engine::AtomicFile::Remove(*folder / (name + ".conflict.bin"));
            engine::AtomicFile::Remove(*folder / (name + ".conflict.json"));
            conflict = "kept_current";
        }
    }
    if (current) {
        metadata = *current;
    } else {
        // A new saved game: nothing in it yet.
        metadata.description = name;
        // Writes an empty .bin as well as the metadata, so that a read right after the first open
        // succeeds with 0 bytes instead of reporting InternalError.
        if (!WriteCopy(*folder, name, {}, metadata)) return GamesServiceStatus::InternalError;
    }
    metadata.isOpen = true;
    // Reads and commits look the name up here and ignore the isOpen field of the metadata passed
    // to them.
    _open.insert(name);
    return GamesServiceStatus::Success;
}

// The source is only journaled. The disk and the sign-in are looked at in the callback, so changes
// made during the latency count.
void SimGamesService::OpenWithAutomaticConflictResolution(const std::string& name, SavedGameDataSource source,
                                                          SavedGameConflictResolution resolution,
                                                          OpenCallback done) {
    const Step step = Next(_openQueue, _script.open);
    Json fields = Fields(name);
    fields["source"] = ToString(source);
    fields["resolution"] = ToString(resolution);
    AddOutcome(fields, step.outcome);
    SimJournal::Record("gamesService.open", fields);
    if (step.outcome.kind == SimOutcome::Kind::Throw) throw std::runtime_error("open failed");
    if (step.outcome.kind == SimOutcome::Kind::Never) return;
    auto self = shared_from_this();
    SimTiming::After(step.outcome.latencySeconds, [self, step, name, resolution, done = std::move(done)] {
        SavedGameMetadata metadata;
        metadata.name = name;
        std::string conflict = "none";
        // A scripted failure skips OpenNow: a waiting conflict stays unsettled, nothing is marked
        // open, and the callback gets metadata with just the name.
        const GamesServiceStatus status = step.outcome.kind == SimOutcome::Kind::Succeed
                                              ? self->OpenNow(name, resolution, metadata, conflict)
                                              : step.failure;
        Json answered = Fields(name);
        answered["status"] = ToString(status);
        if (status == GamesServiceStatus::Success) {
            answered["playedTime"] = metadata.totalTimePlayedSeconds;
            answered["conflict"] = conflict;
        }
        SimJournal::Record("gamesService.open_answered", answered);
        if (done) done(status, metadata);
    });
}

void SimGamesService::ReadBinaryData(const SavedGameMetadata& game, ReadCallback done) {
    const Step step = Next(_readQueue, _script.read);
    Json fields = Fields(game.name);
    AddOutcome(fields, step.outcome);
    SimJournal::Record("gamesService.read", fields);
    if (step.outcome.kind == SimOutcome::Kind::Throw) throw std::runtime_error("read failed");
    if (step.outcome.kind == SimOutcome::Kind::Never) return;
    auto self = shared_from_this();
    // The name is copied, because the caller's metadata may be gone when the answer runs.
    SimTiming::After(step.outcome.latencySeconds, [self, step, name = game.name, done = std::move(done)] {
        // Starts as the scripted failure; every branch of a successful outcome below replaces it.
        GamesServiceStatus status = step.failure;
        std::string bytes;
        if (step.outcome.kind == SimOutcome::Kind::Succeed) {
            if (!self->_signedIn) {
                status = GamesServiceStatus::AuthenticationError;
            } else if (!self->_open.contains(name)) {
                status = GamesServiceStatus::BadInputError;
            } else if (auto stored = self->StoredBytes(name)) {
                status = GamesServiceStatus::Success;
                bytes = std::move(*stored);
            } else {
                // The game is open but its bytes cannot be read from disk.
                status = GamesServiceStatus::InternalError;
            }
        }
        SimJournal::Record("gamesService.read_answered",
                           Json{{"name", name}, {"status", ToString(status)}, {"bytes", bytes.size()}});
        // On any failure the bytes are empty, so callers must go by the status: an empty result
        // with Success is a new saved game.
        if (done) done(status, bytes);
    });
}

void SimGamesService::CommitUpdate(const SavedGameMetadata& game, const SavedGameUpdate& update,
                                   std::string bytes, CommitCallback done) {
    const Step step = Next(_commitQueue, _script.commit);
    Json fields = Fields(game.name);
    if (update.playedTimeSeconds) fields["playedTime"] = *update.playedTimeSeconds;
    if (update.description) fields["description"] = *update.description;
    // The size is taken here because the bytes are moved into the callback further down.
    fields["bytes"] = bytes.size();
    AddOutcome(fields, step.outcome);
    SimJournal::Record("gamesService.commit", fields);
    if (step.outcome.kind == SimOutcome::Kind::Throw) throw std::runtime_error("commit failed");
    // Neither a throw nor a missing answer reaches the code that closes the game, so it stays open
    // and can be committed again.
    if (step.outcome.kind == SimOutcome::Kind::Never) return;
    auto self = shared_from_this();
    SimTiming::After(step.outcome.latencySeconds,
                     [self, step, game, update, bytes = std::move(bytes), done = std::move(done)] {
                         // Begins as the caller's copy, which is what a failed check hands back.
                         SavedGameMetadata metadata = game;
                         GamesServiceStatus status = step.failure;
                         if (step.outcome.kind == SimOutcome::Kind::Succeed) {
                             auto folder = self->Folder();
                             if (!self->_signedIn) {
                                 status = GamesServiceStatus::AuthenticationError;
                             } else if (!folder || !self->_open.contains(game.name)) {
                                 status = GamesServiceStatus::BadInputError;
                             } else {
                                 // Starts from the metadata on disk, so what the update leaves out
                                 // is preserved: with 300 seconds stored, an update that has only
                                 // a description keeps the 300.
                                 if (auto stored = self->StoredMetadata(game.name)) metadata = *stored;
                                 // A non-finite time is passed over and the commit goes on with
                                 // the time it already has.
                                 if (update.playedTimeSeconds && std::isfinite(*update.playedTimeSeconds)) {
                                     metadata.totalTimePlayedSeconds = *update.playedTimeSeconds;
                                 }
                                 if (update.description) metadata.description = *update.description;
                                 // Stamped when the answer runs, not at the call; OpenNow uses
                                 // this value to settle conflicts by modification time.
                                 metadata.lastModifiedTicks = engine::Clock::UtcNowTicks();
                                 status = self->WriteCopy(*folder, game.name, bytes, metadata)
                                              ? GamesServiceStatus::Success
                                              : GamesServiceStatus::InternalError;
                             }
                         }
                         // A commit closes the saved game whatever its outcome.
                         self->_open.erase(game.name);
                         // The metadata may come from the caller's open game, so the flag is
                         // cleared before it is handed back.
                         metadata.isOpen = false;
                         Json answered{{"name", game.name}, {"status", ToString(status)}};
                         if (status == GamesServiceStatus::Success)
                             answered["playedTime"] = metadata.totalTimePlayedSeconds;
                         SimJournal::Record("gamesService.commit_answered", answered);
                         if (done) done(status, metadata);
                     });
}

// Uses find, so asking about an unknown achievement gives 0 without adding an entry for it.
double SimGamesService::AchievementProgress(const std::string& achievementId) const {
    auto it = _achievements.find(achievementId);
    return it == _achievements.end() ? 0.0 : it->second;
}

void SimGamesService::ReportProgress(const std::string& achievementId, double progress, ReportCallback done) {
    const Step step = Next(_reportQueue, _script.report);
    // JSON has no NaN or infinity, so such a value is journaled as 0. The callback still gets the
    // original and answers BadInputError.
    Json fields{{"achievement", achievementId}, {"progress", std::isfinite(progress) ? progress : 0.0}};
    AddOutcome(fields, step.outcome);
    SimJournal::Record("gamesService.report_progress", fields);
    if (step.outcome.kind == SimOutcome::Kind::Throw) throw std::runtime_error("report failed");
    if (step.outcome.kind == SimOutcome::Kind::Never) return;
    auto self = shared_from_this();
    SimTiming::After(
        step.outcome.latencySeconds, [self, step, achievementId, progress, done = std::move(done)] {
            GamesServiceStatus status = step.failure;
            if (step.outcome.kind == SimOutcome::Kind::Succeed) {
                if (!self->_signedIn) {
                    status = GamesServiceStatus::AuthenticationError;
                } else if (achievementId.empty() || !std::isfinite(progress)) {
                    status = GamesServiceStatus::BadInputError;
                } else {
                    // Progress never goes back; the service keeps the best report.
                    double& kept = self->_achievements[achievementId];
                    // Limits the report to 0 to 100 before comparing. Reports of 40, 25 and 130
                    // leave 40, 40 and 100; a first report of -5 leaves 0, since a new entry
                    // starts at 0.
                    kept = std::max(kept, std::clamp(progress, 0.0, 100.0));
                    status = GamesServiceStatus::Success;
                }
            }
            SimJournal::Record("gamesService.report_progress_answered",
                               Json{{"achievement", achievementId}, {"status", ToString(status)}});
            if (done) done(status);
        });
}

}  // namespace services

/*
 * Answers requests from a JSON script instead of the network. The constructor turns usable entries
 * into Answers, and Send picks the first match or passes an unmatched request to the fallback, if
 * there is one. Ordinary answers are copied and delivered through the main-thread queue, where
 * Respond builds the response and writes downloads to disk. "never" answers park the callback in
 * Waiting under an id, until the token, the request's time-out or the destructor ends the wait
 * through Finish. Finish removes the entry before it posts the reply, so done runs once.
 */
#include "engine/net/ScriptedTransport.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

#include "engine/async/CancellationTokenSource.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/storage/AtomicFile.h"

namespace engine {
namespace {

bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The script comes from a file on disk: its body files must stay inside the script's folder.
std::optional<std::filesystem::path> ContainedPath(const std::filesystem::path& baseDir,
                                                   const std::string& name) {
    const std::filesystem::path relative(name);
    // The tests overlap but differ on Windows: "C:x" has a root name and "\x" a root directory,
    // yet neither is absolute. An empty name is refused too, which is also what a "body_file" that
    // is not a string turns into.
    if (name.empty() || relative.is_absolute() || relative.has_root_name() || relative.has_root_directory()) {
        return std::nullopt;
    }
    for (const auto& part : relative) {
        // Refuses ".." in any position, so "a/../b" fails even though it would end up inside the
        // folder.
        if (part == "..") return std::nullopt;
    }
    return baseDir / relative;
}

std::optional<HttpBytes> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    HttpBytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

// Returns nullopt for an entry that cannot be used, which the constructor then skips. A bad
// "body_file" or "error" keeps the entry but makes it answer with a failure, so the request it
// matches does not slip through to a later answer or the fallback.
std::optional<ScriptedTransport::Answer> ParseAnswer(const nlohmann::ordered_json& entry, size_t index,
                                                     const std::filesystem::path& baseDir) {
    // The index is the zero-based place in the script's array, with ignored entries counted.
    const std::string where = "ScriptedTransport: answer " + std::to_string(index) + ": ";
    if (!entry.is_object()) {
        Log::Warning(where + "not an object, ignored");
        return std::nullopt;
    }
    ScriptedTransport::Answer answer;
    // With both keys present "url" wins, and the match is exact.
    if (auto url = entry.find("url"); url != entry.end() && url->is_string()) {
        answer.url = url->get<std::string>();
    } else if (auto prefix = entry.find("prefix"); prefix != entry.end() && prefix->is_string()) {
        answer.url = prefix->get<std::string>();
        answer.prefix = true;
    } else {
        Log::Warning(where + "needs a \"url\" or a \"prefix\", ignored");
        return std::nullopt;
    }
    if (auto method = entry.find("method"); method != entry.end()) {
        if (!method->is_string()) {
            Log::Warning(where + "\"method\" is not a string, ignored");
            return std::nullopt;
        }
        answer.method = method->get<std::string>();
    }
    if (auto status = entry.find("status"); status != entry.end()) {
        // The range is checked in 64 bits before narrowing to int; otherwise 4294967496 could wrap
        // round to 200.
        if (!status->is_number_integer() || status->get<int64_t>() < 100 || status->get<int64_t>() > 999) {
            Log::Warning(where + "\"status\" is not a status code, ignored");
            return std::nullopt;
        }
        answer.status = status->get<int>();
    }
    if (auto headers = entry.find("headers"); headers != entry.end()) {
        if (!headers->is_object()) {
            Log::Warning(where + "\"headers\" is not an object, ignored");
            return std::nullopt;
        }
        for (const auto& [name, value] : headers->items()) {
            if (value.is_string()) {
                answer.headers.emplace_back(name, value.get<std::string>());
            } else {
                // A value that is not a string goes in as its JSON text, so the number 120 becomes
                // "120".
                answer.headers.emplace_back(name, value.dump());
            }
        }
    }
    if (auto body = entry.find("body"); body != entry.end() && body->is_string()) {
        answer.body = body->get<std::string>();
    }
    if (auto file = entry.find("body_file"); file != entry.end()) {
        const std::string name = file->is_string() ? file->get<std::string>() : std::string();
        auto path = ContainedPath(baseDir, name);
        auto bytes = path ? ReadFile(*path) : std::nullopt;
        if (!path) {
            Log::Warning(where + "\"body_file\" must be a relative path inside the script's folder");
            answer.error = HttpResult::ConnectionError;
            answer.errorText = "body_file refused";
        } else if (!bytes) {
            Log::Warning(where + "cannot read \"body_file\" " + path->string());
            answer.error = HttpResult::ConnectionError;
            answer.errorText = "body_file unreadable";
        } else {
            // A file that could be read replaces an inline "body".
            answer.body = std::move(*bytes);
        }
    }
    // Read after "body_file", so an explicit "error" overrides the failure set there.
    if (auto error = entry.find("error"); error != entry.end()) {
        const std::string kind = error->is_string() ? error->get<std::string>() : std::string();
        if (kind == "timeout") {
            answer.error = HttpResult::Timeout;
            answer.errorText = "scripted time-out";
        } else {
            if (kind != "connection") Log::Warning(where + "unknown \"error\", taken as \"connection\"");
            answer.error = HttpResult::ConnectionError;
            answer.errorText = "scripted connection error";
        }
    }
    if (auto never = entry.find("never"); never != entry.end() && never->is_boolean()) {
        answer.never = never->get<bool>();
    }
    return answer;
}

HttpResponse Respond(const ScriptedTransport::Answer* answer, const HttpRequest& request) {
    // Checked at delivery, not in Send, so a token cancelled while the answer was queued still
    // wins, even over a missing answer.
    if (request.token.IsCancellationRequested())
        return HttpResponse::Failure(HttpResult::Cancelled, "cancelled");
    if (!answer)
        return HttpResponse::Failure(HttpResult::ConnectionError, "no scripted answer for " + request.url);
    if (answer->error) return HttpResponse::Failure(*answer->error, answer->errorText);

    HttpResponse response;
    response.status = answer->status;
    response.result = ClassifyStatus(answer->status);
    response.headers = answer->headers;
    // HEAD gets the status and headers but no body, and writes no file even with a downloadPath.
    if (request.method == HttpMethod::Head) return response;
    // The integer division keeps 200 to 299. A 304 is a Success but gives 3, so it falls through,
    // leaves the file alone and returns its body in memory, as a 404 does.
    if (request.downloadPath && response.result == HttpResult::Success && answer->status / 100 == 2) {
        std::string error;
        if (!AtomicFile::Write(*request.downloadPath, answer->body, &error)) {
            // A failed write drops the scripted status and headers, as any failed exchange does.
            return HttpResponse::Failure(HttpResult::ConnectionError,
                                         "cannot write " + request.downloadPath->string() + ": " + error);
        }
        return response;
    }
    response.body = answer->body;
    return response;
}

}  // namespace

// Requests held by "never" answers, shared with their tokens' callbacks.
struct ScriptedTransport::Waiting {
    struct Entry {
        HttpCallback done;
        CancellationTokenRegistration registration;
        // The request's own time-out, on the clock the frames move.
        std::shared_ptr<CancellationTokenSource> timer;
        CancellationTokenRegistration timerRegistration;
    };
    std::mutex mutex;
    // Ids are not reused, so a late callback for a finished request cannot end another one.
    uint64_t nextId = 1;
    std::map<uint64_t, Entry> entries;

    // Whoever comes first, the token, the timer or the destructor, takes the entry out under the
    // lock; a later call finds nothing and returns. The posted task owns the entry through its
    // shared pointer, so it needs neither this object nor the transport to deliver the reply.
    void Finish(uint64_t id, HttpResult result, std::string text) {
        std::unique_lock lock(mutex);
        auto it = entries.find(id);
        if (it == entries.end()) return;
        auto entry = std::make_shared<Entry>(std::move(it->second));
        entries.erase(it);
        lock.unlock();
        // The registrations are released on the main thread, never inside their own callbacks.
        MainThread::Post([entry, result, text = std::move(text)] {
            // Taken out before the rest of the entry is torn down, and called last, when the
            // registrations and the timer are already gone.
            auto done = std::move(entry->done);
            entry->registration = {};
            entry->timerRegistration = {};
            entry->timer.reset();
            done(HttpResponse::Failure(result, text));
        });
    }
    void Cancel(uint64_t id) { Finish(id, HttpResult::Cancelled, "cancelled"); }
};

ScriptedTransport::ScriptedTransport(const nlohmann::ordered_json& config, std::filesystem::path baseDir,
                                     std::shared_ptr<HttpTransport> fallback)
    : waiting_(std::make_shared<Waiting>()), fallback_(std::move(fallback)) {
    auto answers = config.is_object() ? config.find("answers") : config.end();
    // Without "answers" the list stays empty, and each request goes to the fallback or fails as
    // unmatched.
    if (answers == config.end()) return;
    if (!answers->is_array()) {
        Log::Warning("ScriptedTransport: \"answers\" is not an array: every request fails");
        return;
    }
    for (size_t i = 0; i < answers->size(); ++i) {
        if (auto answer = ParseAnswer((*answers)[i], i, baseDir)) answers_.push_back(std::move(*answer));
    }
}

// Ends the held requests as cancelled. The replies are only posted here, so the callbacks run
// after the transport is gone.
ScriptedTransport::~ScriptedTransport() {
    std::vector<uint64_t> ids;
    {
        std::lock_guard lock(waiting_->mutex);
        // The ids are copied first because Cancel takes the same mutex and erases from this map.
        for (const auto& [id, entry] : waiting_->entries)
            ids.push_back(id);
    }
    for (uint64_t id : ids)
        waiting_->Cancel(id);
}

size_t ScriptedTransport::WaitingCount() const {
    std::lock_guard lock(waiting_->mutex);
    // An entry leaves the count as soon as Finish takes it, before its callback has run.
    return waiting_->entries.size();
}

const ScriptedTransport::Answer* ScriptedTransport::Match(const HttpRequest& request) const {
    for (const auto& answer : answers_) {
        const bool urlMatches =
            answer.prefix ? request.url.rfind(answer.url, 0) == 0 : request.url == answer.url;
        if (!urlMatches) continue;
        if (answer.method && !SameText(*answer.method, ToString(request.method))) continue;
        return &answer;
    }
    return nullptr;
}

void ScriptedTransport::Send(HttpRequest request, HttpCallback done) {
    const Answer* answer = Match(request);
    // Only unmatched requests go on; a scripted error is an answer and stays here.
    if (!answer && fallback_) {
        fallback_->Send(std::move(request), std::move(done));
        return;
    }
    // A request that is already cancelled is not held: it takes the ordinary path below, where
    // Respond answers Cancelled.
    if (answer && answer->never && !request.token.IsCancellationRequested()) {
        uint64_t id = 0;
        {
            std::lock_guard lock(waiting_->mutex);
            id = waiting_->nextId++;
            // The entry has to be in the map before anything is registered, since a callback that
            // runs at once looks it up by id.
            waiting_->entries.emplace(id, Waiting::Entry{std::move(done), {}, {}, {}});
        }
        // The token may outlive the transport; with a weak reference, a cancellation after that
        // finds nothing to do.
        const std::weak_ptr<Waiting> weak = waiting_;
        // Outside the lock: a token cancelled meanwhile runs the callback at once.
        auto registration = request.token.Register([weak, id] {
            if (auto waiting = weak.lock()) waiting->Cancel(id);
        });
        // A request with a time-out gives up at it, as the real transport does.
        std::shared_ptr<CancellationTokenSource> timer;
        CancellationTokenRegistration timerRegistration;
        if (request.timeoutSeconds > 0) {
            timer = std::make_shared<CancellationTokenSource>();
            timerRegistration = timer->Token().Register([weak, id] {
                if (auto waiting = weak.lock()) waiting->Finish(id, HttpResult::Timeout, "timed out");
            });
            timer->CancelAfter(request.timeoutSeconds);
        }
        std::lock_guard lock(waiting_->mutex);
        auto it = waiting_->entries.find(id);
        // The entry may have been finished since it was added. Then the registrations and the
        // timer stay in the locals, which are destroyed after the lock, declared later, has been
        // released.
        if (it != waiting_->entries.end()) {
            it->second.registration = std::move(registration);
            it->second.timer = std::move(timer);
            it->second.timerRegistration = std::move(timerRegistration);
        }
        return;
    }
    // The answer is copied now: the script may be gone by the time it is delivered.
    std::optional<Answer> chosen;
    if (answer) chosen = *answer;
    auto answerLater = [request = std::move(request), chosen = std::move(chosen),
                        done = std::move(done)]() mutable {
        // An empty chosen becomes a null answer, which Respond reports as "no scripted answer"
        // unless the request was cancelled.
        done(Respond(chosen ? &*chosen : nullptr, request));
    };
    // The reply passes through the queue twice: the first task only posts the second, and that one
    // calls done.
    MainThread::Post(
        [answerLater = std::move(answerLater)]() mutable { MainThread::Post(std::move(answerLater)); });
}

}  // namespace engine

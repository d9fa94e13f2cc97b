/*
 * Answers HTTP requests in-process, from documents given in the config and upload rows kept in
 * memory. Send routes a GET under the download base to Get, or to Hang for a path marked as
 * hanging, a PUT to the exact upload URL to Put, and the rest to a connection error. The answer is
 * worked out and journaled while Send runs, but the callback is posted to the main thread. mutex_
 * guards the documents, rows and hanging requests; the fault and upload settings are written only
 * in the constructor, so they are read without it. Hang needs the object to be owned by a
 * shared_ptr, which Create provides.
 */
#include "services/SimRankingServer.h"

#include <utility>
#include <vector>

#include "engine/async/CancellationTokenRegistration.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/storage/JsonText.h"
#include "engine/text/Hash.h"
#include "engine/text/StringUtil.h"
#include "services/ServicesConfig.h"
#include "services/SimJournal.h"

namespace services {
namespace {

using Json = nlohmann::ordered_json;

void Warn(const std::string& what) {
    engine::Log::Warning("[Services] rankingServer: " + what);
}

// A missing member gives the fallback silently; one of the wrong type gives it with a warning.
std::string Text(const Json& section, const char* name, const char* fallback) {
    auto it = section.find(name);
    if (it == section.end()) return fallback;
    if (it->is_string()) return it->get<std::string>();
    Warn(std::string("\"") + name + "\" is not a string, ignored");
    return fallback;
}

// The result is also what ETagOf hashes, so a document given as a string with different spacing
// gets a different tag from the same JSON given as a value.
std::string BodyOf(const Json& document) {
    if (document.is_string()) return document.get<std::string>();
    std::string body;
    engine::JsonText::AppendValue(body, document);
    return body;
}

engine::HttpResponse Answer(int status, engine::HttpHeaders headers = {}, std::string body = {}) {
    engine::HttpResponse response;
    response.status = status;
    response.result = engine::ClassifyStatus(status);
    response.headers = std::move(headers);
    response.body = std::move(body);
    return response;
}

// Missing and non-string members both read as empty, so Put treats a row with "public_id": 7 as a
// new player and overwrites the 7.
std::string Member(const Json& row, const char* name) {
    auto it = row.find(name);
    return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

// One unanswered request. It is shared because the closure that finally answers it must keep it
// alive after it has left hanging_.
struct SimRankingServer::Hanging {
    engine::HttpCallback done;
    engine::CancellationTokenRegistration registration;
};

std::shared_ptr<SimRankingServer> SimRankingServer::FromConfig() {
    return Create(ServicesConfig::Section("rankingServer"));
}

std::shared_ptr<SimRankingServer> SimRankingServer::Create(const Json& section) {
    return std::shared_ptr<SimRankingServer>(new SimRankingServer(section));
}

SimRankingServer::SimRankingServer(const Json& section) {
    // A section that is not an object counts as empty, so each setting keeps its default.
    const Json config = section.is_object() ? section : Json::object();
    downloadBase_ = Text(config, "downloadBase", kDefaultDownloadBase);
    uploadUrl_ = Text(config, "uploadUrl", kDefaultUploadUrl);
    if (auto folders = config.find("documents"); folders != config.end() && folders->is_object()) {
        for (const auto& [season, files] : folders->items()) {
            if (!files.is_object()) {
                Warn("documents of \"" + season + "\" are not an object, ignored");
                continue;
            }
            // The key is the part of the URL after the download base and its slash, for example
            // "2025-52/global.json". Send cuts the URL the same way, and fault paths use the same
            // form.
            for (const auto& [file, document] : files.items())
                documents_[season + "/" + file] = BodyOf(document);
        }
    }
    // Faults are kept apart from the documents and checked first, so a fault on an existing
    // document hides it.
    if (auto faults = config.find("faults"); faults != config.end() && faults->is_object()) {
        for (const auto& [path, fault] : faults->items()) {
            if (fault.is_string() && fault.get<std::string>() == "hang") {
                hangs_[path] = true;
            } else if (fault.is_number_integer() && fault.get<int64_t>() >= 400 &&
                       fault.get<int64_t>() <= 599) {
                faultStatus_[path] = fault.get<int>();
            } else {
                Warn("fault of \"" + path + "\" is neither \"hang\" nor an error status, ignored");
            }
        }
    }
    if (auto upload = config.find("upload"); upload != config.end() && upload->is_object()) {
        uploadAnswer_ = Text(*upload, "answer", "stored");
        if (uploadAnswer_ != "stored" && uploadAnswer_ != "empty" && uploadAnswer_ != "null") {
            Warn("upload answer \"" + uploadAnswer_ + "\" is unknown, taken as \"stored\"");
            uploadAnswer_ = "stored";
        }
        // Statuses from 200 to 399 let an upload be stored and are used for its answer; from 400
        // up, Put refuses it before reading the body.
        if (auto status = upload->find("status"); status != upload->end()) {
            if (status->is_number_integer() && status->get<int64_t>() >= 200 &&
                status->get<int64_t>() <= 599) {
                uploadStatus_ = status->get<int>();
            } else {
                Warn("upload status is not a status code, ignored");
            }
        }
    }
}

// Requests still hanging are answered as cancelled instead of being dropped. The map is emptied
// under the lock, and each closure owns its entry, so it can run after the server is gone.
SimRankingServer::~SimRankingServer() {
    std::map<uint64_t, std::shared_ptr<Hanging>> left;
    {
        std::lock_guard lock(mutex_);
        left.swap(hanging_);
    }
    for (auto& [id, hanging] : left) {
        engine::MainThread::Post([hanging] {
            auto done = std::move(hanging->done);
            hanging->registration = {};
            done(engine::HttpResponse::Failure(engine::HttpResult::Cancelled, "cancelled"));
        });
    }
}

// The quotes are part of the tag, so an "If-None-Match" value must carry them to match.
std::string SimRankingServer::ETagOf(std::string_view body) {
    return "\"" + engine::Hash::Md5Hex(body) + "\"";
}

// Affects later requests only: an answer already posted by Send holds its own copy of the old
// body.
void SimRankingServer::SetDocument(const std::string& path, std::string body) {
    std::lock_guard lock(mutex_);
    documents_[path] = std::move(body);
}

std::optional<Json> SimRankingServer::StoredRow(const std::string& publicId) const {
    std::lock_guard lock(mutex_);
    auto it = rows_.find(publicId);
    if (it == rows_.end()) return std::nullopt;
    return it->second;
}

size_t SimRankingServer::HangingCount() const {
    std::lock_guard lock(mutex_);
    return hanging_.size();
}

void SimRankingServer::Send(engine::HttpRequest request, engine::HttpCallback done) {
    std::optional<engine::HttpResponse> response;
    // The slash keeps a sibling folder out: with a base ending in "ranking", a URL going on with
    // "ranking2/a.json" does not match.
    const std::string folder = downloadBase_ + "/";
    if (request.method == engine::HttpMethod::Get && request.url.starts_with(folder)) {
        const std::string path = request.url.substr(folder.size());
        if (hangs_.count(path)) {
            SimJournal::Record("ranking.get", Json{{"path", path}, {"status", "hang"}});
            Hang(std::move(request), std::move(done));
            return;
        }
        response = Get(path, request);
    } else if (request.method == engine::HttpMethod::Put && request.url == uploadUrl_) {
        response = Put(request);
    } else {
        response = engine::HttpResponse::Failure(engine::HttpResult::ConnectionError,
                                                 "no scripted answer for " + request.url);
    }
    // Cancellation is checked at delivery, so a token cancelled after Send still gets Cancelled.
    // By then Put has already run, so an upload reported as cancelled may have been stored.
    auto answerLater = [token = request.token, response = std::move(*response),
                        done = std::move(done)]() mutable {
        if (token.IsCancellationRequested()) {
            done(engine::HttpResponse::Failure(engine::HttpResult::Cancelled, "cancelled"));
        } else {
            done(std::move(response));
        }
    };
    // The outer post runs in the first drain and queues the answer from there, which puts it in
    // the second.
    engine::MainThread::Post([answerLater = std::move(answerLater)]() mutable {
        engine::MainThread::Post(std::move(answerLater));
    });
}

engine::HttpResponse SimRankingServer::Get(const std::string& path, const engine::HttpRequest& request) {
    engine::HttpResponse response;
    if (auto fault = faultStatus_.find(path); fault != faultStatus_.end()) {
        response = Answer(fault->second);
    } else {
        std::lock_guard lock(mutex_);
        auto document = documents_.find(path);
        if (document == documents_.end()) {
            response = Answer(404);
        } else {
            const std::string tag = ETagOf(document->second);
            // Stays unset without the header, and an unset value never equals a tag, so such a
            // request gets the full body. If the header is repeated, the last one counts.
            std::optional<std::string> asked;
            for (const auto& [name, value] : request.headers)
                if (engine::EqualsIgnoreCase(name, "If-None-Match")) asked = value;
            response = asked == tag ? Answer(304, {{"ETag", tag}})
                                    : Answer(200, {{"ETag", tag}, {"Content-Type", "application/json"}},
                                             document->second);
        }
    }
    SimJournal::Record("ranking.get", Json{{"path", path}, {"status", response.status}});
    return response;
}

engine::HttpResponse SimRankingServer::Put(const engine::HttpRequest& request) {
    // Comes before parsing, so a scripted refusal stores no row and uses up no player number.
    if (uploadStatus_ >= 400) {
        SimJournal::Record("ranking.put", Json{{"public_id", nullptr}, {"status", uploadStatus_}});
        return Answer(uploadStatus_);
    }
    // Parsing without exceptions: malformed text gives a discarded value, which is answered with
    // 400.
    Json row = Json::parse(request.body, nullptr, false);
    if (row.is_discarded() || !row.is_object()) {
        SimJournal::Record("ranking.put", Json{{"public_id", nullptr}, {"status", 400}});
        return Answer(400);
    }
    std::string publicId = Member(row, "public_id");
    // Held from the id choice or owner check until the row is stored, so two uploads cannot take
    // the same number or change a row between its check and its replacement.
    std::unique_lock lock(mutex_);
    if (publicId.empty()) {
        // A new player: both ids come from here.
        const uint64_t n = nextPlayer_++;
        // The first new player gets "sim-player-1" and "sim-private-1"; a private id sent without
        // a public one is overwritten.
        publicId = "sim-player-" + std::to_string(n);
        row["public_id"] = publicId;
        row["private_id"] = "sim-private-" + std::to_string(n);
    } else if (auto known = rows_.find(publicId);
               known != rows_.end() && Member(known->second, "private_id") != Member(row, "private_id")) {
        // Only the owner of a row may change it.
        lock.unlock();
        SimJournal::Record("ranking.put", Json{{"public_id", publicId}, {"status", 403}});
        return Answer(403);
    }
    // Replaces the whole row, with no merging of members. An unknown public id is stored with the
    // private id it came with, and later uploads must repeat that one.
    rows_[publicId] = row;
    lock.unlock();
    SimJournal::Record("ranking.put", Json{{"public_id", publicId}, {"status", uploadStatus_}});
    std::string body;
    if (uploadAnswer_ == "stored") {
        engine::JsonText::AppendValue(body, row);
    } else if (uploadAnswer_ == "null") {
        // The blanks are legal JSON whitespace, so a client has to parse the body to see the null;
        // comparing the raw text is not enough. The "empty" answer leaves the body without text.
        body = " null ";
    }
    return Answer(uploadStatus_, {{"Content-Type", "application/json"}}, std::move(body));
}

void SimRankingServer::Hang(engine::HttpRequest request, engine::HttpCallback done) {
    auto hanging = std::make_shared<Hanging>();
    hanging->done = std::move(done);
    uint64_t id = 0;
    {
        std::lock_guard lock(mutex_);
        id = nextHanging_++;
        // The entry must be in the map before the token is registered, because release looks it up
        // by id and may run inside Register.
        hanging_[id] = hanging;
    }
    // Holds the server weakly, so a long-lived token does not keep it alive. Once the server is
    // gone, its destructor has taken over the answer.
    auto release = [weak = std::weak_ptr<SimRankingServer>(shared_from_this()), id] {
        auto self = weak.lock();
        if (!self) return;
        std::shared_ptr<Hanging> held;
        {
            std::lock_guard lock(self->mutex_);
            auto it = self->hanging_.find(id);
            if (it == self->hanging_.end()) return;
            held = it->second;
            // Removing the entry under the lock decides who answers: release and the destructor
            // both take entries out of the map, so the callback runs once.
            self->hanging_.erase(it);
        }
        // The registration is released on the main thread, never inside its own callback.
        engine::MainThread::Post([held] {
            auto callback = std::move(held->done);
            held->registration = {};
            callback(engine::HttpResponse::Failure(engine::HttpResult::Cancelled, "cancelled"));
        });
    };
    // Outside the lock: a token already cancelled runs the release at once.
    auto registration = request.token.Register(release);
    std::lock_guard lock(mutex_);
    // If release has already taken the entry, the registration is not stored and ends with this
    // function. It is declared before the lock, so it is destroyed after the mutex is free.
    if (auto it = hanging_.find(id); it != hanging_.end()) it->second->registration = std::move(registration);
}

}  // namespace services

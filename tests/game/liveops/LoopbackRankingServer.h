/*
 * Answers ranking downloads and score uploads over real HTTP, so that a test can check what a
 * client sends and how it handles caching, errors and stalls. Handlers run on the server's side
 * while the test sets documents and faults from its own thread, so one mutex in Impl guards the
 * shared state. One condition variable announces both new requests and the stop. The constructor
 * adds the routes before the listener starts, and Stop wakes hanging handlers before it stops the
 * listener.
 */
#pragma once

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/net/support/LoopbackListener.h"
#include "engine/text/Hash.h"

// A ranking server on 127.0.0.1 for tests through the real HTTP client. Documents live under "/ranking/" by
// path ("2024-10/global.json") with an "ETag" made from their bytes and 304 when "If-None-Match" matches;
// missing ones get 404. A path can be made to answer 403, 404, 500 or to hang until the server stops. PUT
// "/upload-score" stores the row it is sent (a row without a public id gets both ids) and answers with it,
// with an empty body or with " null ". Every request is recorded, with its headers in order and its body.
class LoopbackRankingServer {
  public:
    enum class Fault { None, Forbidden, NotFound, ServerError, Hang };
    // Chooses only the body of the reply: the row is stored and the status is 200 in all three
    // cases.
    enum class UploadAnswer { StoredRow, Empty, Null };

    struct Request {
        std::string method;
        std::string path;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
        // Ignores the case of the name and gives the first match; no value means the header was
        // absent, as opposed to sent empty.
        std::optional<std::string> Header(std::string_view name) const;
    };

    LoopbackRankingServer();
    ~LoopbackRankingServer();
    LoopbackRankingServer(const LoopbackRankingServer&) = delete;
    LoopbackRankingServer& operator=(const LoopbackRankingServer&) = delete;

    std::string BaseUrl() const;    // http://127.0.0.1:<port>/ranking
    std::string UploadUrl() const;  // http://127.0.0.1:<port>/upload-score

    // The path is the part after "/ranking/", with no leading slash. Replacing a document changes
    // its tag, so a client holding the old one gets a 200 with the new body.
    void SetDocument(const std::string& path, std::string json);
    // A fault wins over a stored document and lasts until it is set to None. That does not release
    // a request already hanging; only Stop does.
    void SetFault(const std::string& path, Fault fault);
    void SetUploadAnswer(UploadAnswer answer);
    static std::string ETagOf(std::string_view body);

    std::vector<Request> Requests() const;
    // The rows stored by uploads, as sent bodies completed with the ids given.
    std::optional<std::string> StoredRow(const std::string& publicId) const;
    // Real waits: this is the network.
    bool WaitForRequests(size_t count, std::chrono::milliseconds limit = std::chrono::seconds(5)) const;

    void Stop();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    // Declared after impl_ so that it is destroyed before the server it was started with.
    engine::test::LoopbackListener listener_;
};

namespace loopback_ranking {

inline bool SameText(std::string_view a, std::string_view b) {
    // The size check comes first because std::equal is given no end for b. The casts keep negative
    // char values out of tolower, where they are undefined.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace loopback_ranking

struct LoopbackRankingServer::Impl {
    httplib::Server server;
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    bool stopping = false;
    std::map<std::string, std::string> documents;
    std::map<std::string, Fault> faults;
    UploadAnswer uploadAnswer = UploadAnswer::StoredRow;
    std::map<std::string, std::string> rows;
    // Moves on only for rows that arrive without a public id: the first gets "pub-1" and "priv-1".
    int nextPlayer = 1;
    std::vector<Request> requests;

    // Takes the mutex itself, and the mutex is not recursive, so handlers must call this before
    // locking. The copy is built outside the lock to keep it short.
    void Record(const httplib::Request& in) {
        Request r{in.method, in.path, {}, in.body};
        for (const auto& [name, value] : in.headers)
            r.headers.emplace_back(name, value);
        std::lock_guard lock(mutex);
        requests.push_back(std::move(r));
        changed.notify_all();
    }

    void Document(const httplib::Request& in, httplib::Response& out) {
        Record(in);
        // The route's capture group: "/ranking/2024-10/global.json" gives "2024-10/global.json".
        const std::string path = in.matches[1];
        std::unique_lock lock(mutex);
        // The count check keeps a mere lookup from adding an entry to the map.
        const auto fault = faults.count(path) ? faults[path] : Fault::None;
        switch (fault) {
            case Fault::Forbidden:
                out.status = 403;
                return;
            case Fault::NotFound:
                out.status = 404;
                return;
            case Fault::ServerError:
                out.status = 500;
                return;
            case Fault::Hang:
                // Waiting releases the mutex, so other requests and the test carry on meanwhile.
                // The predicate also lets a request through that arrives after stopping was set.
                changed.wait(lock, [this] { return stopping; });
                out.status = 503;
                return;
            case Fault::None:
                break;
        }
        auto it = documents.find(path);
        if (it == documents.end()) {
            out.status = 404;
            return;
        }
        const std::string tag = ETagOf(it->second);
        out.set_header("ETag", tag);
        // An exact comparison with a single tag. An absent header reads as an empty string, which
        // cannot equal a tag because tags carry quotes.
        if (in.get_header_value("If-None-Match") == tag) {
            out.status = 304;
            return;
        }
        out.status = 200;
        out.set_content(it->second, "application/json");
    }

    void Upload(const httplib::Request& in, httplib::Response& out) {
        Record(in);
        // With exceptions off, malformed JSON comes back as discarded. Such a body gets 400 and
        // stores nothing, but it has already been recorded.
        auto row = nlohmann::ordered_json::parse(in.body, nullptr, false);
        if (row.is_discarded() || !row.is_object()) {
            out.status = 400;
            return;
        }
        std::lock_guard lock(mutex);
        // A missing id and an empty one are treated alike, and a private id sent with either is
        // overwritten. A row that brings its public id keeps its fields and replaces the row
        // stored under that id.
        if (row.value("public_id", std::string()).empty()) {
            const int n = nextPlayer++;
            row["public_id"] = "pub-" + std::to_string(n);
            row["private_id"] = "priv-" + std::to_string(n);
        }
        const std::string stored = row.dump();
        rows[row["public_id"].get<std::string>()] = stored;
        out.status = 200;
        switch (uploadAnswer) {
            case UploadAnswer::StoredRow:
                out.set_content(stored, "application/json");
                break;
            case UploadAnswer::Empty:
                break;
            case UploadAnswer::Null:
                out.set_content(" null ", "application/json");
                break;
        }
    }
};

inline std::optional<std::string> LoopbackRankingServer::Request::Header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (loopback_ranking::SameText(key, name)) return value;
    return std::nullopt;
}

inline LoopbackRankingServer::LoopbackRankingServer() : impl_(std::make_unique<Impl>()) {
    // The handlers capture this, which stays valid because the class cannot be copied or moved.
    impl_->server.Get(R"(/ranking/(.+))", [this](const httplib::Request& in, httplib::Response& out) {
        impl_->Document(in, out);
    });
    impl_->server.Put("/upload-score",
                      [this](const httplib::Request& in, httplib::Response& out) { impl_->Upload(in, out); });
    listener_.Start(impl_->server, "LoopbackRankingServer");
}

inline LoopbackRankingServer::~LoopbackRankingServer() {
    Stop();
}

inline void LoopbackRankingServer::Stop() {
    {
        // The lock lives only in this block. A hanging handler must take the mutex again to leave
        // its wait, so it must be free before the listener is stopped.
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
        impl_->changed.notify_all();
    }
    listener_.Stop();
}

inline std::string LoopbackRankingServer::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(listener_.Port()) + "/ranking";
}

inline std::string LoopbackRankingServer::UploadUrl() const {
    return "http://127.0.0.1:" + std::to_string(listener_.Port()) + "/upload-score";
}

inline void LoopbackRankingServer::SetDocument(const std::string& path, std::string json) {
    std::lock_guard lock(impl_->mutex);
    impl_->documents[path] = std::move(json);
}

inline void LoopbackRankingServer::SetFault(const std::string& path, Fault fault) {
    std::lock_guard lock(impl_->mutex);
    impl_->faults[path] = fault;
}

inline void LoopbackRankingServer::SetUploadAnswer(UploadAnswer answer) {
    std::lock_guard lock(impl_->mutex);
    impl_->uploadAnswer = answer;
}

inline std::string LoopbackRankingServer::ETagOf(std::string_view body) {
    // HTTP entity tags include their double quotes, so the quotes are part of the value compared.
    return "\"" + engine::Hash::Md5Hex(body) + "\"";
}

inline std::vector<LoopbackRankingServer::Request> LoopbackRankingServer::Requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests;
}

inline std::optional<std::string> LoopbackRankingServer::StoredRow(const std::string& publicId) const {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->rows.find(publicId);
    if (it == impl_->rows.end()) return std::nullopt;
    return it->second;
}

inline bool LoopbackRankingServer::WaitForRequests(size_t count, std::chrono::milliseconds limit) const {
    std::unique_lock lock(impl_->mutex);
    // Returns at once if enough requests are already there; otherwise each recorded request wakes
    // it to count again.
    return impl_->changed.wait_for(lock, limit, [&] { return impl_->requests.size() >= count; });
}

/*
 * Serves files kept in memory over a real local socket, so that download code can be tested
 * against good, wrong and missing checksums, error statuses and stalled responses. Tests fill the
 * server with Put, request the address from Url and afterwards read the recorded names. The server
 * answers on threads other than the test's, so the files, the request list and the stop flag share
 * one mutex.
 */
#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/net/support/LoopbackListener.h"
#include "engine/text/Hash.h"

// A storage server on 127.0.0.1 for tests through the real HTTP client: every file under "/files/" is
// answered with its bytes and an "x-goog-hash" header computed from them, in the form the test picks. Files
// can answer an error status or hang until the server stops. Every request's path is recorded.
class LoopbackStorageServer {
  public:
    enum class Hash {
        Md5Only,    // "md5=<digest>"
        CrcFirst,   // "crc32c=AAAAAA==,md5=<digest>"
        Md5First,   // "md5=<digest>, crc32c=AAAAAA=="
        CrcOnly,    // "crc32c=AAAAAA=="
        None,       // no header
        WrongMd5,   // the digest of other bytes
        NotBase64,  // "md5=***"
    };
    struct File {
        std::string body;
        int status = 200;
        Hash hash = Hash::Md5Only;
        bool hang = false;
    };

    LoopbackStorageServer() {
        server_.Get(R"(/files/(.+))",
                    [this](const httplib::Request& in, httplib::Response& out) { Answer(in, out); });
        // Started last, so the route is registered before the first request can arrive.
        listener_.Start(server_, "LoopbackStorageServer");
    }
    ~LoopbackStorageServer() { Stop(); }
    LoopbackStorageServer(const LoopbackStorageServer&) = delete;
    LoopbackStorageServer& operator=(const LoopbackStorageServer&) = delete;

    std::string Url(const std::string& name) const {
        return "http://127.0.0.1:" + std::to_string(listener_.Port()) + "/files/" + name;
    }
    // Replaces an earlier entry of the same name, so a test can change the answer between two
    // requests.
    void Put(const std::string& name, File file) {
        std::lock_guard lock(mutex_);
        files_[name] = std::move(file);
    }
    std::vector<std::string> Requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    size_t RequestCount(const std::string& name) const {
        std::lock_guard lock(mutex_);
        size_t n = 0;
        // Names are compared as the route captured them, that is, the path after "/files/".
        for (const auto& r : requests_)
            n += r == name ? 1 : 0;
        return n;
    }
    void Stop() {
        {
            // The flag is set under the mutex and the waiters are woken before the listener stops.
            // Otherwise a hanging handler would never return, and stopping could wait for it
            // forever.
            std::lock_guard lock(mutex_);
            stopping_ = true;
            changed_.notify_all();
        }
        listener_.Stop();
    }

    static std::string Md5Base64(std::string_view bytes) {
        return engine::Hash::Base64Encode(engine::Hash::Md5(bytes));
    }

  private:
    void Answer(const httplib::Request& in, httplib::Response& out) {
        const std::string name = in.matches[1];
        std::unique_lock lock(mutex_);
        // Recorded before the lookup, so requests that end in 404 or hang are counted as well.
        requests_.push_back(name);
        auto it = files_.find(name);
        if (it == files_.end()) {
            out.status = 404;
            return;
        }
        const File file = it->second;
        if (file.hang) {
            // The wait releases the mutex, so other requests and Put go on meanwhile. Checking the
            // flag as the condition also covers a stop that came first and ignores spurious
            // wake-ups.
            changed_.wait(lock, [this] { return stopping_; });
            out.status = 503;
            return;
        }
        const std::string digest = Md5Base64(file.body);
        switch (file.hash) {
            case Hash::Md5Only:
                out.set_header("x-goog-hash", "md5=" + digest);
                break;
            case Hash::CrcFirst:
                out.set_header("x-goog-hash", "crc32c=AAAAAA==,md5=" + digest);
                break;
            case Hash::Md5First:
                out.set_header("x-goog-hash", "md5=" + digest + ", crc32c=AAAAAA==");
                break;
            case Hash::CrcOnly:
                out.set_header("x-goog-hash", "crc32c=AAAAAA==");
                break;
            case Hash::None:
                break;
            case Hash::WrongMd5:
                // One added byte gives a well-formed digest that doesn't match the body, unlike
                // NotBase64, which can't be decoded at all.
                out.set_header("x-goog-hash", "md5=" + Md5Base64(file.body + "x"));
                break;
            case Hash::NotBase64:
                out.set_header("x-goog-hash", "md5=***");
                break;
        }
        // An error status still carries the body and the hash header.
        out.status = file.status;
        out.set_content(file.body, "application/octet-stream");
    }

    httplib::Server server_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool stopping_ = false;
    std::map<std::string, File> files_;
    std::vector<std::string> requests_;
    // Declared last and therefore destroyed first, while the server, mutex and files its handlers
    // use still exist.
    engine::test::LoopbackListener listener_;
};

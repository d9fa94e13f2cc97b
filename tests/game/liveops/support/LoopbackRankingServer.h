#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

// A ranking server on 127.0.0.1 for tests through the real HTTP client. Documents live under "/ranking/" by
// path ("2024-10/global.json") with an "ETag" made from their bytes and 304 when "If-None-Match" matches;
// missing ones get 404. A path can be made to answer 403, 404, 500 or to hang until the server stops. PUT
// "/upload-score" stores the row it is sent (a row without a public id gets both ids) and answers with it,
// with an empty body or with " null ". Every request is recorded, with its headers in order and its body.
class LoopbackRankingServer {
  public:
    enum class Fault { None, Forbidden, NotFound, ServerError, Hang };
    enum class UploadAnswer { StoredRow, Empty, Null };

    struct Request {
        std::string method;
        std::string path;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
        std::optional<std::string> Header(std::string_view name) const;
    };

    LoopbackRankingServer();
    ~LoopbackRankingServer();
    LoopbackRankingServer(const LoopbackRankingServer&) = delete;
    LoopbackRankingServer& operator=(const LoopbackRankingServer&) = delete;

    std::string BaseUrl() const;    // http://127.0.0.1:<port>/ranking
    std::string UploadUrl() const;  // http://127.0.0.1:<port>/upload-score

    void SetDocument(const std::string& path, std::string json);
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
    int port_ = 0;
    std::thread thread_;
};

#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/HttpTransport.h"

namespace services {

// The ranking server of headless runs, behind the scripted HTTP transport (what the script answers first
// wins). A read-only folder of leaderboard documents, one folder per season, each answered with an "ETag" of
// its bytes and 304 when "If-None-Match" still matches, 404 when missing; and the upload endpoint, which
// keeps the row it is sent (a row without a public id is a new player and gets both ids; a known public id
// needs its private id) and answers with the stored row.
//
// Section "rankingServer": {"downloadBase": "https://ranking.brimvale.invalid/ranking", "uploadUrl":
// "https://ranking.brimvale.invalid/upload-score", "documents": {"2025-52": {"global.json": {...}}},
// "faults": {"2025-52/group-1.json": 500 | 403 | "hang"}, "upload": {"answer": "stored" | "empty" | "null",
// "status": 200}}. A document is a JSON value (written compactly) or a string taken as the body itself.
// Journal: "ranking.get" {"path", "status"} and "ranking.put" {"public_id", "status"}: never the private id.
// Answers come in the second drain after the request, as the script's do; a hanging one when its token is
// cancelled.
class SimRankingServer final : public engine::HttpTransport,
                               public std::enable_shared_from_this<SimRankingServer> {
  public:
    static constexpr const char* kDefaultDownloadBase = "https://ranking.brimvale.invalid/ranking";
    static constexpr const char* kDefaultUploadUrl = "https://ranking.brimvale.invalid/upload-score";

    static std::shared_ptr<SimRankingServer> FromConfig();
    static std::shared_ptr<SimRankingServer> Create(const nlohmann::ordered_json& section);
    ~SimRankingServer() override;

    void Send(engine::HttpRequest request, engine::HttpCallback done) override;

    // The entity tag of a body: its MD5, quoted.
    static std::string ETagOf(std::string_view body);

    // Tests.
    void SetDocument(const std::string& path, std::string body);
    std::optional<nlohmann::ordered_json> StoredRow(const std::string& publicId) const;
    size_t HangingCount() const;

  private:
    struct Hanging;
    explicit SimRankingServer(const nlohmann::ordered_json& section);
    engine::HttpResponse Get(const std::string& path, const engine::HttpRequest& request);
    engine::HttpResponse Put(const engine::HttpRequest& request);
    void Hang(engine::HttpRequest request, engine::HttpCallback done);

    std::string downloadBase_;
    std::string uploadUrl_;
    std::map<std::string, std::string> documents_;
    std::map<std::string, int> faultStatus_;
    std::map<std::string, bool> hangs_;
    std::string uploadAnswer_ = "stored";
    int uploadStatus_ = 200;

    mutable std::mutex mutex_;
    std::map<std::string, nlohmann::ordered_json> rows_;
    uint64_t nextPlayer_ = 1;
    uint64_t nextHanging_ = 1;
    std::map<uint64_t, std::shared_ptr<Hanging>> hanging_;
};

}  // namespace services

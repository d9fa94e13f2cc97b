#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "game/foundation/RankingData.h"
#include "game/foundation/RankingSeason.h"
#include "game/liveops/CurrentUserRankingEntry.h"

// The way to the ranking server: leaderboard documents in a folder per season ("<base>/2024-10/global.json",
// ".../group-3.json"), read with conditional GETs, and the upload endpoint that takes the player's row by PUT
// and answers with the row as stored. Continuations run on the main thread. A failure is the task's
// exception (RankingRequestException, or OperationCanceledException when the token is cancelled); nothing
// is logged here.
class RankingNetworking {
  public:
    using Document = std::shared_ptr<RankingData>;

    static constexpr const char* RequestCacheHeader = "If-None-Match";
    static constexpr const char* ResponseCacheHeader = "ETag";
    // Built in on a reserved name that resolves nowhere: the deployment gives the real ones through remote
    // configuration.
    static constexpr const char* DefaultDownloadBaseUrl = "https://ranking.brimvale.invalid/ranking";
    static constexpr const char* DefaultUploadUrl = "https://ranking.brimvale.invalid/upload-score";
    // A request that has not finished by then fails, so that a server that hangs costs one attempt, not the
    // whole session.
    static constexpr double RequestTimeoutSeconds = 15.0;

    // "ranking_download_base_url" and "ranking_upload_url", read afresh each call. Only https addresses are
    // taken (http only to 127.0.0.1); anything else is logged and the built-in address used.
    static std::string DownloadBaseUrl();
    static std::string UploadUrl();
    static bool IsAcceptableUrl(std::string_view url);

    static engine::Task<Document> DownloadGlobalRanking(Document cached, RankingSeason season,
                                                        engine::CancellationToken token = {});
    static engine::Task<Document> DownloadGroupRanking(Document cached, int32_t group, RankingSeason season,
                                                       engine::CancellationToken token = {});
    // GET of base + "/" + path, with the cached document's tag as "If-None-Match" when it has one. 304 gives
    // the cached document itself (nullptr without one); 403 and 404 an empty document of the season; a
    // document of another season is a failure.
    static engine::Task<Document> DownloadRanking(Document cached, RankingSeason season, std::string path,
                                                  engine::CancellationToken token = {});
    // PUT of the row (the player's profile when none is given) as JSON; the row comes back with what the
    // server's answer holds. An empty answer or "null" leaves it as sent.
    static engine::Task<CurrentUserRankingEntry> Upload(std::optional<CurrentUserRankingEntry> entry = {},
                                                        engine::CancellationToken token = {});
};

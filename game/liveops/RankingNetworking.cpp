/*
 * Builds the ranking server's requests and turns its answers into documents or rows. The global
 * and group downloads differ only in their path and meet in DownloadRanking; Upload goes its own
 * way, but both send through Send, which sets the deadline. Each then looks at the answer in the
 * same order: cancellation first, then the status, then the body. No state is kept between calls:
 * the caller hands back the document it holds, and the CacheTag in it makes the next download
 * conditional.
 */
#include "game/liveops/RankingNetworking.h"

#include <cctype>
#include <memory>
#include <utility>

#include "engine/async/CancellationTokenSource.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/text/StringUtil.h"
#include "game/liveops/RankingJson.h"
#include "game/liveops/RankingRequestException.h"
#include "sdk/remoteconfig/IRemoteConfigProviderExtensions.h"
#include "sdk/remoteconfig/RemoteConfigManager.h"

namespace {

using engine::HttpResponse;
using engine::HttpResult;

// The remote value is checked on each call, while the built-in one is returned as it stands. The
// warning names the key only, not the refused address.
std::string Address(std::string_view key, const char* builtIn) {
    const auto value = Zendrel::RemoteConfig::IRemoteConfigProviderExtensions::GetString(
        Zendrel::RemoteConfig::RemoteConfigManager::Instance(), key, std::string(builtIn));
    if (value && RankingNetworking::IsAcceptableUrl(*value)) return *value;
    engine::Log::Warning("RankingNetworking: \"" + std::string(key) +
                         "\" is not an https address; using the built-in one");
    return builtIn;
}

// The request with a time-out of our own besides the transport's: every transport honours a cancellation,
// so a server that never answers fails the same way everywhere.
engine::Task<HttpResponse> Send(engine::HttpRequest request, engine::CancellationToken token) {
    // Linked to the caller's token, so either the caller or the deadline can cancel the request.
    // It stays in this coroutine's frame until the answer is in.
    auto limit = std::make_shared<engine::CancellationTokenSource>(
        engine::CancellationTokenSource::CreateLinkedTokenSource(token));
    limit->CancelAfter(RankingNetworking::RequestTimeoutSeconds);
    request.timeoutSeconds = RankingNetworking::RequestTimeoutSeconds;
    request.token = limit->Token();
    engine::Task<HttpResponse> sending = engine::Http::Send(std::move(request));
    HttpResponse response = co_await sending;
    // Both causes of a cancellation arrive as Cancelled, and only the caller's token tells them
    // apart. If 15 s pass and that token is untouched, the answer becomes a Timeout, which the
    // callers report as a failed request instead of a cancellation.
    if (response.result == HttpResult::Cancelled && !token.IsCancellationRequested()) {
        response = HttpResponse::Failure(HttpResult::Timeout, "no answer in time");
    }
    co_return response;
}

// Builds a text such as "GET <url>: <result> 500 (<error>)". Status 0 means that no answer came
// and is left out, as is an empty error.
[[noreturn]] void Fail(const char* method, const std::string& url, const HttpResponse& response) {
    std::string what = std::string(method) + " " + url + ": " + engine::ToString(response.result);
    if (response.status != 0) what += " " + std::to_string(response.status);
    if (!response.error.empty()) what += " (" + response.error + ")";
    throw RankingRequestException(what, response.status);
}

// True for an empty text too, so the caller tests for that itself. The cast is needed because
// isdigit is undefined for negative char values.
bool AllDigits(std::string_view text) {
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

bool RankingNetworking::IsAcceptableUrl(std::string_view url) {
    // Refuses spaces, control characters and DEL anywhere in the address. Compared as unsigned,
    // since bytes from 0x80 up would be negative where char is signed and would be refused as
    // well.
    for (char c : url) {
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    }
    if (engine::StartsWithIgnoreCase(url, "https://")) {
        const std::string_view rest = url.substr(8);
        const size_t end = rest.find_first_of("/?#");
        const std::string_view authority = rest.substr(0, end);
        return !authority.empty() && authority.find('@') == std::string_view::npos && authority[0] != ':';
    }
    // Plain http only to this machine, for tests and local servers.
    constexpr std::string_view kLoopback = "http://127.0.0.1";
    if (!engine::StartsWithIgnoreCase(url, kLoopback)) return false;
    std::string_view rest = url.substr(kLoopback.size());
    if (rest.empty() || rest[0] == '/') return true;
    if (rest[0] != ':') return false;
    rest.remove_prefix(1);
    // For ":8080/x" this is "8080". A query straight after the port stays in it and fails the
    // digit test.
    const std::string_view port = rest.substr(0, rest.find('/'));
    return !port.empty() && port.size() <= 5 && AllDigits(port);
}

std::string RankingNetworking::DownloadBaseUrl() {
    return Address("ranking_download_base_url", DefaultDownloadBaseUrl);
}

std::string RankingNetworking::UploadUrl() {
    return Address("ranking_upload_url", DefaultUploadUrl);
}

engine::Task<RankingNetworking::Document> RankingNetworking::DownloadGlobalRanking(
    Document cached, RankingSeason season, engine::CancellationToken token) {
    return DownloadRanking(std::move(cached), season, season.ToString() + "/global.json", std::move(token));
}

engine::Task<RankingNetworking::Document> RankingNetworking::DownloadGroupRanking(
    Document cached, int32_t group, RankingSeason season, engine::CancellationToken token) {
    return DownloadRanking(std::move(cached), season,
                           season.ToString() + "/group-" + std::to_string(group) + ".json", std::move(token));
}

engine::Task<RankingNetworking::Document> RankingNetworking::DownloadRanking(
    Document cached, RankingSeason season, std::string path, engine::CancellationToken token) {
    engine::HttpRequest request;
    request.method = engine::HttpMethod::Get;
    request.url = DownloadBaseUrl() + "/" + path;
    // Without a cached document or a tag the GET is unconditional, so the server has no reason to
    // answer 304.
    if (cached && !cached->CacheTag.empty())
        request.headers.emplace_back(RequestCacheHeader, cached->CacheTag);
    // Copied before the request is moved away; the failure texts below need it.
    const std::string url = request.url;
    engine::Task<HttpResponse> sending = Send(std::move(request), token);
    const HttpResponse response = co_await sending;
    // Must come before the status checks, or a cancelled request would reach the caller as a
    // RankingRequestException.
    response.ThrowIfCancelled();
    // The server has no document yet for a season or group that nobody has played.
    if (response.status == 403 || response.status == 404) {
        // A fresh document replaces whatever was cached, with only the season filled in.
        auto empty = std::make_shared<RankingData>();
        empty->season = season;
        co_return empty;
    }
    if (!response.Ok()) Fail("GET", url, response);
    if (response.status == 304) co_return cached;

    std::string error;
    auto read = RankingJson::ReadDocument(response.body, error);
    // The status passed on can be a success such as 200 here: the request went through and only
    // its body was unusable.
    if (!read) throw RankingRequestException("GET " + url + ": " + error, response.status);
    // A document of another season would be taken for this one's and move the player's score away.
    if (read->season != season) {
        throw RankingRequestException("GET " + url + ": the document is of season " + read->season.ToString(),
                                      response.status);
    }
    auto document = std::make_shared<RankingData>(std::move(*read));
    // The tag comes from the answer's header, not its body, and has to be kept for the next
    // conditional GET. Without the header it is empty and the next GET is a plain one.
    document->CacheTag = response.Header(ResponseCacheHeader).value_or(std::string());
    co_return document;
}

engine::Task<CurrentUserRankingEntry> RankingNetworking::Upload(std::optional<CurrentUserRankingEntry> entry,
                                                                engine::CancellationToken token) {
    // Kept after sending as well: the server's answer is laid over this same row.
    CurrentUserRankingEntry row = entry ? std::move(*entry) : CurrentUserRankingEntry::FromSaveGame();
    engine::HttpRequest request;
    request.method = engine::HttpMethod::Put;
    request.url = UploadUrl();
    request.headers.emplace_back("Content-Type", "application/json");
    request.body = row.ToJsonText();
    const std::string url = request.url;
    engine::Task<HttpResponse> sending = Send(std::move(request), token);
    const HttpResponse response = co_await sending;
    response.ThrowIfCancelled();
    if (!response.Ok()) Fail("PUT", url, response);

    // Trimmed first, so that "null" followed by a line break still counts as no row.
    const std::string_view answer = engine::Trim(response.body);
    if (!answer.empty() && answer != "null") {
        std::string error;
        // A failure here follows a success status, so the server may already have stored the row.
        if (!RankingJson::ReadStoredRow(answer, row, error))
            throw RankingRequestException("PUT " + url + ": " + error, response.status);
    }
    co_return row;
}

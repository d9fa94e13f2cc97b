/*
 * Sends HTTP-style requests to an in-process ranking server and checks its statuses, tags, row
 * ownership and handling of a held request. Exchange builds a request, drains the main-thread
 * queue and hands back the single answer. The hanging-document test calls Send itself, because it
 * needs a cancellation token and expects no answer at first. The fixture creates the server anew
 * for each test, so ids and rows start over.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SimFixture.h"
#include "engine/async/CancellationTokenSource.h"
#include "engine/core/MainThread.h"
#include "services/SimRankingServer.h"

namespace {

using Json = nlohmann::ordered_json;

class SimRankingServerTest : public SimTest {
  protected:
    // The answer must arrive at the second drain: the first has to leave the list empty and the
    // second has to bring exactly one entry. With no answer the checks fail and a default response
    // is returned, so front() never reads an empty vector.
    engine::HttpResponse Exchange(engine::HttpMethod method, std::string url, std::string body = {},
                                  engine::HttpHeaders headers = {}) {
        engine::HttpRequest request;
        request.method = method;
        request.url = std::move(url);
        request.body = std::move(body);
        request.headers = std::move(headers);
        // Shared with the callback, so an answer that came after this function returned would
        // still write to a live vector.
        auto answers = std::make_shared<std::vector<engine::HttpResponse>>();
        server->Send(request, [answers](engine::HttpResponse r) { answers->push_back(std::move(r)); });
        engine::MainThread::Drain();
        EXPECT_TRUE(answers->empty()) << "answered inside the first drain";
        engine::MainThread::Drain();
        EXPECT_EQ(answers->size(), 1u);
        return answers->empty() ? engine::HttpResponse{} : answers->front();
    }
    static std::string Put(const Json& row) { return row.dump(); }

    // Only global.json exists. group-1 is in neither list and gives 404, group-2 is forced to 403,
    // and group-3 is held open.
    std::shared_ptr<services::SimRankingServer> server = services::SimRankingServer::Create(Json::parse(
        R"({"documents": {"2025-52": {"global.json": {"entries": [], "season": {"year": 2025, "index": 52}}}},
                        "faults": {"2025-52/group-2.json": 403, "2025-52/group-3.json": "hang"}})"));
    const std::string base = std::string(services::SimRankingServer::kDefaultDownloadBase) + "/";
    const std::string upload = services::SimRankingServer::kDefaultUploadUrl;
};

TEST_F(SimRankingServerTest, DocumentsAnswerWithTheirTagAnd304WhileItMatches) {
    const auto first = Exchange(engine::HttpMethod::Get, base + "2025-52/global.json");
    ASSERT_EQ(first.status, 200);
    const auto tag = first.Header("ETag");
    ASSERT_TRUE(tag);
    EXPECT_EQ(*tag, services::SimRankingServer::ETagOf(first.body));
    EXPECT_EQ(
        Exchange(engine::HttpMethod::Get, base + "2025-52/global.json", {}, {{"If-None-Match", *tag}}).status,
        304);
    EXPECT_EQ(Exchange(engine::HttpMethod::Get, base + "2025-52/group-1.json").status, 404);
    EXPECT_EQ(Exchange(engine::HttpMethod::Get, base + "2025-52/group-2.json").status, 403);
}

TEST_F(SimRankingServerTest, ANewPlayerGetsBothIdsAndOnlyTheOwnerChangesARow) {
    // An empty public_id asks for a new player, and the first one on a fresh server gets number 1.
    const auto created = Exchange(engine::HttpMethod::Put, upload, Put({{"public_id", ""}, {"score", 10.0}}));
    ASSERT_EQ(created.status, 200);
    const Json stored = Json::parse(created.body);
    EXPECT_EQ(stored["public_id"], "sim-player-1");
    EXPECT_EQ(stored["private_id"], "sim-private-1");
    EXPECT_EQ(Exchange(engine::HttpMethod::Put, upload,
                       Put({{"public_id", "sim-player-1"}, {"private_id", "guess"}, {"score", 99.0}}))
                  .status,
              403);
    EXPECT_EQ(Exchange(engine::HttpMethod::Put, upload,
                       Put({{"public_id", "sim-player-1"}, {"private_id", "sim-private-1"}, {"score", 20.0}}))
                  .status,
              200);
    EXPECT_EQ((*server->StoredRow("sim-player-1"))["score"], 20.0);
    // Searching for the prefix catches an issued private id wherever it appears in a journal line,
    // whatever its number.
    for (const auto& line : engine::Journal::Captured())
        EXPECT_EQ(line.find("sim-private"), std::string::npos) << line;
}

TEST_F(SimRankingServerTest, AHangingDocumentAnswersOnlyWhenItsRequestIsCancelled) {
    engine::CancellationTokenSource cancel;
    engine::HttpRequest request;
    request.url = base + "2025-52/group-3.json";
    // The token has to be in the request before Send, as it is the only handle the test has for
    // ending the held request.
    request.token = cancel.Token();
    auto answers = std::make_shared<std::vector<engine::HttpResponse>>();
    server->Send(request, [answers](engine::HttpResponse r) { answers->push_back(std::move(r)); });
    Run(1.0);
    EXPECT_TRUE(answers->empty());
    EXPECT_EQ(server->HangingCount(), 1u);
    cancel.Cancel();
    engine::MainThread::Drain();
    ASSERT_EQ(answers->size(), 1u);
    EXPECT_EQ(answers->front().result, engine::HttpResult::Cancelled);
}

}  // namespace

/*
 * Runs the ranking downloads and the upload through the real curl transport against a server on
 * 127.0.0.1. SetUp points both remote addresses at that server; each test then prepares its
 * answers, starts a RankingNetworking task and pumps the engine until the task completes. Results
 * are checked from both ends: what the task returns or throws, and what the server recorded of the
 * request. Network waits take real time, while the request time-out follows the test clock.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "LoopbackRankingServer.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/Http.h"
#include "engine/net/support/NetTestSupport.h"
#include "game/foundation/RemoteDefaultsFixture.h"
#include "game/foundation/SaveFolderFixture.h"
#include "game/liveops/RankingNetworking.h"
#include "game/liveops/RankingRequestException.h"

namespace {

using Document = RankingNetworking::Document;
using Fault = LoopbackRankingServer::Fault;

// The tests pass this same text to SetDocument and to ETagOf, because the tag is made from the
// bytes: one changed space gives another tag. Its season must stay equal to kSeason, since a
// document of another season is refused.
constexpr const char* kDocument =
    R"({"entries":[{"public_id":"a","name":"Ana","picture":3,"score":900.0}],"level_group":0,)"
    R"("season":{"year":2024,"index":10}})";
const RankingSeason kSeason(2024, 10);

// The exchange over the real HTTP client, against a ranking server on this machine.
class RankingNetworkingTest : public SaveFolderTest {
  protected:
    void SetUp() override {
        SaveFolderTest::SetUp();
        // The port is part of both URLs, so they have to come from the running server_. Being
        // plain http, they pass the address check because the host is 127.0.0.1.
        RemoteDefaults::Set(
            {{"ranking_download_base_url", server_.BaseUrl()}, {"ranking_upload_url", server_.UploadUrl()}});
        engine::Http::SetTransport(std::make_shared<engine::CurlTransport>());
    }
    // The server stops first, which ends any request it still holds open for Fault::Hang, and only
    // then is the transport dropped.
    void TearDown() override {
        server_.Stop();
        engine::Http::SetTransport(nullptr);
        defaults_.reset();
        SaveFolderTest::TearDown();
    }

    // Pumps until the task completes and hands it back. A time-out is recorded with EXPECT because
    // the ASSERT macros need a function returning void, so the caller may receive an unfinished
    // task and has to check it.
    template <typename T>
    engine::Task<T> Finished(engine::Task<T> task) {
        EXPECT_TRUE(engine::test::PumpUntil([&] { return task.IsCompleted(); })) << "no answer";
        return task;
    }
    // Turns a task's outcome into text that one EXPECT_EQ can compare. The specific handlers stand
    // before std::exception, which would otherwise catch what derives from it. The status is the
    // HTTP one, so "status 200" means an answer arrived but its document was refused, and "status
    // 0" that there was no answer.
    static std::string FailureOf(const auto& task) {
        try {
            task.Result();
        } catch (const RankingRequestException& e) {
            return "status " + std::to_string(e.Status());
        } catch (const engine::OperationCanceledException&) {
            return "cancelled";
        } catch (const std::exception& e) {
            return e.what();
        }
        return "none";
    }

    LoopbackRankingServer server_;
    // Held by pointer so that TearDown can end the remote values before the base class tears down;
    // a plain member would last until the fixture's destructor.
    std::unique_ptr<RemoteDefaults> defaults_ = std::make_unique<RemoteDefaults>();
};

TEST_F(RankingNetworkingTest, DocumentsComeFromTheSeasonFolderAndKeepTheirTag) {
    server_.SetDocument("2024-10/global.json", kDocument);
    server_.SetDocument("2024-10/group-3.json",
                        R"({"entries":[],"level_group":3,"season":{"year":2024,"index":10}})");

    // A cached object with an empty tag and no cached object at all must both lead to an
    // unconditional request.
    auto withEmptyTag = std::make_shared<RankingData>();
    auto global = Finished(RankingNetworking::DownloadGlobalRanking(withEmptyTag, kSeason));
    auto group = Finished(RankingNetworking::DownloadGroupRanking(nullptr, 3, kSeason));

    ASSERT_TRUE(global.IsCompletedSuccessfully()) << FailureOf(global);
    ASSERT_TRUE(group.IsCompletedSuccessfully()) << FailureOf(group);
    const auto requests = server_.Requests();
    // The order is fixed because the first download has completed before the second starts.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, "/ranking/2024-10/global.json");
    EXPECT_EQ(requests[1].path, "/ranking/2024-10/group-3.json");
    for (const auto& r : requests)
        EXPECT_FALSE(r.Header("If-None-Match")) << r.path;
    EXPECT_EQ(global.Result()->Entries().at(0).name, "Ana");
    EXPECT_EQ(global.Result()->CacheTag, LoopbackRankingServer::ETagOf(kDocument));
    EXPECT_EQ(group.Result()->LevelGroup(), 3);
}

TEST_F(RankingNetworkingTest, AnUnchangedDocumentCostsA304AndGivesTheCachedObjectBack) {
    server_.SetDocument("2024-10/global.json", kDocument);
    // The cached object has the right tag but no entries, so a full download could not be mistaken
    // for it: that would bring Ana's row in another object. The comparison of Result() with cached
    // below is one of pointers, not of contents.
    auto cached = std::make_shared<RankingData>();
    cached->season = kSeason;
    cached->CacheTag = LoopbackRankingServer::ETagOf(kDocument);

    auto again = Finished(RankingNetworking::DownloadGlobalRanking(cached, kSeason));
    ASSERT_TRUE(again.IsCompletedSuccessfully()) << FailureOf(again);
    EXPECT_EQ(again.Result(), cached);
    EXPECT_EQ(again.Result()->CacheTag, LoopbackRankingServer::ETagOf(kDocument));
    EXPECT_EQ(server_.Requests().at(0).Header("If-None-Match"), cached->CacheTag);
}

TEST_F(RankingNetworkingTest, MissingDocumentsAreEmptyAndOtherFailuresAreTheTasks) {
    server_.SetFault("2024-10/group-7.json", Fault::NotFound);
    server_.SetFault("2024-10/group-8.json", Fault::Forbidden);
    server_.SetFault("2024-10/group-9.json", Fault::ServerError);
    // Valid JSON, but for season index 9 where 10 is asked for; the next document has a number in
    // place of the entries array.
    server_.SetDocument("2024-10/group-4.json", R"({"entries":[],"season":{"year":2024,"index":9}})");
    server_.SetDocument("2024-10/group-5.json", R"({"entries": 12})");
    auto cached = std::make_shared<RankingData>();
    // An old tag that must not survive on the empty results: a tag kept there would make the next
    // request conditional on a document that is gone.
    cached->CacheTag = "\"old\"";

    // 404 and 403 both count as "no document yet": the task succeeds with no rows and with the
    // season that was asked for filled in.
    for (int group : {7, 8}) {
        SCOPED_TRACE(group);
        auto task = Finished(RankingNetworking::DownloadGroupRanking(cached, group, kSeason));
        ASSERT_TRUE(task.IsCompletedSuccessfully()) << FailureOf(task);
        EXPECT_TRUE(task.Result()->Entries().empty());
        EXPECT_EQ(task.Result()->Season(), kSeason);
        EXPECT_EQ(task.Result()->CacheTag, "");
    }
    EXPECT_EQ(FailureOf(Finished(RankingNetworking::DownloadGroupRanking(cached, 9, kSeason))), "status 500");
    // Another season's document would pass for this one's.
    EXPECT_EQ(FailureOf(Finished(RankingNetworking::DownloadGroupRanking(cached, 4, kSeason))), "status 200");
    EXPECT_EQ(FailureOf(Finished(RankingNetworking::DownloadGroupRanking(cached, 5, kSeason))), "status 200");
}

TEST_F(RankingNetworkingTest, AServerThatHangsFailsTheRequestAfterItsTimeOut) {
    server_.SetFault("2024-10/global.json", Fault::Hang);
    auto task = RankingNetworking::DownloadGlobalRanking(nullptr, kSeason);
    // Makes sure the request has reached the server before time moves, so that the time-out hits a
    // request under way.
    ASSERT_TRUE(server_.WaitForRequests(1));
    // The condition is never true, so this simply pumps for 50 real milliseconds, showing that the
    // task does not give up early.
    engine::test::PumpUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_FALSE(task.IsCompleted());
    // The limit is measured on the test clock: stepping 0.1 s past it is enough, with no real wait
    // of that length.
    clock_->Advance(RankingNetworking::RequestTimeoutSeconds + 0.1);
    task = Finished(task);
    EXPECT_EQ(FailureOf(task), "status 0");

    engine::CancellationTokenSource cancel;
    // The path still hangs, so only the cancellation can end this request, and it must show as
    // cancelled rather than as status 0.
    auto abandoned = RankingNetworking::DownloadGlobalRanking(nullptr, kSeason, cancel.Token());
    cancel.Cancel();
    EXPECT_EQ(FailureOf(Finished(abandoned)), "cancelled");
}

TEST_F(RankingNetworkingTest, TheUploadSendsTheRowAsJsonAndKeepsWhatTheServerStored) {
    // No ids are set: the server hands out both for a row without a public id.
    CurrentUserRankingEntry row;
    row.name = "Bia";
    row.picture = 4;
    row.score = 1234;
    row.level_group = 2;
    auto task = Finished(RankingNetworking::Upload(row));
    ASSERT_TRUE(task.IsCompletedSuccessfully()) << FailureOf(task);
    EXPECT_EQ(task.Result().public_id, "pub-1");
    EXPECT_EQ(task.Result().private_id, "priv-1");
    EXPECT_EQ(task.Result().name, "Bia");

    const auto put = server_.Requests().at(0);
    EXPECT_EQ(put.method, "PUT");
    EXPECT_EQ(put.Header("Content-Type"), "application/json");
    std::vector<std::string> members;
    // Parsed as ordered_json because the default json type sorts its keys, which would hide the
    // order in which the members were sent.
    const auto body = nlohmann::ordered_json::parse(put.body);
    for (const auto& [key, value] : body.items())
        members.push_back(key);
    EXPECT_EQ(members, (std::vector<std::string>{"public_id", "name", "picture", "score", "private_id",
                                                 "obsolete_id", "level_group"}));
    // A missing id travels as an empty string, not as null or a left-out member.
    EXPECT_EQ(body["public_id"], "");

    // A success without a stored row gives back the row as sent. Its ids stay empty, so a caller
    // can't take a successful upload as proof that it has ids.
    for (auto answer :
         {LoopbackRankingServer::UploadAnswer::Null, LoopbackRankingServer::UploadAnswer::Empty}) {
        server_.SetUploadAnswer(answer);
        auto same = Finished(RankingNetworking::Upload(row));
        ASSERT_TRUE(same.IsCompletedSuccessfully()) << FailureOf(same);
        EXPECT_EQ(same.Result().public_id, "");
        EXPECT_EQ(same.Result().private_id, "");
        EXPECT_EQ(same.Result().score, 1234);
    }
}

}  // namespace

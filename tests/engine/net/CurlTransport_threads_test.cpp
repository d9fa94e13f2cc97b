/*
 * Exercises CurlTransport over real sockets against a loopback server that can also delay, drop,
 * stall or hang. A test registers routes, sends a request, and then pumps the main thread until
 * the answer's callback has run; waiting without pumping would not deliver it. Most tests go
 * through Exchange, while those that act in the middle of a request use Start and pump for
 * themselves. The server, folder and transport are new for each test, but the main-thread queue
 * and the Http settings are shared, so they are emptied or reset before a test ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/TaskScheduler.h"
#include "engine/core/MainThread.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/Http.h"
#include "support/LoopbackServer.h"
#include "support/NetTestSupport.h"

using namespace engine;
using engine::test::LoopbackRoute;
using engine::test::PumpUntil;
using Fault = LoopbackRoute::Fault;

namespace {

class CurlTransportTest : public testing::Test {
  protected:
    // Shutdown answers whatever is still pending, and draining runs those callbacks now, so none
    // is left over for the next test.
    void TearDown() override {
        transport_->Shutdown();
        MainThread::Drain();
    }

    // Sends and pumps until the answer; also checks it came on the main thread, exactly once.
    HttpResponse Exchange(HttpRequest request) {
        auto answers = Start(std::move(request));
        // EXPECT is used because ASSERT macros need a function returning void. After a timeout the
        // code carries on and returns an empty response.
        EXPECT_TRUE(PumpUntil([&] { return !answers->empty(); })) << "no answer in time";
        // Draining once more gives a wrongly repeated answer the chance to show up before the
        // count is checked.
        MainThread::Drain();
        EXPECT_EQ(answers->size(), 1u);
        return answers->empty() ? HttpResponse{} : answers->front();
    }

    // The callback shares ownership of the vector, so an answer that comes after the test body has
    // ended, such as during TearDown, still has somewhere to go.
    std::shared_ptr<std::vector<HttpResponse>> Start(HttpRequest request) {
        auto answers = std::make_shared<std::vector<HttpResponse>>();
        transport_->Send(std::move(request), [answers](HttpResponse response) {
            EXPECT_TRUE(MainThread::IsMainThread());
            answers->push_back(std::move(response));
        });
        return answers;
    }

    HttpRequest Request(HttpMethod method, const std::string& path) {
        HttpRequest request;
        request.method = method;
        request.url = server_.Url(path);
        return request;
    }

    // Members are destroyed in reverse order, so the fixture lets go of the transport before the
    // folder and server that its requests use.
    engine::test::LoopbackServer server_;
    engine::test::TempDir dir_;
    std::shared_ptr<CurlTransport> transport_ = std::make_shared<CurlTransport>();
};

TEST_F(CurlTransportTest, GetSendsHeadersAndReadsAnswerHeadersWithoutCase) {
    server_.Route("/config", {200, {{"ETag", "\"7\""}, {"X-Custom", "a b"}}, "{\"v\":1}"});
    auto request = Request(HttpMethod::Get, "/config");
    request.headers = {{"X-Token", "abc"}, {"If-None-Match", "\"6\""}};

    auto response = Exchange(request);

    EXPECT_EQ(response.result, HttpResult::Success);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "{\"v\":1}");
    EXPECT_EQ(response.Header("etag"), "\"7\"");
    EXPECT_EQ(response.Header("X-CUSTOM"), "a b");
    // A missing header gives nullopt, which keeps it distinct from a header with an empty value.
    EXPECT_EQ(response.Header("Missing"), std::nullopt);
    auto recorded = server_.Requests();
    // The size is asserted first because the lines below index the first entry.
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].method, "GET");
    EXPECT_EQ(recorded[0].path, "/config");
    EXPECT_EQ(recorded[0].Header("x-token"), "abc");
    EXPECT_EQ(recorded[0].Header("If-None-Match"), "\"6\"");
}

TEST_F(CurlTransportTest, HeadGetsHeadersWithoutBody) {
    server_.Route("/asset", {200, {{"Last-Modified", "Wed, 21 Oct 2015 07:28:00 GMT"}}, "12345"});

    auto response = Exchange(Request(HttpMethod::Head, "/asset"));

    EXPECT_EQ(response.result, HttpResult::Success);
    // The length describes the five bytes a GET would return. The transport must not wait for them
    // after a HEAD, or the request would hang.
    EXPECT_EQ(response.Header("content-length"), "5");
    EXPECT_EQ(response.Header("last-modified"), "Wed, 21 Oct 2015 07:28:00 GMT");
    EXPECT_TRUE(response.body.empty());
    ASSERT_EQ(server_.Requests().size(), 1u);
    EXPECT_EQ(server_.Requests()[0].method, "HEAD");
}

TEST_F(CurlTransportTest, PutSendsItsBody) {
    server_.Route("/save", {201, {}, "stored"});
    auto request = Request(HttpMethod::Put, "/save");
    request.headers = {{"Content-Type", "application/json"}};
    // The length is given because a plain literal would stop at the zero byte: 12 characters of
    // JSON, the zero and 4 more make 17.
    request.body = std::string("{\"coins\":12}\0tail", 17);  // bytes, not text

    auto response = Exchange(request);

    EXPECT_EQ(response.result, HttpResult::Success);
    EXPECT_EQ(response.status, 201);
    auto recorded = server_.Requests();
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].method, "PUT");
    EXPECT_EQ(recorded[0].body, request.body);
    EXPECT_EQ(recorded[0].Header("Content-Type"), "application/json");
    // For an upload libcurl can add "Expect: 100-continue" and wait for the server's go-ahead,
    // which costs time; the request must go out without it.
    EXPECT_EQ(recorded[0].Header("Expect"), std::nullopt);
}

TEST_F(CurlTransportTest, StatusesAreClassedWithBodyAndHeadersKept) {
    struct Case {
        int status;
        HttpResult result;
    };
    // A 304 tells the caller that its stored copy is still good, so it counts as success. By the
    // HTTP rules neither 204 nor 304 carries a body.
    for (Case c : {Case{204, HttpResult::Success}, Case{304, HttpResult::Success},
                   Case{404, HttpResult::HttpError}, Case{500, HttpResult::HttpError}}) {
        SCOPED_TRACE(c.status);
        const std::string path = "/s" + std::to_string(c.status);
        server_.Route(path, {c.status, {{"X-Reason", "r"}}, c.status >= 400 ? "why" : ""});
        auto response = Exchange(Request(HttpMethod::Get, path));
        EXPECT_EQ(response.result, c.result);
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(response.Header("x-reason"), "r");
        EXPECT_EQ(response.body, c.status >= 400 ? "why" : "");
    }
}

TEST_F(CurlTransportTest, RedirectIsFollowedAndOnlyTheFinalHeadersKept) {
    // X-Hop is sent with the redirect alone. Headers gathered from one hop have to be dropped when
    // the next begins, or lookups would mix the two.
    server_.Route("/old", {302, {{"Location", "/new"}, {"X-Hop", "1"}}, ""});
    server_.Route("/new", {200, {{"X-Final", "yes"}}, "here"});

    auto response = Exchange(Request(HttpMethod::Get, "/old"));

    EXPECT_EQ(response.result, HttpResult::Success);
    EXPECT_EQ(response.body, "here");
    EXPECT_EQ(response.Header("X-Final"), "yes");
    EXPECT_EQ(response.Header("X-Hop"), std::nullopt);
}

TEST_F(CurlTransportTest, SlowAnswerTimesOut) {
    LoopbackRoute slow{200, {}, "late"};
    slow.delaySeconds = 5;
    server_.Route("/slow", slow);
    auto request = Request(HttpMethod::Get, "/slow");
    // The limit is far below the 5 second delay, so no status line arrives in time and the status
    // stays 0.
    request.timeoutSeconds = 0.2;

    auto response = Exchange(request);

    EXPECT_EQ(response.result, HttpResult::Timeout);
    EXPECT_EQ(response.status, 0);
    EXPECT_TRUE(response.body.empty());
    EXPECT_FALSE(response.error.empty());
}

TEST_F(CurlTransportTest, TransportFailuresAreConnectionErrors) {
    LoopbackRoute drop;
    drop.fault = Fault::Drop;
    server_.Route("/drop", drop);
    // Starting a second server and stopping it gives an address where nothing listens any more;
    // the URL is taken while the server is still up.
    engine::test::LoopbackServer closed;
    const std::string closedUrl = closed.Url("/x");
    closed.Stop();

    auto dropped = Exchange(Request(HttpMethod::Get, "/drop"));
    HttpRequest refused;
    refused.url = closedUrl;
    auto refusedResponse = Exchange(refused);
    HttpRequest notWeb;
    // libcurl can read local files through this scheme, so the transport has to limit itself to
    // web addresses. The empty body checked at the end shows that no file was read.
    notWeb.url = "file:///etc/hostname";
    auto notWebResponse = Exchange(notWeb);

    for (const auto& response : {dropped, refusedResponse, notWebResponse}) {
        EXPECT_EQ(response.result, HttpResult::ConnectionError) << response.error;
        EXPECT_EQ(response.status, 0);
        EXPECT_FALSE(response.error.empty());
    }
    EXPECT_TRUE(notWebResponse.body.empty());
}

TEST_F(CurlTransportTest, HeaderThatCouldSplitTheRequestIsRefusedBeforeSending) {
    server_.Route("/x", {200, {}, "ok"});
    // The rows cover a line break in a value, a line break in a name, a colon in a name, and an
    // empty name. A colon would end the name early, making "X:D" a header X.
    for (const auto& header : std::vector<std::pair<std::string, std::string>>{
             {"X-A", "1\r\nX-Injected: 1"}, {"X-B\nX-C", "1"}, {"X:D", "1"}, {"", "1"}}) {
        auto request = Request(HttpMethod::Get, "/x");
        request.headers = {header};
        auto response = Exchange(request);
        EXPECT_EQ(response.result, HttpResult::ConnectionError);
    }
    // No recorded request shows that the refusal came before anything was sent.
    EXPECT_TRUE(server_.Requests().empty());
}

TEST_F(CurlTransportTest, CancellingAHangingRequestAnswersCancelledAtOnce) {
    LoopbackRoute hang;
    hang.fault = Fault::Hang;
    server_.Route("/hang", hang);
    CancellationTokenSource source;
    auto request = Request(HttpMethod::Get, "/hang");
    request.token = source.Token();

    auto answers = Start(request);
    // Waiting until the server holds the request makes sure the cancel hits one in flight, not one
    // still to be sent.
    ASSERT_TRUE(server_.WaitForRequests(1));
    MainThread::Drain();
    // Nothing may be answered before the cancel, otherwise the result below would not come from
    // it.
    EXPECT_TRUE(answers->empty());
    source.Cancel();

    ASSERT_TRUE(PumpUntil([&] { return !answers->empty(); }));
    EXPECT_EQ(answers->front().result, HttpResult::Cancelled);
    EXPECT_EQ(answers->front().status, 0);
}

TEST_F(CurlTransportTest, AlreadyCancelledTokenSendsNothing) {
    server_.Route("/x", {200, {}, "ok"});
    CancellationTokenSource source;
    source.Cancel();
    auto request = Request(HttpMethod::Get, "/x");
    request.token = source.Token();

    auto answers = Start(request);
    // Even when the outcome is already known, the callback waits for the main thread to be pumped,
    // so callers can finish their own setup after Send returns.
    EXPECT_TRUE(answers->empty()) << "never answered inside Send";
    ASSERT_TRUE(PumpUntil([&] { return !answers->empty(); }));

    EXPECT_EQ(answers->front().result, HttpResult::Cancelled);
    EXPECT_TRUE(server_.Requests().empty());
}

TEST_F(CurlTransportTest, ShutdownAnswersPendingRequestsCancelled) {
    LoopbackRoute hang;
    hang.fault = Fault::Hang;
    server_.Route("/hang", hang);
    auto pending = Start(Request(HttpMethod::Get, "/hang"));
    ASSERT_TRUE(server_.WaitForRequests(1));

    // TearDown calls Shutdown again, so it has to bear being called twice.
    transport_->Shutdown();
    // A request sent after shutdown still gets its answer; dropping it silently would leave the
    // caller waiting.
    auto late = Start(Request(HttpMethod::Get, "/hang"));
    ASSERT_TRUE(PumpUntil([&] { return !pending->empty() && !late->empty(); }));

    EXPECT_EQ(pending->front().result, HttpResult::Cancelled);
    EXPECT_EQ(late->front().result, HttpResult::Cancelled);
    // Just the first request reached the server, so the late one was answered without being sent.
    EXPECT_EQ(server_.Requests().size(), 1u);
}

TEST_F(CurlTransportTest, DownloadStreamsIntoTheFileAndReplacesTheOldOne) {
    // A body of 200 KiB arrives in several pieces. The pattern repeats every 251 bytes, which does
    // not line up with power-of-two buffers, so a lost, repeated or swapped piece changes the
    // content.
    std::string content(200 * 1024, '\0');
    for (size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(i * 31 % 251);
    server_.Route("/big.bin", {200, {{"Content-Type", "application/octet-stream"}}, content});
    const auto target = dir_ / "cache/big.bin";  // the folder is made on the way
    auto request = Request(HttpMethod::Get, "/big.bin");
    request.downloadPath = target;

    auto first = Exchange(request);
    // Changing one byte tells the second download from the first, so a file that was not replaced
    // would fail the comparison.
    content[0] = 'X';
    server_.Route("/big.bin", {200, {}, content});
    auto second = Exchange(request);

    EXPECT_EQ(first.result, HttpResult::Success);
    EXPECT_EQ(second.result, HttpResult::Success);
    EXPECT_TRUE(second.body.empty()) << "the body goes to the file, not to memory";
    EXPECT_EQ(engine::test::ReadText(target), content);
    // The body is gathered in a .part file beside the target, which must be gone once the download
    // is complete.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "cache/big.bin.part"));
}

TEST_F(CurlTransportTest, EmptyDownloadMakesAnEmptyFile) {
    // With no body bytes arriving there is nothing to trigger a write, so the file has to be made
    // without one.
    server_.Route("/empty", {200, {}, ""});
    auto request = Request(HttpMethod::Get, "/empty");
    request.downloadPath = dir_ / "empty.bin";

    EXPECT_EQ(Exchange(request).result, HttpResult::Success);
    EXPECT_EQ(engine::test::ReadText(dir_ / "empty.bin"), "");
}

TEST_F(CurlTransportTest, DownloadThatDoesNotSucceedLeavesTheOldFileAndNoPart) {
    const auto target = dir_ / "level.json";
    const auto part = dir_ / "level.json.part";
    // The text of an error answer belongs in the response body, where the caller can read it, and
    // not in the target file.
    LoopbackRoute missing{404, {}, "not here"};
    // This row succeeds yet brings no content, so success alone must not replace the target, or
    // the old file would end up empty.
    LoopbackRoute unchanged{304, {{"ETag", "\"1\""}}, ""};
    LoopbackRoute cut{200, {}, std::string(10000, 'a')};
    cut.fault = Fault::DropMidBody;
    // The server sends 4000 of the 10000 bytes and then drops or stalls, so the failure comes when
    // part of the body has already arrived.
    cut.partialBytes = 4000;
    LoopbackRoute slow{200, {}, std::string(10000, 'b')};
    slow.fault = Fault::StallMidBody;
    slow.partialBytes = 4000;
    struct Case {
        const char* path;
        LoopbackRoute route;
        double timeout;
        HttpResult result;
        const char* body;
    };
    for (const Case& c : {Case{"/missing", missing, 0, HttpResult::HttpError, "not here"},
                          Case{"/unchanged", unchanged, 0, HttpResult::Success, ""},
                          Case{"/cut", cut, 0, HttpResult::ConnectionError, ""},
                          Case{"/slow", slow, 0.3, HttpResult::Timeout, ""}}) {
        SCOPED_TRACE(c.path);
        // The old content is written afresh for each row, so damage done by one case cannot carry
        // over into the next.
        engine::test::WriteText(target, "old");
        server_.Route(c.path, c.route);
        auto request = Request(HttpMethod::Get, c.path);
        request.downloadPath = target;
        request.timeoutSeconds = c.timeout;

        auto response = Exchange(request);

        EXPECT_EQ(response.result, c.result) << response.error;
        // For the cut and stalled rows this also means that the bytes received so far are not
        // passed off as a body.
        EXPECT_EQ(response.body, c.body);
        EXPECT_EQ(engine::test::ReadText(target), "old");
        EXPECT_FALSE(std::filesystem::exists(part));
    }
}

TEST_F(CurlTransportTest, CancelledDownloadRemovesThePartialFile) {
    LoopbackRoute stall{200, {}, std::string(10000, 'z')};
    stall.fault = Fault::StallMidBody;
    stall.partialBytes = 3000;
    server_.Route("/stall", stall);
    const auto target = dir_ / "pack.bin";
    const auto part = dir_ / "pack.bin.part";
    CancellationTokenSource source;
    auto request = Request(HttpMethod::Get, "/stall");
    request.downloadPath = target;
    request.token = source.Token();

    auto answers = Start(request);
    // The first bytes are on disk while the rest is still coming.
    ASSERT_TRUE(PumpUntil([&] {
        std::error_code ec;
        // With an error code, file_size reports a missing file instead of throwing, so the wait
        // simply tries again until the .part file exists and holds all 3000 bytes sent.
        return std::filesystem::file_size(part, ec) == 3000 && !ec;
    }));
    source.Cancel();
    ASSERT_TRUE(PumpUntil([&] { return !answers->empty(); }));

    EXPECT_EQ(answers->front().result, HttpResult::Cancelled);
    EXPECT_FALSE(std::filesystem::exists(part));
    // There was no earlier file here, so a target that exists would have to be the incomplete
    // download.
    EXPECT_FALSE(std::filesystem::exists(target));
}

TEST_F(CurlTransportTest, HttpFacadeCompletesTheTaskAndReportsTheExchange) {
    server_.Route("/news", {200, {}, "fresh"});
    server_.Route("/put", {500, {}, "broken"});
    // The transport and the hook belong to the Http class, not to this test, so both are cleared
    // further down. The hook also captures journal by reference and must not outlive it.
    Http::SetTransport(transport_);
    std::vector<std::string> journal;
    Http::OnExchange = [&](const HttpRequest& request, const HttpResponse& response) {
        EXPECT_TRUE(MainThread::IsMainThread());
        journal.push_back(std::string(ToString(request.method)) + " " + request.url + " " +
                          ToString(response.result) + " " + std::to_string(response.status));
    };

    // Both requests are started before either is waited for, so they are in flight together.
    auto get = Http::Get(server_.Url("/news"), {{"Accept", "text/plain"}}, 5);
    auto put = Http::Put(server_.Url("/put"), "data");
    ASSERT_TRUE(PumpUntil([&] { return get.IsCompleted() && put.IsCompleted(); }));
    Http::OnExchange = nullptr;
    Http::SetTransport(nullptr);

    EXPECT_EQ(get.Result().body, "fresh");
    // A 500 still completes the task with a readable response; the failure is told by the result
    // field.
    EXPECT_EQ(put.Result().result, HttpResult::HttpError);
    ASSERT_EQ(journal.size(), 2u);
    // The two exchanges may finish in either order, so the entries are searched for and not read
    // by position.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "GET " + server_.Url("/news") + " Success 200"),
              journal.end());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "PUT " + server_.Url("/put") + " HttpError 500"),
              journal.end());
}

}  // namespace

/*
 * Drives ScriptedTransport, which answers HTTP requests from a JSON list, and the Http facade on
 * top of it. A test sends a request, the callback stores the response in a shared vector, and
 * calls to MainThread::Drain stand for the frames that carry the answer along. The main-thread
 * queue, the engine states and the facade's transport are static state shared between tests, so
 * the fixture drains and releases, and a test that installs a transport removes it again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/net/Http.h"
#include "engine/net/ScriptedTransport.h"
#include "support/NetTestSupport.h"
#include "tests/engine/async/FrameDriver.h"

using namespace engine;
using nlohmann::ordered_json;

namespace {

class ScriptedTransportTest : public ::testing::Test {
  protected:
    // Released before each test as well as after it, so that state left by an earlier test in the
    // same process does not reach this one.
    void SetUp() override { EngineStates::ReleaseAll(); }
    void TearDown() override {
        // An answer needs two drains after Send, so a single one could leave a callback queued for
        // the next test.
        MainThread::Drain();
        MainThread::Drain();
        EngineStates::ReleaseAll();
    }

    // The callback shares ownership of the vector, so an answer that comes after the test body has
    // ended still has somewhere to go. A vector, rather than one response, lets a test see that a
    // request was answered twice or not at all.
    std::shared_ptr<std::vector<HttpResponse>> Send(ScriptedTransport& transport, HttpRequest request) {
        auto answers = std::make_shared<std::vector<HttpResponse>>();
        transport.Send(std::move(request), [answers](HttpResponse r) { answers->push_back(std::move(r)); });
        return answers;
    }

    // Fits only requests that are answered within two drains. With no answer, the size check
    // records a failure and a default response is returned, because front() on an empty vector is
    // undefined.
    HttpResponse Exchange(ScriptedTransport& transport, HttpRequest request) {
        auto answers = Send(transport, std::move(request));
        MainThread::Drain();
        MainThread::Drain();
        EXPECT_EQ(answers->size(), 1u);
        return answers->empty() ? HttpResponse{} : answers->front();
    }

    static HttpRequest Request(HttpMethod method, std::string url) {
        HttpRequest request;
        request.method = method;
        request.url = std::move(url);
        return request;
    }

    // Must stay declared before logScope_, which is initialised from it; members are initialised
    // in declaration order.
    std::shared_ptr<CaptureLogSink> log_ = std::make_shared<CaptureLogSink>();
    ScopedLogSink logScope_{log_};
    engine::test::TempDir dir_;
};

TEST_F(ScriptedTransportTest, FirstMatchingAnswerWins) {
    // The order of the entries matters, since the first match answers. The exact URL and the PUT
    // entry stand before the general prefix, which would otherwise take their requests. The
    // lower-case "get" also checks that the case of a method name does not matter.
    ScriptedTransport transport(ordered_json::parse(R"({"answers": [
        {"url": "https://x/a", "method": "get", "status": 200, "body": "exact", "headers": {"ETag": "\"1\""}},
        {"prefix": "https://x/", "method": "PUT", "status": 201, "body": "put"},
        {"prefix": "https://x/", "status": 202, "body": "prefix"},
        {"url": "https://y/slow", "error": "timeout"},
        {"url": "https://y/down", "error": "connection", "status": 200},
        {"url": "https://y/gone", "status": 410, "body": "gone", "headers": {"X-Why": "old"}}
    ]})"));
    struct Case {
        HttpMethod method;
        const char* url;
        HttpResult result;
        int status;
        const char* body;
    };
    for (const Case& c : {
             Case{HttpMethod::Get, "https://x/a", HttpResult::Success, 200, "exact"},
             Case{HttpMethod::Get, "https://x/a?v=2", HttpResult::Success, 202, "prefix"},
             Case{HttpMethod::Put, "https://x/a", HttpResult::Success, 201, "put"},
             Case{HttpMethod::Get, "https://x/", HttpResult::Success, 202, "prefix"},
             Case{HttpMethod::Get, "https://x", HttpResult::ConnectionError, 0, ""},
             Case{HttpMethod::Get, "https://z/a", HttpResult::ConnectionError, 0, ""},
             Case{HttpMethod::Get, "https://y/slow", HttpResult::Timeout, 0, ""},
             Case{HttpMethod::Get, "https://y/down", HttpResult::ConnectionError, 0, ""},
             Case{HttpMethod::Get, "https://y/gone", HttpResult::HttpError, 410, "gone"},
         }) {
        SCOPED_TRACE(std::string(ToString(c.method)) + " " + c.url);
        auto response = Exchange(transport, Request(c.method, c.url));
        EXPECT_EQ(response.result, c.result);
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(response.body, c.body);
    }
    EXPECT_EQ(Exchange(transport, Request(HttpMethod::Get, "https://x/a")).Header("etag"), "\"1\"");
    EXPECT_EQ(Exchange(transport, Request(HttpMethod::Get, "https://y/gone")).Header("x-why"), "old");
    // The first two entries are for GET and PUT, so HEAD reaches the prefix entry, whose body
    // "prefix" has to be dropped.
    EXPECT_EQ(Exchange(transport, Request(HttpMethod::Head, "https://x/a")).body, "") << "HEAD has no body";
}

TEST_F(ScriptedTransportTest, AnswerArrivesInTheSecondDrainAfterSend) {
    ScriptedTransport transport(ordered_json::parse(R"({"answers": []})"));

    auto answers = Send(transport, Request(HttpMethod::Get, "https://x/"));
    EXPECT_TRUE(answers->empty());
    MainThread::Drain();
    EXPECT_TRUE(answers->empty()) << "not in the frame that sent it";
    MainThread::Drain();
    ASSERT_EQ(answers->size(), 1u);
    EXPECT_EQ(answers->front().result, HttpResult::ConnectionError);
    // One more drain shows that the answer is not delivered again.
    MainThread::Drain();
    EXPECT_EQ(answers->size(), 1u);
}

TEST_F(ScriptedTransportTest, CancelledBeforeDeliveryIsAnsweredCancelled) {
    ScriptedTransport transport(ordered_json::parse(R"({"answers": [{"prefix": "https://", "body": "x"}]})"));
    CancellationTokenSource source;
    auto request = Request(HttpMethod::Get, "https://x/");
    request.token = source.Token();

    auto answers = Send(transport, request);
    MainThread::Drain();
    // Falls between the two drains, when the request has been sent but its answer has not been
    // delivered. The scripted body must then give way to Cancelled.
    source.Cancel();
    MainThread::Drain();

    ASSERT_EQ(answers->size(), 1u);
    EXPECT_EQ(answers->front().result, HttpResult::Cancelled);
}

TEST_F(ScriptedTransportTest, NeverAnswersUntilCancelled) {
    ScriptedTransport transport(
        ordered_json::parse(R"({"answers": [{"prefix": "https://hang/", "never": true}]})"));
    CancellationTokenSource source;
    auto request = Request(HttpMethod::Get, "https://hang/config");
    request.token = source.Token();

    auto answers = Send(transport, request);
    // Far more drains than the two an ordinary answer needs, so an empty vector here means waiting
    // and not merely late.
    for (int frame = 0; frame < 10; ++frame)
        MainThread::Drain();
    EXPECT_TRUE(answers->empty());
    EXPECT_EQ(transport.WaitingCount(), 1u);
    source.Cancel();
    EXPECT_TRUE(answers->empty()) << "never inside Cancel";
    // After Cancel a single drain is enough, unlike the two needed after Send.
    MainThread::Drain();

    ASSERT_EQ(answers->size(), 1u);
    EXPECT_EQ(answers->front().result, HttpResult::Cancelled);
    EXPECT_EQ(transport.WaitingCount(), 0u);
}

// A request with a time-out that the script never answers times out at its own time, on the clock the
// frames move; one without a time-out keeps waiting.
TEST_F(ScriptedTransportTest, ANeverAnswerTimesOutAtTheRequestsOwnTimeOut) {
    engine::testing::FrameDriver frames;
    ScriptedTransport transport(
        ordered_json::parse(R"({"answers": [{"prefix": "https://hang/", "never": true}]})"));
    // Has no token, so only its time-out can end it; the second request has a token and no
    // time-out, so only Cancel can.
    auto comPrazo = Request(HttpMethod::Head, "https://hang/time");
    comPrazo.timeoutSeconds = 5.0;
    auto semPrazo = Request(HttpMethod::Head, "https://hang/other");
    CancellationTokenSource source;
    semPrazo.token = source.Token();
    auto respostas = Send(transport, comPrazo);
    auto espera = Send(transport, semPrazo);
    // The counts bracket the 5 seconds: no answer after 299 frames, one after 301. At 60 frames a
    // second the time-out falls on frame 300, so a different frame length in the driver would need
    // other counts here.
    frames.Frames(299);
    EXPECT_TRUE(respostas->empty());
    frames.Frames(2);
    ASSERT_EQ(respostas->size(), 1u);
    EXPECT_EQ(respostas->front().result, HttpResult::Timeout);
    // The timed-out request has left the waiting list; the one without a time-out is still in it.
    EXPECT_EQ(transport.WaitingCount(), 1u);
    frames.Frames(600);
    EXPECT_TRUE(espera->empty());
    source.Cancel();
    frames.Frame();
    ASSERT_EQ(espera->size(), 1u);
    EXPECT_EQ(espera->front().result, HttpResult::Cancelled);
    EXPECT_EQ(respostas->size(), 1u) << "answered once";
}

TEST_F(ScriptedTransportTest, DestroyingTheTransportAnswersWaitingRequests) {
    CancellationTokenSource source;
    std::shared_ptr<std::vector<HttpResponse>> answers;
    {
        ScriptedTransport transport(ordered_json::parse(R"({"answers": [{"prefix": "", "never": true}]})"));
        auto request = Request(HttpMethod::Get, "https://a/");
        request.token = source.Token();
        answers = Send(transport, request);
    }
    // The test leaves open whether the answer comes from the destructor or from this drain; it
    // asks only that there is exactly one at the end.
    MainThread::Drain();
    source.Cancel();  // the transport is gone: its registration must not answer twice
    MainThread::Drain();

    ASSERT_EQ(answers->size(), 1u);
    EXPECT_EQ(answers->front().result, HttpResult::Cancelled);
}

TEST_F(ScriptedTransportTest, DownloadWritesTheFileOnlyOnSuccess) {
    ScriptedTransport transport(ordered_json::parse(R"({"answers": [
        {"url": "https://cdn/ok", "body": "new bytes"},
        {"url": "https://cdn/missing", "status": 404, "body": "nope"},
        {"url": "https://cdn/same", "status": 304},
        {"url": "https://cdn/down", "error": "connection"}
    ]})"));
    // All cases share this one path, so the file has to be reset for each of them.
    const auto target = dir_ / "asset.bin";
    struct Case {
        const char* url;
        HttpResult result;
        const char* body;
        const char* file;
    };
    // The 404 keeps its body in the response and leaves the file alone. The 304 counts as Success
    // and still leaves the file alone, so Success by itself does not prove that a new file was
    // written. For the 200 the bytes go to the file and the response body stays empty.
    for (const Case& c : {Case{"https://cdn/missing", HttpResult::HttpError, "nope", "old"},
                          Case{"https://cdn/same", HttpResult::Success, "", "old"},
                          Case{"https://cdn/down", HttpResult::ConnectionError, "", "old"},
                          Case{"https://cdn/ok", HttpResult::Success, "", "new bytes"}}) {
        SCOPED_TRACE(c.url);
        // Known old content lets the check tell an untouched file from a written, emptied or
        // deleted one.
        engine::test::WriteText(target, "old");
        auto request = Request(HttpMethod::Get, c.url);
        request.downloadPath = target;
        auto response = Exchange(transport, request);
        EXPECT_EQ(response.result, c.result);
        EXPECT_EQ(response.body, c.body);
        EXPECT_EQ(engine::test::ReadText(target), c.file);
    }
}

TEST_F(ScriptedTransportTest, BodyFileIsReadInsideTheScriptFolderOnly) {
    std::filesystem::create_directories(dir_ / "scripts/bodies");
    engine::test::WriteText(dir_ / "scripts/bodies/config.json", "{\"a\":1}");
    // Lies beside the script folder and really exists, so only the folder rule can refuse it, not
    // a failed read.
    engine::test::WriteText(dir_ / "secret.txt", "secret");
    // nlohmann::json turns a braced list into an object when each element is a pair that starts
    // with a string, and into an array otherwise. The four entries are objects themselves, so
    // "answers" becomes an array.
    ordered_json config = {{"answers",
                            {{{"url", "https://x/in"}, {"body_file", "bodies/config.json"}},
                             {{"url", "https://x/up"}, {"body_file", "../secret.txt"}},
                             {{"url", "https://x/abs"}, {"body_file", (dir_ / "secret.txt").string()}},
                             {{"url", "https://x/none"}, {"body_file", "bodies/none.json"}}}}};
    ScriptedTransport transport(config, dir_ / "scripts");

    EXPECT_EQ(Exchange(transport, Request(HttpMethod::Get, "https://x/in")).body, "{\"a\":1}");
    for (const char* url : {"https://x/up", "https://x/abs", "https://x/none"}) {
        auto response = Exchange(transport, Request(HttpMethod::Get, url));
        // An unusable body file makes the whole exchange fail, rather than giving a 200 with an
        // empty body.
        EXPECT_EQ(response.result, HttpResult::ConnectionError) << url;
        EXPECT_TRUE(response.body.empty()) << url;
    }
    // One warning for each of the three refused files and none for the good one.
    EXPECT_EQ(log_->Count(LogLevel::Warning), 3u);
}

TEST_F(ScriptedTransportTest, MalformedAnswersAreSkippedWithAWarning) {
    ScriptedTransport transport(ordered_json::parse(R"({"answers": [
        "text", {"body": "no url"}, {"url": "https://x/", "status": "200"}, {"url": "https://x/", "status": 7},
        {"url": "https://x/", "headers": [1]}, {"url": "https://x/", "method": 3},
        {"url": "https://x/", "status": 200, "body": "valid"}
    ]})"));

    // Seven entries, of which six are bad: a plain string, no URL, a status given as text, a
    // status of 7, headers given as an array, and a numeric method.
    EXPECT_EQ(transport.Answers().size(), 1u);
    EXPECT_EQ(log_->Count(LogLevel::Warning), 6u);
    // Four of the bad entries carry this same URL and stand earlier, so if one of them had been
    // kept it could have answered first, without this body.
    EXPECT_EQ(Exchange(transport, Request(HttpMethod::Get, "https://x/")).body, "valid");
    // An object in place of the array gives no answers and does not throw.
    ScriptedTransport notArray(ordered_json::parse(R"({"answers": {"url": "https://x/"}})"));
    EXPECT_TRUE(notArray.Answers().empty());
}

TEST_F(ScriptedTransportTest, HttpFacadeClassesCancellationWithoutThrowing) {
    auto transport = std::make_shared<ScriptedTransport>(
        ordered_json::parse(R"({"answers": [{"prefix": "https://x/", "body": "hello"},
                                            {"prefix": "https://hang/", "never": true}]})"));
    Http::SetTransport(transport);
    std::vector<std::string> journal;
    // The hook holds a reference to the local journal, so it must be cleared before this test
    // returns.
    Http::OnExchange = [&](const HttpRequest& request, const HttpResponse& response) {
        journal.push_back(std::string(ToString(request.method)) + " " + request.url + " " +
                          ToString(response.result) + " " + std::to_string(response.status));
    };
    CancellationTokenSource source;

    auto hello = Http::Get("https://x/hi");
    auto waiting = Http::Head("https://hang/", {}, 0, source.Token());
    // These two drains complete the first request, while the second stays open until Cancel. That
    // fixes the order of the journal entries checked below.
    MainThread::Drain();
    MainThread::Drain();
    source.Cancel();
    MainThread::Drain();
    // Cleared before the checks, because a failing ASSERT returns at once and would leave the hook
    // and the transport set for later tests.
    Http::OnExchange = nullptr;
    Http::SetTransport(nullptr);

    ASSERT_TRUE(hello.IsCompletedSuccessfully());
    EXPECT_EQ(hello.Result().body, "hello");
    ASSERT_TRUE(waiting.IsCompletedSuccessfully()) << "cancellation is a result, not a cancelled task";
    EXPECT_EQ(waiting.Result().result, HttpResult::Cancelled);
    EXPECT_THROW(waiting.Result().ThrowIfCancelled(), OperationCanceledException);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"GET https://x/hi Success 200", "HEAD https://hang/ Cancelled 0"}));
}

TEST_F(ScriptedTransportTest, HttpWithoutTransportFailsAtTheNextDrain) {
    Http::SetTransport(nullptr);

    auto task = Http::Download("https://x/file", dir_ / "file");
    EXPECT_FALSE(task.IsCompleted());
    // One drain is enough here, since the facade fails the request itself and no transport takes
    // part.
    MainThread::Drain();

    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.Result().result, HttpResult::ConnectionError);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "file"));
}

}  // namespace

namespace {

// Stands for a simulated server behind the script.
class RecordingTransport : public HttpTransport {
  public:
    void Send(HttpRequest request, HttpCallback done) override {
        urls.push_back(request.url);
        // Posted instead of called directly, so the sender does not get its answer while it is
        // still inside Send.
        MainThread::Post([done = std::move(done)] {
            HttpResponse response;
            // A status that the script does not use, so the test can tell which transport
            // answered.
            response.status = 204;
            response.result = HttpResult::Success;
            done(response);
        });
    }
    std::vector<std::string> urls;
};

TEST_F(ScriptedTransportTest, WhatTheScriptDoesNotAnswerGoesToTheFallback) {
    auto fallback = std::make_shared<RecordingTransport>();
    ScriptedTransport transport(
        ordered_json::parse(R"({"answers": [{"url": "https://x/a", "status": 500}]})"), {}, fallback);
    // A scripted error is still an answer: the 500 is returned and the request is not passed on.
    EXPECT_EQ(Exchange(transport, Request(HttpMethod::Get, "https://x/a")).status, 500);
    EXPECT_EQ(Exchange(transport, Request(HttpMethod::Get, "https://x/b")).status, 204);
    // Lists only the unmatched URL, which shows that the fallback did not see the scripted one.
    EXPECT_EQ(fallback->urls, std::vector<std::string>{"https://x/b"});
}

}  // namespace

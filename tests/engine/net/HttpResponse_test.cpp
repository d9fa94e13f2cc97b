/*
 * Checks HttpResponse on its own, with no transport: how a status number maps to a result, how
 * headers are looked up, and which result makes ThrowIfCancelled throw. Each test builds its own
 * data and shares no state with the others.
 */
#include <gtest/gtest.h>

#include "engine/async/OperationCanceledException.h"
#include "engine/net/HttpResponse.h"

using namespace engine;

namespace {

TEST(HttpResponse, StatusClasses) {
    struct Case {
        int status;
        HttpResult result;
    };
    // The cases sit on both sides of each boundary: 99 and 100, 399 and 400. Redirects and 304
    // count as Success, so code that needs a body has to look at the status as well.
    for (Case c :
         {Case{0, HttpResult::ConnectionError}, Case{99, HttpResult::ConnectionError},
          Case{100, HttpResult::Success}, Case{200, HttpResult::Success}, Case{204, HttpResult::Success},
          Case{301, HttpResult::Success}, Case{304, HttpResult::Success}, Case{399, HttpResult::Success},
          Case{400, HttpResult::HttpError}, Case{404, HttpResult::HttpError},
          Case{503, HttpResult::HttpError}, Case{999, HttpResult::HttpError}}) {
        EXPECT_EQ(ClassifyStatus(c.status), c.result) << c.status;
    }
}

TEST(HttpResponse, HeaderLookUpIgnoresCaseAndTakesTheFirst) {
    HttpResponse response;
    response.headers = {{"Content-Type", "text/plain"}, {"Set-Cookie", "a=1"}, {"set-cookie", "b=2"}};

    EXPECT_EQ(response.Header("content-type"), "text/plain");
    EXPECT_EQ(response.Header("SET-COOKIE"), "a=1");
    // One letter short of a stored name, so a lookup by prefix would fail here.
    EXPECT_EQ(response.Header("Content-Typ"), std::nullopt);
    EXPECT_EQ(response.Header(""), std::nullopt);
}

TEST(HttpResponse, ThrowIfCancelledThrowsOnlyForCancelled) {
    EXPECT_THROW(HttpResponse::Failure(HttpResult::Cancelled, "x").ThrowIfCancelled(),
                 OperationCanceledException);
    for (HttpResult other :
         {HttpResult::Success, HttpResult::ConnectionError, HttpResult::Timeout, HttpResult::HttpError}) {
        EXPECT_NO_THROW(HttpResponse::Failure(other, "x").ThrowIfCancelled()) << ToString(other);
    }
}

}  // namespace

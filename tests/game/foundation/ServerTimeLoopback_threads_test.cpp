/*
 * Checks that one HEAD request, sent through curl to a local server, ends as a one-hour offset in
 * the trusted clock. Device clock, settings, address and transport are set before the reset, so
 * that the client used afterwards works with them; then the engine is stepped until the request
 * completes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "LoopbackTimeServer.h"
#include "engine/core/EngineFixture.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/Http.h"
#include "engine/storage/Settings.h"
#include "game/foundation/ServerTime.h"
#include "services/ServicesConfig.h"

namespace {

// The trusted clock over the real HTTP client, against a server on this machine.
TEST(ServerTimeLoopbackTest, AHeadRequestToARealServerGivesTheOffset) {
    LoopbackTimeServer server("Thu, 01 Jan 2026 13:00:00 GMT");
    auto clock = std::make_shared<engine::ManualClock>(
        engine::DateTime::ParseIso8601("2026-01-01T12:00:00Z")->Ticks());
    engine::Engine::Initialize();
    engine::Clock::Set(clock);
    engine::Settings::SetFolder(std::filesystem::path(BRIMVALE_SOURCE_DIR) / "data" / "settings");
    services::ServicesConfig::Set({{"serverTime", {{"url", server.Url()}}}});
    engine::Http::SetTransport(std::make_shared<engine::CurlTransport>());
    ServerTime::ResetForTests();

    auto request = ServerTime::Instance().TryConnectingAsync();
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Ten seconds of real time bound the loop, since the frozen device clock could never end it.
    while (!request.IsCompleted() && std::chrono::steady_clock::now() < limit) {
        engine::Engine::Step(0.0);  // the device clock stands still: no round trip is added
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(request.IsCompletedSuccessfully());
    EXPECT_TRUE(request.Result());
    EXPECT_EQ(server.Heads(), 1);
    ASSERT_TRUE(ServerTime::Instance().HasServerTime());
    // The server says 13:00 and the device 12:00; with a round trip of zero nothing is added, so
    // the difference is exact.
    EXPECT_EQ(ServerTime::Instance().ServerNowDiff()->TotalHours(), 1.0);

    ServerTime::ResetForTests();
    services::ServicesConfig::Reset();
    engine::Engine::Shutdown();
}

}  // namespace

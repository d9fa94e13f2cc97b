#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Journal.h"
#include "engine/net/Http.h"
#include "engine/net/ScriptedTransport.h"
#include "engine/storage/Settings.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/PlayerData.h"
#include "game/foundation/RemoteDefaultsFixture.h"
#include "game/foundation/SaveFolderFixture.h"
#include "game/foundation/ServerTime.h"
#include "game/liveops/RankingDataController.h"
#include "services/ServicesConfig.h"
#include "services/SimRankingServer.h"

// The menu's ranking setting: a temporary save, the built-in ranking addresses answered by the simulated
// ranking server behind a script that answers the trusted clock's HEAD, and the device clock at the headless
// runs' start (2026-01-01 12:00 UTC, season 2025-52).
class RankingTest : public SaveFolderTest {
  protected:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kTimeServer = "https://time.brimvale.invalid/";

    void SetUp() override {
        SaveFolderTest::SetUp();
        engine::Tweens::Install();
        engine::Settings::SetFolder(std::filesystem::path(BRIMVALE_SOURCE_DIR) / "data" / "settings");
        services::ServicesConfig::Set(Json{{"serverTime", {{"url", kTimeServer}}}});
        ServerTime::ResetForTests();
        RankingDataController::ResetForTests();
        clock_->SetUtcTicks(Utc("2026-01-01T12:00:00Z").Ticks());
        engine::Journal::StartCapture();
        Server(Json::object());
    }
    void TearDown() override {
        RankingDataController::ResetForTests();
        engine::Http::SetTransport(nullptr);
        server_.reset();
        engine::Journal::StopCapture();
        ServerTime::ResetForTests();
        services::ServicesConfig::Reset();
        SaveFolderTest::TearDown();
    }

    static engine::DateTime Utc(const char* iso) { return *engine::DateTime::ParseIso8601(iso); }

    // A new ranking server from a "rankingServer" section; the trusted clock's site answers when `online`,
    // with the device clock's time.
    void Server(const Json& section, bool online = true) {
        server_ = services::SimRankingServer::Create(section);
        online_ = online;
        Json answers = Json::array();
        if (online) {
            answers.push_back({{"url", kTimeServer},
                               {"method", "HEAD"},
                               {"status", 200},
                               {"headers", {{"Date", engine::DateTime::UtcNow().ToWebDateString()}}}});
        }
        engine::Http::SetTransport(std::make_shared<engine::ScriptedTransport>(
            Json{{"answers", answers}}, std::filesystem::path(), server_));
    }

    // A document of the season with rows {public id, score}, picture 1.
    static Json Document(RankingSeason season, std::vector<std::pair<std::string, double>> rows,
                         int group = 0) {
        Json entries = Json::array();
        for (const auto& [id, score] : rows)
            entries.push_back({{"public_id", id}, {"name", "n" + id}, {"picture", 1}, {"score", score}});
        return {{"entries", entries},
                {"level_group", group},
                {"season", {{"year", season.year}, {"index", season.index}}}};
    }

    // What the server was asked for, in order: "GET 2025-52/global.json 200", "PUT sim-player-1 200".
    static std::vector<std::string> Asked() {
        std::vector<std::string> out;
        for (const auto& line : engine::Journal::Captured()) {
            const auto j = Json::parse(line);
            if (j["kind"] == "ranking.get")
                out.push_back("GET " + j["path"].get<std::string>() + " " + j["status"].dump());
            if (j["kind"] == "ranking.put")
                out.push_back("PUT " +
                              (j["public_id"].is_string() ? j["public_id"].get<std::string>() : "-") + " " +
                              j["status"].dump());
        }
        return out;
    }

    // The player as the ranking sees them: an avatar, a level and a season score saved at the ranking clock.
    void Player(double score, int level = 3, int picture = 4) {
        SaveGame::Instance().Save("personagem", picture);
        SaveGame::Instance().Save("nivel", level);
        SaveGame::Instance().Save("nome", std::string("Me"));
        PlayerData::SetRankingScore(score);
    }

    // A controller in the scene, with a trusted-time check under way as the clock object starts one.
    RankingDataController& Controller() {
        if (online_ && !ServerTime::Instance().IsConnected())
            ServerTime::Instance().TryConnectingAsync().Forget();
        auto& go = engine::GameObject::Create("Ranking");
        return go.AddComponent<RankingDataController>();
    }

    // Frames until the controller is idle again, at most `seconds` of game time.
    void Settle(RankingDataController& controller, double seconds = 2.0) {
        Frames(2);
        for (double t = 0; t < seconds && controller.IsInitializing(); t += 1.0 / 60.0)
            Frame();
        Frames(2);  // waits for the documents see them at the next pump
    }

    std::shared_ptr<services::SimRankingServer> server_;
    bool online_ = true;
    RemoteDefaults defaults_;
};

/*
 * Checks which ranking addresses are accepted and what stands in for a refused one. One test feeds
 * URLs straight to the check, one sets remote values and reads both address getters back, and one
 * compares the game's remote defaults with the constants in RankingNetworking, so those two must
 * change together.
 */
#include <gtest/gtest.h>

#include <string>

#include "RankingFixture.h"
#include "game/foundation/RemoteConfig.h"
#include "game/liveops/RankingNetworking.h"
#include "game/liveops/RankingRequestException.h"

namespace {

class RankingAddressTest : public RankingTest {};

TEST_F(RankingAddressTest, OnlySecureAddressesOrThisMachineAreTaken) {
    struct Case {
        const char* url;
        bool taken;
    } const cases[] = {
        {"https://ranking.example.invalid/ranking", true},
        {"HTTPS://ranking.example.invalid", true},
        {"http://127.0.0.1:8080/ranking", true},
        {"http://127.0.0.1/ranking", true},
        {"http://ranking.example.invalid/ranking", false},
        {"http://127.0.0.1.example.invalid/", false},
        {"http://127.0.0.1:80@example.invalid/", false},
        {"https://user@example.invalid/", false},
        {"https:///ranking", false},
        {"https://example.invalid/a b", false},
        {"ftp://example.invalid/", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(RankingNetworking::IsAcceptableUrl(c.url), c.taken);
    }
}

TEST_F(RankingAddressTest, ARemoteAddressThatIsNotSecureFallsBackToTheBuiltInOne) {
    EXPECT_EQ(RankingNetworking::DownloadBaseUrl(), RankingNetworking::DefaultDownloadBaseUrl);
    EXPECT_EQ(RankingNetworking::UploadUrl(), RankingNetworking::DefaultUploadUrl);
    // One address is refused and the other taken: each is judged on its own.
    RemoteDefaults::Set({{"ranking_download_base_url", "http://ranking.example.invalid/ranking"},
                         {"ranking_upload_url", "https://ranking.example.invalid/up"}});
    // Cleared so that the warning found below comes from the next call.
    log_->Clear();
    EXPECT_EQ(RankingNetworking::DownloadBaseUrl(), RankingNetworking::DefaultDownloadBaseUrl);
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning, "ranking_download_base_url"));
    EXPECT_EQ(RankingNetworking::UploadUrl(), "https://ranking.example.invalid/up");
}

TEST_F(RankingAddressTest, TheGamesDefaultsAreTheBuiltInEndpoints) {
    ::RemoteConfig::ResetForTests();
    const auto defaults = ::RemoteConfig::BuildDefaults();
    EXPECT_EQ(defaults->at("ranking_download_base_url").ToText(), RankingNetworking::DefaultDownloadBaseUrl);
    EXPECT_EQ(defaults->at("ranking_upload_url").ToText(), RankingNetworking::DefaultUploadUrl);
}

}  // namespace

/*
 * Checks the cross-promotion data on its own, without a panel: URL-scheme queries, cache file
 * names, store and banner addresses, the choice of the featured app, the filtering of app records,
 * reading from remote JSON, and the save file. The configuration tests fill a CrossPromoConfig by
 * hand or from JSON and then read back what it derives. The save tests start a task and run frames
 * until it completes, because the result is not there when the call returns. The simulated
 * URL-scheme helper and the temporary folder come from the CrossPromoTest fixture, so the tests
 * share no record of their own.
 */
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "CrossPromoTest.h"
#include "main/WorkersHeld.h"
#include "sdk/crosspromo/CrossPromoConfig.h"
#include "sdk/crosspromo/CrossPromoInfo.h"
#include "sdk/crosspromo/CrossPromoSaveData.h"
#include "sdk/urlscheme/UrlQuery.h"
#include "sdk/urlscheme/UrlScheme.h"

using namespace Zendrel::CrossPromo;
using Zendrel::UrlScheme::UrlQuery;
using Zendrel::UrlScheme::UrlScheme;

namespace {

using CrossPromoDataTest = CrossPromoTest;

// A record without a scheme can't be looked up as installed, so it counts as not installed when
// the main app is chosen; App("c") relies on this below.
CrossPromoInfo App(std::optional<std::string> id, std::optional<std::string> scheme = std::nullopt) {
    CrossPromoInfo info;
    info.Id = std::move(id);
    info.AppUrlScheme = std::move(scheme);
    return info;
}

TEST_F(CrossPromoDataTest, SchemesBecomeUrlsAndBlankTextIsNeverAsked) {
    EXPECT_EQ(UrlScheme::EnsureUrl("myapp"), "myapp:");
    EXPECT_EQ(UrlScheme::EnsureUrl("myapp://open"), "myapp://open");
    // The slash comes before the colon, so "path/with" is no scheme and the text passes through
    // unchanged. "myapp" has no colon at all and gains one.
    EXPECT_EQ(UrlScheme::EnsureUrl("path/with:colon"), "path/with:colon");
    EXPECT_TRUE(std::regex_match("my-app+1.x", UrlScheme::SchemePattern()));
    EXPECT_FALSE(std::regex_match("1app", UrlScheme::SchemePattern()));

    urlScheme_->SetInstalled({"myapp"});
    EXPECT_TRUE(UrlQuery::CanOpenUrl("myapp"));
    EXPECT_FALSE(UrlQuery::CanOpenUrl("otherapp"));
    EXPECT_FALSE(UrlQuery::CanOpenUrl("   "));
    EXPECT_FALSE(UrlQuery::CanOpenUrl(""));
    // Four questions were asked but only two reached the native helper, in their URL form. The
    // blank and empty texts were answered false beforehand.
    EXPECT_EQ(urlScheme_->Queries(), (std::vector<std::string>{"myapp:", "otherapp:"}));

    // A failure in the native helper must reach the caller as an exception, not be turned into
    // "not installed".
    urlScheme_->SetCallsOutcome(services::SimOutcome::ThrowsAtOnce("bridge down"));
    EXPECT_THROW(UrlQuery::CanOpenUrl("myapp"), std::runtime_error);
}

TEST_F(CrossPromoDataTest, CacheNamesComeFromTheId) {
    struct Case {
        std::optional<std::string> id;
        std::optional<std::string> icon, portrait, landscape;
    };
    // The part of the id from its dot on is replaced by the suffix: "studio.game" loses ".game"
    // and gives "studio.png". An empty id gives empty names and an absent id gives absent ones,
    // and the two must stay distinct.
    const Case cases[] = {
        {"game", "game.png", "game.banner.portrait.png", "game.banner.landscape.png"},
        {"studio.game", "studio.png", "studio.banner.portrait.png", "studio.banner.landscape.png"},
        {"", "", "", ""},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id.value_or("(null)"));
        const auto info = App(c.id);
        EXPECT_EQ(info.IconCacheFileName(), c.icon);
        EXPECT_EQ(info.GetBannerCacheFileName(Orientation::Portrait), c.portrait);
        EXPECT_EQ(info.GetBannerCacheFileName(Orientation::Landscape), c.landscape);
    }
    // The casts make values on both sides of the two valid orientations, 2 above and -1 below.
    // Both must throw instead of picking a banner.
    EXPECT_THROW(App("x").GetBannerCacheFileName(static_cast<Orientation>(2)), std::out_of_range);
    EXPECT_THROW(App("x").GetBannerUrl(static_cast<Orientation>(-1)), std::out_of_range);
}

TEST_F(CrossPromoDataTest, LinksAndBannerAddresses) {
    CrossPromoInfo info;
    info.LandscapeBannerUrl = "https://cdn/land.png";
    EXPECT_EQ(info.GetBannerUrl(Orientation::Portrait), "https://cdn/land.png");  // absent: the other shape
    info.PortraitBannerUrl = "";
    EXPECT_EQ(info.GetBannerUrl(Orientation::Portrait), "");  // empty is not absent
    EXPECT_EQ(info.StoreUrl(), std::nullopt);
    info.AndroidPackage = "io.studio.game";
    EXPECT_EQ(info.AndroidInAppLinkUrl(), "market://details?id=io.studio.game");
    // With no Url of its own, the record falls back to the Google Play address built from the
    // package. Once Url is set below, it wins over the package.
    EXPECT_EQ(info.StoreUrl(), info.GooglePlayStoreUrl());
    EXPECT_NE(info.StoreUrl()->find("id=io.studio.game"), std::string::npos);
    info.Url = "https://studio.example/game";
    EXPECT_EQ(info.StoreUrl(), "https://studio.example/game");
    EXPECT_EQ(info.ITunesStoreUrl(), std::nullopt);
    info.IosItunesId = "123";
    EXPECT_NE(info.ITunesStoreUrl()->find("/app/id123"), std::string::npos);
}

TEST_F(CrossPromoDataTest, MainAppIsTheFirstCandidateThatIsNotInstalled) {
    urlScheme_->SetInstalled({"installed"});
    CrossPromoConfig config;
    config.AppInfos = {App("a", "installed"), App("b", "missing"), App("c")};
    // The candidates are tried in this order: "nobody" matches no record, "a" is installed, and
    // "b" has a scheme that isn't installed, so "b" is returned and "c" is not needed.
    config.MainAppIds = {"nobody", "a", "b", "c"};
    ASSERT_NE(config.MainApp(), nullptr);
    EXPECT_EQ(config.MainApp()->Id, "b");

    // When the candidates run out the answer is null, so callers must check the pointer before
    // using it.
    config.MainAppIds = {"a"};
    EXPECT_EQ(config.MainApp(), nullptr);
    config.MainAppIds.clear();
    EXPECT_EQ(config.MainApp(), nullptr);

    // Randomised: every read reshuffles the stored candidates.
    config.MainAppIds = {"b", "c"};
    config.RandomizeMainApp = true;
    std::set<std::string> chosen;
    // With an even shuffle of two ids, the chance that 64 reads all give the same one is 2 in
    // 2^64, so both are expected in the set.
    for (int i = 0; i < 64; ++i)
        chosen.insert(*config.MainApp()->Id);
    EXPECT_EQ(chosen, (std::set<std::string>{"b", "c"}));
}

TEST_F(CrossPromoDataTest, RecordsWhoseIdCannotNameAFileAreDropped) {
    CrossPromoConfig config;
    // Slashes, spaces and leading dots rule an id out, while inner dots, digits, hyphens and
    // underscores are fine. The empty and absent ids stay, since they yield no usable file name in
    // the first place. That leaves three of seven, with one log line for each of the four dropped.
    config.AppInfos = {App("ok.game-1_x"), App("../x"), App("a/b"),       App("..hidden"),
                       App("sp ace"),      App(""),     App(std::nullopt)};
    config.DropUnsafeRecords();
    std::vector<std::optional<std::string>> kept;
    for (const auto& info : config.AppInfos)
        kept.push_back(info.Id);
    EXPECT_EQ(kept, (std::vector<std::optional<std::string>>{"ok.game-1_x", "", std::nullopt}));
    EXPECT_EQ(LoggedCount("[CrossPromo] Skipping the app"), 4);
}

TEST_F(CrossPromoDataTest, ConfigurationReadsFromRemoteJson) {
    // The unknown "Extra" key must not fail the read, and keys left out keep their defaults: an
    // absent banner address and RandomizeMainApp false.
    Remote(
        "CrossPromoConfig",
        Zendrel::RemoteConfig::RemoteConfigValue(std::string(
            R"({"AppInfos":[{"Id":"g","Title":"Game","IconUrl":"https://cdn/g.png","Extra":1}],"MainAppIds":["g"]})")));
    CrossPromoConfig config;
    ASSERT_TRUE(
        Zendrel::RemoteConfig::RemoteConfigManager::Instance().TryGetObject("CrossPromoConfig", config));
    ASSERT_EQ(config.AppInfos.size(), 1u);
    EXPECT_EQ(config.AppInfos[0].Title, "Game");
    EXPECT_EQ(config.AppInfos[0].PortraitBannerUrl, std::nullopt);
    EXPECT_FALSE(config.RandomizeMainApp);
}

TEST_F(CrossPromoDataTest, SaveFileRoundTripsAndMissingFileIsNone) {
    const std::string path = Path("cp.data");
    auto missing = CrossPromoSaveData::LoadFromFileAsync(path);
    ASSERT_TRUE(FramesUntil([&] { return missing.IsCompleted(); }));
    EXPECT_EQ(missing.Result(), nullptr);

    auto record = CrossPromoSaveData::Create();
    // The text is compared whole, so the order of the keys and the lack of spaces matter here as
    // well as the values.
    EXPECT_EQ(record->ToJsonText(), R"({"OpenedOnce":false,"LastMainAppId":""})");
    record->OpenedOnce = true;
    record->LastMainAppId = "studio.game";
    auto save = record->SaveToFileAsync(path);
    ASSERT_TRUE(FramesUntil([&] { return save.IsCompleted(); }));
    EXPECT_EQ(ReadFile("cp.data"), R"({"OpenedOnce":true,"LastMainAppId":"studio.game"})");

    auto loaded = CrossPromoSaveData::LoadFromFileAsync(path);
    ASSERT_TRUE(FramesUntil([&] { return loaded.IsCompleted(); }));
    EXPECT_TRUE(loaded.Result()->OpenedOnce);
    EXPECT_EQ(loaded.Result()->LastMainAppId, "studio.game");

    // A string where a boolean belongs faults the load. Only a missing file gives a null result.
    WriteFile("cp.data", R"({"OpenedOnce":"yes"})");
    auto bad = CrossPromoSaveData::LoadFromFileAsync(path);
    ASSERT_TRUE(FramesUntil([&] { return bad.IsCompleted(); }));
    EXPECT_TRUE(bad.IsFaulted());
}

// The first ask starts the save routine, and the two later ones only leave word that the record
// changed. When the write of "a" ends, the routine writes once more with the values of that
// moment, so "c" lands and "b" is skipped.
TEST_F(CrossPromoDataTest, ThreeSavesInOneFrameWriteTwiceWithTheLatestValuesLast) {
    std::vector<std::string> writes;
    CrossPromoSaveData::SetWriteListenerForTests([&](const std::string& text) { writes.push_back(text); });
    auto record = CrossPromoSaveData::Create();
    const std::string path = Path("cp.data");
    // The first write waits on its worker until the three asks are in (a fast worker would finish it inside
    // the first ask, and each ask would then write on its own).
    WorkersHeld held;
    record->LastMainAppId = "a";
    auto first = record->SaveToFileAsync(path);
    record->LastMainAppId = "b";
    auto second = record->SaveToFileAsync(path);
    record->LastMainAppId = "c";
    auto third = record->SaveToFileAsync(path);
    // Asks made during a running save complete at once, even though the worker is still held.
    // Their completion therefore doesn't mean that their values are on disk; the first task is the
    // one to wait for.
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_TRUE(third.IsCompleted());
    held.Release();
    ASSERT_TRUE(FramesUntil([&] { return first.IsCompleted(); }));
    EXPECT_EQ(writes, (std::vector<std::string>{R"({"OpenedOnce":false,"LastMainAppId":"a"})",
                                                R"({"OpenedOnce":false,"LastMainAppId":"c"})"}));
    EXPECT_EQ(ReadFile("cp.data"), writes.back());
    EXPECT_FALSE(record->IsSaveRoutineRunning());
}

TEST_F(CrossPromoDataTest, AFailedWriteFaultsAndTheNextRequestWritesAgain) {
    auto record = CrossPromoSaveData::Create();
    // The injected fault stays in force until it is set back to None, so it has to be cleared
    // before the second save.
    engine::AtomicFile::SetIoFaultForTests(engine::AtomicFile::IoStep::Write, ENOSPC);
    auto failed = record->SaveToFileAsync(Path("cp.data"));
    ASSERT_TRUE(FramesUntil([&] { return failed.IsCompleted(); }));
    EXPECT_TRUE(failed.IsFaulted());
    // The running mark must be dropped on failure too; otherwise the next ask would join a routine
    // that has already ended, and nothing would be written.
    EXPECT_FALSE(record->IsSaveRoutineRunning());
    engine::AtomicFile::SetIoFaultForTests(engine::AtomicFile::IoStep::None, 0);
    auto next = record->SaveToFileAsync(Path("cp.data"));
    ASSERT_TRUE(FramesUntil([&] { return next.IsCompleted(); }));
    EXPECT_TRUE(next.IsCompletedSuccessfully());
    EXPECT_EQ(ReadFile("cp.data"), R"({"OpenedOnce":false,"LastMainAppId":""})");
}

}  // namespace

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/text/DateTime.h"
#include "game/foundation/RankingData.h"
#include "game/foundation/RankingSeason.h"

// Typed names over the save keys of the player's profile and weekly ranking. Holds nothing itself: every read
// and write goes to SaveGame, so a write is one more coalesced save.
class PlayerData {
  public:
    // "personagem" while the player has not picked an avatar.
    static constexpr int32_t UnknownPicture = 100;

    static std::string Name();  // "nome"; the localised "voce" when absent
    static int32_t Picture();   // "personagem"
    static int32_t Level();     // "nivel"
    static int32_t CurrentBoss();
    static int32_t DefeatedBosses();

    // Absent ids read as nullopt; writing nullopt deletes the key.
    static std::optional<std::string> RankingPrivateId();
    static void SetRankingPrivateId(const std::optional<std::string>& value);
    static std::optional<std::string> RankingPublicId();
    static void SetRankingPublicId(const std::optional<std::string>& value);
    static int32_t RankingObsoleteId();

    // Stored unrounded, read to the nearest whole number (ties to even).
    static double RankingScore();
    // Also stamps RankingScoreSaveTime with the ranking clock (the trusted clock).
    static void SetRankingScore(double value);
    static double RankingScorePrevious();
    static void SetRankingScorePrevious(double value);
    // 1 for levels 0-5, 2 for 6-10, 3 for 11-15...
    static int32_t RankingLevelGroup();

    static std::optional<RankingData> GlobalRankingData();
    static void SetGlobalRankingData(const std::optional<RankingData>& value);
    static std::optional<RankingData> GlobalRankingDataPrevious();
    static void SetGlobalRankingDataPrevious(const std::optional<RankingData>& value);
    static std::optional<RankingData> GroupRankingData();
    static void SetGroupRankingData(const std::optional<RankingData>& value);
    static std::optional<RankingData> GroupRankingDataPrevious();
    static void SetGroupRankingDataPrevious(const std::optional<RankingData>& value);

    static RankingSeason RankingSeasonPendingReward();
    static void SetRankingSeasonPendingReward(const RankingSeason& value);
    static RankingSeason RankingLastSeasonRewarded();
    static void SetRankingLastSeasonRewarded(const RankingSeason& value);

    // 1970-01-01 00:00 UTC when absent.
    static engine::DateTime RankingScoreSaveTime();
    static void SetRankingScoreSaveTime(const engine::DateTime& value);
    static engine::DateTime RankingDownloadTime();
    static void SetRankingDownloadTime(const engine::DateTime& value);
    static engine::DateTime RankingScoreUploadTime();
    static void SetRankingScoreUploadTime(const engine::DateTime& value);

    // Round half to even, as every rounded score of the game.
    static double RoundScore(double value);
    static int32_t LevelGroupOf(int32_t level);
};

/*
 * Maps the profile and ranking accessors to SaveGame keys and supplies the value an absent key
 * reads as. Optional texts and ranking documents go through shared load and save helpers, in which
 * nullopt and a missing key are the same state. Absent seasons read as RankingSeason::Invalid()
 * and absent times as the Unix epoch. Setting the ranking score also stamps its save time from
 * ServerTime; the other setters touch one key each.
 */
#include "game/foundation/PlayerData.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/math/Mathf.h"
#include "engine/ui/Localization.h"
#include "game/foundation/SaveGame.h"
#include "game/foundation/ServerTime.h"

namespace {

std::optional<std::string> LoadText(std::string_view key) {
    std::string value;
    if (!SaveGame::Instance().TryLoad(key, value)) return std::nullopt;
    return value;
}

// Deletes the key on nullopt instead of storing an empty text, so that LoadText gives nullopt
// again afterwards.
void SaveText(std::string_view key, const std::optional<std::string>& value) {
    if (value) {
        SaveGame::Instance().Save(key, *value);
    } else {
        SaveGame::Instance().DeleteKey(key);
    }
}

std::optional<RankingData> LoadRanking(std::string_view key) {
    RankingData value;
    if (!SaveGame::Instance().TryLoad(key, value)) return std::nullopt;
    return value;
}

// The document is one value under one key, so its rows, season and CacheTag are replaced together
// and cannot drift apart.
void SaveRanking(std::string_view key, const std::optional<RankingData>& value) {
    if (value) {
        SaveGame::Instance().Save(key, *value);
    } else {
        SaveGame::Instance().DeleteKey(key);
    }
}

// The epoch lies before any real stamp, so a time never written compares as long past.
engine::DateTime LoadTime(std::string_view key) {
    return SaveGame::Instance().Load(key, engine::DateTime::UnixEpoch);
}

}  // namespace

std::string PlayerData::Name() {
    // The localised default only when needed: a key missing from a table warns.
    if (auto name = LoadText("nome")) return *name;
    return engine::Localization::Get("voce");
}

// The default matters beyond the picture shown: RankingData::AddEntry refuses a row that carries
// UnknownPicture.
int32_t PlayerData::Picture() {
    return SaveGame::Instance().Load("personagem", UnknownPicture);
}
int32_t PlayerData::Level() {
    return SaveGame::Instance().Load("nivel", 0);
}
int32_t PlayerData::CurrentBoss() {
    return SaveGame::Instance().Load("faseAtual", 1);
}
// The current boss is not beaten yet: a "faseAtual" of 4 means 3 defeated, and an absent key means
// 0.
int32_t PlayerData::DefeatedBosses() {
    return CurrentBoss() - 1;
}

std::optional<std::string> PlayerData::RankingPrivateId() {
    return LoadText("rankingPrivateId");
}
void PlayerData::SetRankingPrivateId(const std::optional<std::string>& value) {
    SaveText("rankingPrivateId", value);
}
std::optional<std::string> PlayerData::RankingPublicId() {
    return LoadText("rankingPublicId");
}
void PlayerData::SetRankingPublicId(const std::optional<std::string>& value) {
    SaveText("rankingPublicId", value);
}
int32_t PlayerData::RankingObsoleteId() {
    return SaveGame::Instance().Load("idRanking", 0);
}

// Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
double PlayerData::RoundScore(double value) {
    return engine::Mathf::RoundHalfEven(value);
}

// Rounded on reading only. Adding to this result and storing it back would lose the saved
// fraction: 10.4 reads as 10.
double PlayerData::RankingScore() {
    return RoundScore(SaveGame::Instance().Load("varskTotalGrande", 0.0));
}
// The stamp is renewed on each call, even when the score has not changed.
void PlayerData::SetRankingScore(double value) {
    SaveGame::Instance().Save("varskTotalGrande", value);
    // The ranking clock is the trusted clock.
    SetRankingScoreSaveTime(ServerTime::Instance().Now());
}
double PlayerData::RankingScorePrevious() {
    return RoundScore(SaveGame::Instance().Load("varskTotalUltima", 0.0));
}
// Leaves RankingScoreSaveTime alone, so that it keeps dating the current score.
void PlayerData::SetRankingScorePrevious(double value) {
    SaveGame::Instance().Save("varskTotalUltima", value);
}

// The division must not be an integer one: level 6 gives 1.2 and so group 2, where 6 / 5 would
// give 1. Level 0, the default, gives 0 and is lifted to group 1.
int32_t PlayerData::LevelGroupOf(int32_t level) {
    // In single precision, as the groups were always computed; a level from the save is never that large.
    return std::max(1, engine::Mathf::CeilToInt(static_cast<float>(level) / 5.0f));
}
int32_t PlayerData::RankingLevelGroup() {
    return LevelGroupOf(Level());
}

std::optional<RankingData> PlayerData::GlobalRankingData() {
    return LoadRanking("globalRanking");
}
// Does not move the old document to "globalRankingPrevious"; a caller that wants to keep it must
// store it there first. The same holds for the group ranking.
void PlayerData::SetGlobalRankingData(const std::optional<RankingData>& value) {
    SaveRanking("globalRanking", value);
}
std::optional<RankingData> PlayerData::GlobalRankingDataPrevious() {
    return LoadRanking("globalRankingPrevious");
}
void PlayerData::SetGlobalRankingDataPrevious(const std::optional<RankingData>& value) {
    SaveRanking("globalRankingPrevious", value);
}
std::optional<RankingData> PlayerData::GroupRankingData() {
    return LoadRanking("groupRanking");
}
void PlayerData::SetGroupRankingData(const std::optional<RankingData>& value) {
    SaveRanking("groupRanking", value);
}
std::optional<RankingData> PlayerData::GroupRankingDataPrevious() {
    return LoadRanking("groupRankingPrevious");
}
void PlayerData::SetGroupRankingDataPrevious(const std::optional<RankingData>& value) {
    SaveRanking("groupRankingPrevious", value);
}

// Never empty in type: with no reward pending the caller gets RankingSeason::Invalid() and has to
// test for it.
RankingSeason PlayerData::RankingSeasonPendingReward() {
    return SaveGame::Instance().Load("rankingSeasonPendingReward", RankingSeason::Invalid());
}
void PlayerData::SetRankingSeasonPendingReward(const RankingSeason& value) {
    SaveGame::Instance().Save("rankingSeasonPendingReward", value);
}
RankingSeason PlayerData::RankingLastSeasonRewarded() {
    return SaveGame::Instance().Load("rankingLastSeasonRewarded", RankingSeason::Invalid());
}
void PlayerData::SetRankingLastSeasonRewarded(const RankingSeason& value) {
    SaveGame::Instance().Save("rankingLastSeasonRewarded", value);
}

engine::DateTime PlayerData::RankingScoreSaveTime() {
    return LoadTime("rankingScoreSaveTime");
}
void PlayerData::SetRankingScoreSaveTime(const engine::DateTime& value) {
    SaveGame::Instance().Save("rankingScoreSaveTime", value);
}
engine::DateTime PlayerData::RankingDownloadTime() {
    return LoadTime("rankingDownloadTime");
}
// Storing a ranking document does not set this time; the caller records it separately.
void PlayerData::SetRankingDownloadTime(const engine::DateTime& value) {
    SaveGame::Instance().Save("rankingDownloadTime", value);
}
engine::DateTime PlayerData::RankingScoreUploadTime() {
    return LoadTime("rankingScoreUploadTime");
}
void PlayerData::SetRankingScoreUploadTime(const engine::DateTime& value) {
    SaveGame::Instance().Save("rankingScoreUploadTime", value);
}

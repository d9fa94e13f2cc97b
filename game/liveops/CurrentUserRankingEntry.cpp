/*
 * Moves the player's ranking row between the saved profile and the upload: one call fills it from
 * PlayerData, another writes the server ids back, and a third turns it into JSON text.
 */
#include "game/liveops/CurrentUserRankingEntry.h"

#include "engine/storage/JsonText.h"
#include "game/foundation/PlayerData.h"

CurrentUserRankingEntry CurrentUserRankingEntry::FromSaveGame() {
    CurrentUserRankingEntry entry;
    entry.private_id = PlayerData::RankingPrivateId().value_or(std::string());
    entry.public_id = PlayerData::RankingPublicId().value_or(std::string());
    entry.obsolete_id = PlayerData::RankingObsoleteId();
    entry.name = PlayerData::Name();
    entry.picture = PlayerData::Picture();
    entry.score = PlayerData::RankingScore();
    entry.level_group = PlayerData::RankingLevelGroup();
    return entry;
}

void CurrentUserRankingEntry::SaveIds() const {
    // The two ids are tested separately, so a row that holds just a public id stores that one and
    // leaves the saved private id alone.
    if (!private_id.empty()) PlayerData::SetRankingPrivateId(private_id);
    if (!public_id.empty()) PlayerData::SetRankingPublicId(public_id);
}

std::string CurrentUserRankingEntry::ToJsonText() const {
    std::string text;
    engine::JsonText::AppendValue(text, engine::ToJson(*this));
    return text;
}

/*
 * Copies the save file to and from one saved game of the games service. Both directions set
 * m_saving and go through Open, and OnSavedGameOpened forks on that flag: an upload goes on to
 * SaveGameData and OnSavedGameWritten, a download to OnSavedGameDataRead and ReplaceWithCloudCopy.
 * The callbacks hold a Ref and do nothing once the object is gone. The distance under
 * "distanciaTotal" decides which copy wins. A failed answer is logged and ends the chain, with no
 * retry here.
 */
#include "game/foundation/Nuvem.h"

#include <exception>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/BackgroundWriter.h"
#include "engine/storage/SaveFile.h"
#include "engine/text/Guid.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/TimeSpan.h"
#include "game/foundation/GerenciaTempo.h"
#include "game/foundation/SaveGame.h"
#include "services/PlayerServices.h"

engine::Ref<Nuvem> Nuvem::Instance;

namespace {

namespace fs = std::filesystem;

fs::path DataFolder() {
    return fs::path(engine::Application::persistentDataPath());
}
fs::path LocalSavePath() {
    return DataFolder() / SaveGame::DefaultSaveFile;
}

// The games service counts played time; ours is the distance driven, taken as seconds.
engine::TimeSpan PlayedTime(float distance) {
    // Both the upload comparison and the played time sent with it rest on this mapping, so cloud
    // and local are in the same unit: 1250.5 driven counts as 1250.5 s.
    return engine::TimeSpan::FromSeconds(distance);
}
std::string Seconds(engine::TimeSpan span) {
    return engine::NumberFormat::ToRoundTrip(span.TotalSeconds());
}

// "distanciaTotal" of the file on disk, 0 when the key is absent.
float DistanciaNoDisco() {
    // Reads the disk rather than SaveGame, so writes still queued are not seen. Opening may throw;
    // both callers wrap the call in a try.
    const engine::SaveFile file = engine::SaveFile::Open(LocalSavePath());
    return file.Load<float>("distanciaTotal", 0.0f);
}

}  // namespace

void Nuvem::Awake() {
    if (!Instance) Instance = this;
}

// Reads from the network only, so that the distance compared is the service's and not a cached
// one. Conflicting copies are settled by longest played time, which here means the greater
// distance.
void Nuvem::Open() {
    engine::Ref<Nuvem> self(this);
    services::PlayerServices::GamesService()->OpenWithAutomaticConflictResolution(
        m_saveName, services::SavedGameDataSource::ReadNetworkOnly,
        services::SavedGameConflictResolution::UseLongestPlaytime,
        [self](services::GamesServiceStatus status, const services::SavedGameMetadata& game) {
            if (auto* nuvem = self.get()) nuvem->OnSavedGameOpened(status, game);
        });
}

// Here and in LoadFromCloud the checks come before m_saving is written, so a refused request
// cannot redirect an open still waiting for its answer.
void Nuvem::SaveToCloud() {
    if (!services::PlayerServices::GamesService()->IsAuthenticated()) return;
    m_saving = true;
    Open();
}

void Nuvem::LoadFromCloud() {
    GerenciaTempo* tempo = GerenciaTempo::Instance.get();
    // A restore decided on an untrusted clock could be replayed by setting the device clock.
    if (!tempo || tempo->offline()) return;
    if (!services::PlayerServices::GamesService()->IsAuthenticated()) return;
    engine::Log::Info("Loading game progress from the cloud.");
    m_saving = false;
    Open();
}

void Nuvem::OnSavedGameOpened(services::GamesServiceStatus status, const services::SavedGameMetadata& game) {
    if (status != services::GamesServiceStatus::Success) {
        engine::Log::Warning(std::string("Error opening game: ") + services::ToString(status));
        return;
    }
    engine::Log::Info("Cloud save game opened successfully.");
    // Read when the answer arrives, not when the open was asked for: if LoadFromCloud follows
    // SaveToCloud before the first answer, both answers download.
    if (m_saving) {
        SaveGameData(game);
        return;
    }
    engine::Log::Info("Loading data from cloud.");
    engine::Ref<Nuvem> self(this);
    services::PlayerServices::GamesService()->ReadBinaryData(
        game, [self](services::GamesServiceStatus readStatus, const std::string& data) {
            if (auto* nuvem = self.get()) nuvem->OnSavedGameDataRead(readStatus, data);
        });
}

void Nuvem::SaveGameData(const services::SavedGameMetadata& game) {
    engine::TimeSpan local;
    std::string bytes;
    // The copy is of the file on disk: the writes already asked for go there first, or the cloud would get
    // an older save than the player's (and what it gets would depend on how busy the disk is).
    engine::BackgroundWriter::WaitIdle();
    try {
        local = PlayedTime(DistanciaNoDisco());
        std::string error;
        auto read = engine::AtomicFile::ReadAll(LocalSavePath(), &error);
        // ReadAll reports failure through an empty result; throwing sends it to the same handler
        // as a save that does not parse, so neither case reaches the commit.
        if (!read) throw std::runtime_error(error.empty() ? "no save file" : error);
        bytes = std::move(*read);
    } catch (const std::exception& e) {
        // A save that does not read is never worth a cloud copy.
        engine::Log::Warning(std::string("NUVEM: save COM PROBLEMA ") + e.what());
        return;
    }
    const engine::TimeSpan cloud = engine::TimeSpan::FromSeconds(game.totalTimePlayedSeconds);
    // Strictly greater, so equal distances still upload and progress made without driving reaches
    // the cloud: cloud 1200 against local 1000 stops here, 1000 against 1000 goes on.
    if (cloud > local) {
        engine::Log::Info(
            "Cloud save has higher total distance than local file. Local file will not be uploaded to cloud. "
            "Cloud distance: " +
            Seconds(cloud) + " - Local distance: " + Seconds(local));
        return;
    }
    engine::Log::Info("Saving data to cloud. Cloud distance: " + Seconds(cloud) +
                      " - Local distance: " + Seconds(local));
    services::SavedGameUpdate update;
    // Must be the distance: the next upload reads it back as totalTimePlayedSeconds, and conflict
    // resolution ranks the copies by it.
    update.playedTimeSeconds = local.TotalSeconds();
    engine::Ref<Nuvem> self(this);
    services::PlayerServices::GamesService()->CommitUpdate(
        game, update, std::move(bytes),
        [self](services::GamesServiceStatus status, const services::SavedGameMetadata& written) {
            if (auto* nuvem = self.get()) nuvem->OnSavedGameWritten(status, written);
        });
}

void Nuvem::OnSavedGameWritten(services::GamesServiceStatus status, const services::SavedGameMetadata& game) {
    if (status != services::GamesServiceStatus::Success) {
        engine::Log::Warning(std::string("Error saving game: ") + services::ToString(status));
        return;
    }
    std::string distance;
    // The upload has already succeeded and this value is only for the log, so a failed read
    // becomes a "?" text. The file is read afresh and may by now be further along than the copy
    // sent.
    try {
        distance = engine::NumberFormat::ToRoundTrip(DistanciaNoDisco());
    } catch (const std::exception& e) {
        distance = std::string("? (") + e.what() + ")";
    }
    engine::Log::Info("Game " + game.description + " written. Total distance: " + distance);
}

void Nuvem::OnSavedGameDataRead(services::GamesServiceStatus status, const std::string& data) {
    if (status != services::GamesServiceStatus::Success) {
        engine::Log::Warning(std::string("Error reading game: ") + services::ToString(status));
        return;
    }
    engine::Log::Info(std::string("SaveGameLoaded, success = ") + services::ToString(status) + " - " +
                      std::to_string(data.size()));
    // ReplaceWithCloudCopy signals its failures by throwing; they are caught here so that they do
    // not escape into the games service's callback.
    try {
        ReplaceWithCloudCopy(data);
    } catch (const std::exception& e) {
        engine::Log::Info(std::string("Erro ao carregar da nuvem ") + engine::ExceptionTypeName(e) + ": " +
                          e.what());
    }
}

// Goes from checks to replacement: the local save is not written until MigraSaveBaixado, so each
// earlier return or throw leaves the player's file as it was.
void Nuvem::ReplaceWithCloudCopy(const std::string& data) {
    if (data.empty()) {
        engine::Log::Info("Dados nulos ao carregar nuvem");
        return;
    }
    const fs::path temp = DataFolder() / TempSaveFile;
    std::string error;
    if (!engine::AtomicFile::Write(temp, data, &error)) {
        throw std::runtime_error("could not write " + temp.filename().string() + ": " + error);
    }
    engine::Log::Info("Loaded data length is valid.");

    const engine::SaveFile cloud = engine::SaveFile::Open(temp);
    const engine::SaveFile local = engine::SaveFile::Open(LocalSavePath());
    // A key missing on either side ends the restore with the local file kept; it does not count as
    // 0, as it does in DistanciaNoDisco.
    if (!cloud.KeyExists("distanciaTotal") || !local.KeyExists("distanciaTotal")) return;
    const float cloudDistance = cloud.Load<float>("distanciaTotal");
    const float localDistance = local.Load<float>("distanciaTotal");
    engine::Log::Info("Loaded file and local file have 'distanciaTotal' key. Cloud value: " +
                      engine::NumberFormat::ToRoundTrip(cloudDistance) +
                      " - Local value: " + engine::NumberFormat::ToRoundTrip(localDistance));
    // Equal distances keep the local file. The negated form also keeps it when either value is
    // NaN, since such a comparison is false.
    if (!(cloudDistance > localDistance)) return;
    engine::Log::Info("Loaded file 'distanciaTotal' is higher than local file.");
    // A copy from before the tutorial's end would throw a player back into it.
    if (cloud.Load<int32_t>("tutorial", 0) <= 10) return;
    engine::Log::Info("Tutorial is higher than 10. Local save file will be replaced by cloud save.");

    // The order matters: the file is replaced, then SaveGame reopens it, and only then does the
    // menu load, so that its screens read the restored values.
    MigraSaveBaixado(LocalSavePath(), data);
    if (!SaveGame::Instance().ReopenFile())
        throw std::runtime_error("the new save file could not be reopened");
    engine::SceneManager::LoadScene("Menu");
}

void Nuvem::MigraSaveBaixado(const fs::path& path, const std::string& bytes) {
    // The copy replaces the local file in one atomic write, already migrated: a crash leaves either the old
    // file or the whole new one, never half of either.
    engine::SaveFile file(path);
    // From here to Sync the changes are made to the file object only; the disk sees them all at
    // once.
    file.MergeRaw(bytes);

    if (!file.KeyExists("achievsRecolhidos")) file.Save("achievsRecolhidos", std::vector<int32_t>{});
    // The float total moves to its double key, replacing any value already there. The old key is
    // deleted so that a later pass cannot copy a stale total over a newer one.
    if (auto varskTotal = file.TryLoad<float>("varskTotal")) {
        file.Save("varskTotalGrande", static_cast<double>(*varskTotal));
        file.DeleteKey("varskTotal");
    }
    // Falls back to "carroAtual", and to car 1 when that is absent too.
    if (!file.KeyExists("carroEmUso")) file.Save("carroEmUso", file.Load<int32_t>("carroAtual", 1));
    if (!file.KeyExists("idNetwork")) file.Save("idNetwork", engine::Guid::NewGuid().ToString());
    if (!file.KeyExists("melhorDunveldGrande")) {
        file.Save("melhorDunveldGrande", static_cast<double>(file.Load<float>("melhorDunveld", 0.0f)));
    }
    // "varskEvento" stands for the whole group: when it is missing, all four event keys are reset
    // together.
    if (!file.KeyExists("varskEvento")) {
        file.Save("varskEvento", 0.0f);
        file.Save("varskUltimoEvento", 0.0f);
        file.Save("pegouEventoNovo", false);
        file.Save("qualEventoNovo", 0);
    }
    std::string error;
    // Throwing here stops ReplaceWithCloudCopy before it reopens the save or loads the menu.
    if (!file.Sync(&error))
        throw std::runtime_error("could not write " + path.filename().string() + ": " + error);
}

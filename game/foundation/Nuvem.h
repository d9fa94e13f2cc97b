#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "services/SavedGameTypes.h"

// The cloud copy of the whole save file, kept as one saved game of the games service with the total distance
// as its played time, so that the copy that has driven further wins everywhere. Uploads after runs; after
// sign-in, downloads and puts the cloud copy in place of the local file when it is further along.
class Nuvem : public engine::Behaviour {
  public:
    static engine::Ref<Nuvem> Instance;
    static constexpr const char* m_saveName = "brimvale";
    // Every downloaded copy lands here first; it stays on disk afterwards.
    static constexpr const char* TempSaveFile = "brimvaleTEMP.es3";

    // Which way the shared open answer goes: true uploads, false downloads. The request made last wins.
    bool m_saving = false;

    void Awake() override;

    void SaveToCloud();
    void LoadFromCloud();

    // The games service's answers.
    void OnSavedGameOpened(services::GamesServiceStatus status, const services::SavedGameMetadata& game);
    void OnSavedGameDataRead(services::GamesServiceStatus status, const std::string& data);
    void OnSavedGameWritten(services::GamesServiceStatus status, const services::SavedGameMetadata& game);

    // The old keys a downloaded copy may still have, brought up to date in the file on disk (`path`).
    static void MigraSaveBaixado(const std::filesystem::path& path, const std::string& bytes);

  private:
    void Open();
    void SaveGameData(const services::SavedGameMetadata& game);
    void ReplaceWithCloudCopy(const std::string& data);
};

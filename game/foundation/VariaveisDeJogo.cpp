/*
 * Keeps one instance alive across scenes and brings the save to a playable state before play.
 * Awake settles which instance stays; Start, or an earlier direct call, runs the preparation once.
 * An existing or restored save goes through repair and migration, an exception sets the file aside
 * and turns to the backup, and a missing save without a backup gets the starting values. Progress
 * goes through the SaveGame singleton, while sound, sensitivity and language live in Preferences.
 */
#include "game/foundation/VariaveisDeJogo.h"

#include <exception>
#include <filesystem>

#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Journal.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Preferences.h"
#include "engine/text/DateTime.h"
#include "engine/text/Guid.h"
#include "engine/text/StringUtil.h"
#include "engine/ui/Localization.h"
#include "game/foundation/SaveGame.h"

engine::Ref<VariaveisDeJogo> VariaveisDeJogo::Instance;

namespace {

constexpr const char* kRepairLine = "VAI TENTAR RESTAURAR O JOGO ";
// Damaged saves kept beside the save for the player or support to recover from; the oldest go first.
constexpr size_t kCopiasDanificadas = 3;

std::filesystem::path CaminhoDoSave() {
    return std::filesystem::path(engine::Application::persistentDataPath()) / SaveGame::DefaultSaveFile;
}

}  // namespace

std::string VariaveisDeJogo::LinguaDaInterface(std::string_view nome) {
    // Chinese has tables but the game shows English for it.
    static constexpr std::string_view kTraduzidas[] = {
        "Portuguese", "Spanish", "French",   "German",     "Italian", "Indonesian",
        "Russian",    "Dutch",   "Japanese", "Korean",     "Arabic",  "Turkish",
        "Norwegian",  "Finnish", "Hindi",    "Vietnamese", "Malay"};
    // The match is exact, case included: "Korean" returns itself, while "korean" and "Chinese"
    // both end in "English".
    for (std::string_view lingua : kTraduzidas) {
        if (lingua == nome) return std::string(lingua);
    }
    return "English";
}

void VariaveisDeJogo::Awake() {
    engine::Application::SetTargetFrameRate(60);
    engine::Screen::setSleepTimeout(engine::SleepTimeout::NeverSleep);
    // A later instance destroys its own object and leaves the first one, with the values it holds,
    // in place.
    if (Instance) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void VariaveisDeJogo::Start() {
    // A duplicate rejected in Awake must not prepare the save if its Start still runs.
    if (Instance.get() != this) return;
    PreparaSave();
}

void VariaveisDeJogo::PreparaSave() {
    if (savePreparado_) return;
    // Set before the work rather than after it, so a call made while Bootstrap runs, or after it
    // threw, does not start it again.
    savePreparado_ = true;
    Bootstrap();
}

void VariaveisDeJogo::Bootstrap() {
    std::error_code ec;
    // Asked before the facade is obtained, so the answer describes the disk as the launch found
    // it. With the error code, a failed check gives false instead of throwing and counts as no
    // save.
    const bool existe = std::filesystem::exists(CaminhoDoSave(), ec);
    bool restaurado = false;
    try {
        SaveGame& save = SaveGame::Instance();
        if (!existe) restaurado = save.RestoreBackup();
        if (existe || restaurado) {
            // The backup is only restored here when no file existed, so just one of the two flags
            // is true: an existing save passes (true, false), a restored one (false, true).
            RepairaSave(!restaurado, restaurado);
            return;
        }
    } catch (const std::exception& e) {
        engine::Log::Info(std::string(kRepairLine) + e.what());
        GuardaSaveDanificado(e.what());
        // When the backup was restored above and its repair then threw, false keeps the same copy
        // from being restored again.
        RecuperaSave(!restaurado);
        return;
    }
    NovoSave();
}

void VariaveisDeJogo::GuardaSaveDanificado(const std::string& motivo) {
    // The repair path starts a new save over this one: the player's progress must survive somewhere.
    std::string error;
    // Failing to keep the copy is logged but does not stop the recovery, which goes on to replace
    // the save either way.
    const auto guardado = engine::SaveFile::SetAsideDamaged(CaminhoDoSave(), kCopiasDanificadas, &error);
    if (!guardado) {
        engine::Log::Error("VARIAVEISDEJOGO: the damaged save could not be kept: " + error);
        return;
    }
    const std::string nome = guardado->filename().string();
    engine::Log::Error("VARIAVEISDEJOGO: the save does not read and was kept as " + nome + ": " + motivo);
    engine::Journal::Record("save_damaged", {{"kept", nome}, {"error", engine::Excerpt(motivo, 300)}});
}

void VariaveisDeJogo::RepairaSave(bool mayRestore, bool restaurado) {
    SaveGame& save = SaveGame::Instance();
    // NovoSave always writes "carroAtual", so a save without it is incomplete and the backup is
    // preferred. The nested call passes mayRestore as false, which limits the recursion to one
    // level.
    if (!save.KeyExists("carroAtual")) {
        if (mayRestore && save.RestoreBackup()) {
            RepairaSave(false, true);
            return;
        }
        MigraChaves();
        MigraMelhorDunveld();
        // A save that came back from the backup is a real one: it needs its network id like any other.
        if (restaurado) GarantaIdNetwork();
        return;
    }

    engine::Preferences& prefs = engine::Preferences::Instance();
    if (prefs.GetInt("som", 0) == 0) engine::AudioListener::setVolume(0.0f);

    cor = save.Load("corAtual", engine::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f));
    // A stored alpha of 0 would make the colour fully transparent, so it is raised to 1; other
    // alpha values stay as saved.
    if (cor.a == 0.0f) cor.a = 1.0f;

    // The stored name is mapped again, so a language the game has no translation for still ends in
    // English.
    if (prefs.HasKey("lingua"))
        engine::Localization::SetLanguage(LinguaDaInterface(prefs.GetString("lingua")));

    MigraChaves();
    GarantaIdNetwork();
    MigraMelhorDunveld();

    if (!save.KeyExists("tickets")) save.Save("tickets", 5);
    // The three event keys are written as a group and tested by the first alone; an existing
    // "varskEvento" leaves the others untouched.
    if (!save.KeyExists("varskEvento")) {
        save.Save("varskEvento", 0.0f);
        save.Save("varskUltimoEvento", 0.0f);
        save.Save("pegouEventoNovo", false);
    }
    if (!save.KeyExists("qualEventoNovo")) save.Save("qualEventoNovo", 0);

    // Stage 7 is the first that grants the hovercraft. At stage 7 a missing or 0 level becomes 1,
    // at stage 6 a missing one becomes 0, and a level already above 0 is kept.
    const bool passouDaFase6 = save.Load("faseAtual", 0) > 6;
    if (save.KeyExists("nivelHovercraft")) {
        if (passouDaFase6 && save.Load("nivelHovercraft", 0) == 0) save.Save("nivelHovercraft", 1);
    } else {
        save.Save("nivelHovercraft", passouDaFase6 ? 1 : 0);
    }
}

void VariaveisDeJogo::RecuperaSave(bool mayRestore) {
    // A file that never parsed has no facade: it goes before the facade is first obtained.
    if (!SaveGame::HasInstance()) {
        std::string error;
        if (!engine::AtomicFile::Remove(CaminhoDoSave(), &error)) {
            engine::Log::Error("VARIAVEISDEJOGO: the broken save could not be removed: " + error);
        }
    }
    SaveGame& save = SaveGame::Instance();
    // The backup gets one repair attempt. If that throws too, this copy is also set aside and the
    // code below starts a new save.
    if (mayRestore && save.RestoreBackup()) {
        try {
            RepairaSave(false, true);
            return;
        } catch (const std::exception& e) {
            engine::Log::Info(std::string(kRepairLine) + e.what());
            GuardaSaveDanificado(e.what());
        }
    }
    // NovoSave writes only its own keys, so the file goes first; otherwise keys of the failed save
    // could remain beside the new values.
    save.DeleteFile();
    NovoSave();
}

// Each step tests for its key before writing, so running this on an already migrated save changes
// nothing.
void VariaveisDeJogo::MigraChaves() {
    SaveGame& save = SaveGame::Instance();
    if (!save.KeyExists("achievsRecolhidos")) save.Save("achievsRecolhidos", std::vector<int32_t>{});
    if (save.KeyExists("varskTotal")) {
        // The float ran out of precision; the total lives on as a double under a new name.
        float varskTotal = 0.0f;
        // The old key is deleted only after the double has been stored. When the float cannot be
        // loaded both keys are left as they are, so no total is lost or replaced by 0.
        if (save.TryLoad("varskTotal", varskTotal)) {
            save.Save("varskTotalGrande", static_cast<double>(varskTotal));
            save.DeleteKey("varskTotal");
        }
    }
    // The car in use starts out as the current car: "carroAtual" 3 gives "carroEmUso" 3, and
    // without either key it is 1.
    if (!save.KeyExists("carroEmUso")) save.Save("carroEmUso", save.Load("carroAtual", 1));
}

void VariaveisDeJogo::MigraMelhorDunveld() {
    SaveGame& save = SaveGame::Instance();
    // The old float stays in the save, so the presence of the new key is what stops a later launch
    // from copying the old record over a better one.
    if (!save.KeyExists("melhorDunveldGrande")) {
        save.Save("melhorDunveldGrande", static_cast<double>(save.Load("melhorDunveld", 0.0f)));
    }
}

void VariaveisDeJogo::GarantaIdNetwork() {
    SaveGame& save = SaveGame::Instance();
    // An id already saved is never replaced, so the player keeps the same one from launch to
    // launch.
    if (save.KeyExists("idNetwork")) return;
    try {
        save.Save("idNetwork", engine::Guid::NewGuid().ToString());
    } catch (const std::exception& e) {
        // The next launch tries again.
        engine::Log::Warning(std::string("VARIAVEISDEJOGO: idNetwork COM PROBLEMA: ") + e.what());
    }
}

// Writes every starting value without looking at what is there, so it may only run when no usable
// save is left; on a real one it would wipe the progress.
void VariaveisDeJogo::NovoSave() {
    SaveGame& save = SaveGame::Instance();
    engine::Preferences& prefs = engine::Preferences::Instance();
    const auto agora = [] { return engine::DateTime::Now(); };

    save.Save("faseAtual", 1);
    save.Save("carroAtual", 1);
    save.Save("carroEmUso", 1);
    cor = engine::Color(0.0f, 0.678f, 1.0f, 1.0f);

    save.Save("corAtual", cor);
    save.Save("armaAtual", 3);
    save.Save("lateralAtual", 0);
    save.Save("armaduraAtual", 2);
    save.Save("especialAtual", 1);
    save.Save("passouFase", 0);
    for (int i = 1; i <= 9; ++i)
        save.Save("nivelDrone" + std::to_string(i), 0);
    save.Save("qtdBoosterUltra", 1);
    save.Save("qtdBoosterTiro", 1);
    save.Save("qtdBoosterDunveld", 1);
    save.Save("nivelVeiculo", 0);
    save.Save("nivelHovercraft", 0);
    for (const char* nivel :
         {"nivelUltra", "nivelTiro", "nivelMagneto", "nivelDobro", "nivelBullet", "nivelVida"}) {
        save.Save(nivel, 1);
    }
    save.Save("ouro", 100);
    save.Save("ouroColetado", 0);
    save.Save("gemas", 10);
    save.Save("gemasColetadas", 0);
    save.Save("droneCells", 0);

    save.Save("gasolina", 7);

    save.Save("tempoGasolina", agora());
    save.Save("xp", 0);
    save.Save("xpColetado", 0);
    save.Save("nivel", 0);
    save.Save("missaoAtual", 1);
    save.Save("ultimaMissaoNormal", 0);
    save.Save("ultimaMissaoEspecial", 0);
    save.Save("missaoEtapaAtual", 1);
    save.Save("missaoColetados", 0);
    // By these dates the mission's end has already passed and the next mission is a year away.
    save.Save("tempoFimMissao", agora().AddDays(-1));
    save.Save("tempoNovaMissao", agora().AddDays(365));

    save.Save("achievsJogados", std::vector<int32_t>{});
    save.Save("achievsSorteados", std::vector<int32_t>{});
    save.Save("achievsRecolhidos", std::vector<int32_t>{});
    save.Save("tempoNovoAchiev1", agora());
    save.Save("tempoNovoAchiev2", agora());
    save.Save("tempoNovoAchiev3", agora());

    save.Save("qtdJogadas", 0);
    save.Save("melhorDunveldGrande", 0.0);
    save.Save("varskTotalGrande", 0.0);
    save.Save("distanciaTotal", 0.0f);
    save.Save("ultimoPreChefe", 0);
    save.Save("tempoBauGratis", agora().AddDays(365));
    save.Save("tempoBauGemas", agora().AddDays(365));
    save.Save("qtdGemasBau", 0);

    save.Save("personagem", 100);
    // The 120 zero counters are set in the member first and saved from it, so memory and save
    // start out equal.
    rivaisMortos.assign(120, 0);

    save.Save("rivaisMortos", rivaisMortos);
    save.Save("promoFases", 0);
    save.Save("promoFilas", -1);
    save.Save("promoFilasComprado", 0);
    // The end lies one second back, so a comparison with the clock finds the promotion already
    // over and the next one due.
    save.Save("tempoFimPromo", agora().AddSeconds(-1));
    save.Save("tempoNovaPromo", agora());
    save.Save("viuPromo", false);
    save.Save("promoEventosComprado", 0);

    save.Save("tutorial", 0);
    save.Save("missaoTutorial", 0);
    save.Save("fim", false);
    prefs.SetInt("som", 1);
    prefs.SetInt("sensibilidade", 0);

    // The language has to be set before "nome" is saved below, because the default player name is
    // the text of "voce" in the current language.
    const std::string lingua = LinguaDaInterface(engine::Localization::SystemLanguage());
    prefs.SetString("lingua", lingua);
    engine::Localization::SetLanguage(lingua);

    save.Save("nome", engine::Localization::Get("voce"));
    save.Save("permiteCloud", 1);

    // This catches its own exception, so a failed id does not stop the remaining starting values
    // from being written.
    GarantaIdNetwork();
    save.Save("tickets", 5);
    save.Save("varskEvento", 0.0f);
    save.Save("varskUltimoEvento", 0.0f);
    save.Save("pegouEventoNovo", false);
    save.Save("qualEventoNovo", 0);

    save.Save("naoViuAd", 0);

    // Preferences are a separate store from the save, so the sound, sensitivity and language set
    // above need this write of their own.
    prefs.SaveInBackground();
}

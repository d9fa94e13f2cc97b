/*
 * Signs the player in to the games service and starts loading the cloud save. Start configures the
 * service and calls Conecta, which either goes on at once for a player already signed in or waits
 * for the answer in Autenticou. Both ways end in CarregaNuvem, which decides whether loading is
 * allowed. A stored refusal key stops Conecta until ConectaGPGSConfig deletes it.
 */
#include "game/liveops/ConectaGPGS.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Localization.h"
#include "game/foundation/Nuvem.h"
#include "game/foundation/SaveGame.h"
#include "game/foundation/VariaveisDeJogo.h"
#include "game/liveops/ConectaGPGSConfig.h"
#include "game/liveops/SocialLogin.h"
#include "services/PlayerServices.h"

engine::Ref<ConectaGPGS> ConectaGPGS::Instance;

namespace {

// Only the key's presence counts, since Conecta tests HasKey; writing 0 would still block the
// sign-in.
constexpr const char* kNegou = "negouGPGS";

}  // namespace

bool ConectaGPGS::LogDeDepuracao() {
#if BRIMVALE_DEVELOPER_BUILD
    return true;
#else
    return false;
#endif
}

void ConectaGPGS::Awake() {
    // A later copy destroys itself and returns before it can replace the surviving instance.
    if (Instance && Instance.get() != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void ConectaGPGS::OnDestroy() {
    // The test keeps a destroyed duplicate from clearing the survivor's registration.
    if (Instance.get() == this) Instance.reset();
}

void ConectaGPGS::Start() {
    auto servico = services::PlayerServices::GamesService();
    // The configuration goes in before Activate, and Conecta comes after both because it asks the
    // activated service.
    servico->Configure(services::GamesServiceConfiguration{.enableSavedGames = true});
    servico->SetDebugLogging(LogDeDepuracao());
    servico->Activate();
    Conecta();
    SocialLogin::OnSocialLoginUpdated();
}

void ConectaGPGS::Conecta() {
    engine::Log::Info("Conectando ao GPGS");
    if (engine::Preferences::Instance().HasKey(kNegou)) return;
    auto servico = services::PlayerServices::GamesService();
    if (!servico->IsAuthenticated()) {
        servico->Authenticate([self = engine::Ref<ConectaGPGS>(this)](services::GamesServiceStatus status) {
            if (auto* conecta = self.get())
                conecta->Autenticou(status == services::GamesServiceStatus::Success);
        });
        // The answer arrives through the callback, so conectado and the cloud load are left to
        // Autenticou.
        return;
    }
    conectado = true;
    CarregaNuvem("Load from cloud when opening game.");
}

void ConectaGPGS::Autenticou(bool sucesso) {
    auto& prefs = engine::Preferences::Instance();
    if (!sucesso) {
        // A refusal (or a failure) stops the automatic sign-in; the settings button can still ask.
        prefs.SetInt(kNegou, 1);
        prefs.Save();
        return;
    }
    services::PlayerServices::GamesService()->SetPopupGravity(services::GamesServicePopupGravity::Top);
    conectado = true;
    CarregaNuvem("Load from cloud when manually logging in.");
    if (auto* botao = ConectaGPGSConfig::Instance.get()) botao->Mostra(true);
}

void ConectaGPGS::CarregaNuvem(const char* mensagem) {
    // Never over a run that has just ended, and only once a run past the tutorial allowed it.
    const auto* variaveis = VariaveisDeJogo::Instance.get();
    if (variaveis && variaveis->vemGP) return;
    auto* nuvem = Nuvem::Instance.get();
    // Here too the key's presence decides, whatever value it holds.
    if (!nuvem || !SaveGame::Instance().KeyExists("permiteCloud")) return;
    engine::Log::Info(mensagem);
    nuvem->LoadFromCloud();
}

void ConectaGPGS::Desconecta() {
    auto& prefs = engine::Preferences::Instance();
    // Stored before signing out, so the next start's Conecta stops at the key.
    prefs.SetInt(kNegou, 1);
    prefs.Save();
    services::PlayerServices::GamesService()->SignOut();
    conectado = false;
}

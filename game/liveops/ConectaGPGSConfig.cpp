/*
 * Shows the sign-in state on a button and toggles it on a tap. Signing in goes through
 * ConectaGPGS, whose success calls Mostra here through Instance; signing out repaints the button
 * at once.
 */
#include "game/liveops/ConectaGPGSConfig.h"

#include "engine/storage/Preferences.h"
#include "engine/ui/Localization.h"
#include "game/liveops/ConectaGPGS.h"
#include "services/PlayerServices.h"

engine::Ref<ConectaGPGSConfig> ConectaGPGSConfig::Instance;

void ConectaGPGSConfig::Awake() {
    // The newest copy takes over, and OnDestroy clears the reference only if it still points to
    // the copy being destroyed.
    Instance = this;
}

void ConectaGPGSConfig::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void ConectaGPGSConfig::Start() {
    Mostra(services::PlayerServices::GamesService()->IsAuthenticated());
}

void ConectaGPGSConfig::Mostra(bool conectado) {
    if (auto* texto = conectadoTexto.get())
        texto->setText(engine::Localization::Get(conectado ? "desconectar" : "conectar"));
    if (auto* botao = botaoConectar.get()) botao->setColor(conectado ? corConectado : corDesconectado);
}

void ConectaGPGSConfig::SignInCallback(bool success) {
    Mostra(success);
}

void ConectaGPGSConfig::Conecta() {
    auto* conecta = ConectaGPGS::Instance.get();
    if (services::PlayerServices::GamesService()->IsAuthenticated()) {
        if (conecta) conecta->Desconecta();
        Mostra(false);
        return;
    }
    if (!conecta) return;
    // The player asks in person: the earlier refusal no longer holds.
    auto& prefs = engine::Preferences::Instance();
    // Has to go before Conecta is called, which returns early while the key exists.
    prefs.DeleteKey("negouGPGS");
    prefs.Save();
    conecta->Conecta();
}

/*
 * Decides from remotely configured date ranges and the server's time which seasonal dressing a
 * scene gets. Start recolours the scene for Halloween or Christmas through Tinge, then shows or
 * hides the Thanksgiving button according to the date and the saved run count.
 */
#include "game/runscreens/DatasEspeciais.h"

#include "game/foundation/SaveGame.h"
#include "game/foundation/ServerTime.h"
#include "sdk/core/DateTimeRange.h"
#include "sdk/remoteconfig/IRemoteConfigProviderExtensions.h"
#include "sdk/remoteconfig/RemoteConfigManager.h"

Zendrel::Core::DateTimeRange DatasEspeciais::Janela(std::string_view chave) {
    using Zendrel::RemoteConfig::RemoteConfigManager;
    // The default-built range is the answer without a config manager, and is also handed to
    // GetObject as the fallback value.
    Zendrel::Core::DateTimeRange janela{};
    if (!RemoteConfigManager::InstanceExists()) return janela;
    return Zendrel::RemoteConfig::IRemoteConfigProviderExtensions::GetObject(RemoteConfigManager::Instance(),
                                                                             chave, janela);
}

bool DatasEspeciais::NaJanela(std::string_view chave, engine::DateTime quando) {
    return Janela(chave).IsWithinRange(quando);
}

bool DatasEspeciais::IsHalloween() {
    return NaJanela("halloween_date_range", ServerTime::Instance().Now());
}

bool DatasEspeciais::IsChristmas() {
    return NaJanela("christmas_date_range", ServerTime::Instance().Now());
}

bool DatasEspeciais::IsThanksGiving() {
    return NaJanela("thanksgiving_date_range", ServerTime::Instance().Now());
}

void DatasEspeciais::Tinge(const engine::Color& cor, const engine::Color& corMancha,
                           engine::GameObject* particula) {
    for (auto& f : fundos)
        if (auto* s = f.get()) {
            s->setSpriteName("GP-LENTE");
            s->setColor(cor);
        }
    if (auto* c = mainCamera.get()) c->setBackgroundColor(cor);
    for (auto* m : {mancha.get(), mancha2.get()})
        if (m) m->setColor(corMancha);
    if (particula) particula->SetActive(true);
}

void DatasEspeciais::Start() {
    // The tests are independent: if both ranges cover the moment, the Christmas colours are
    // applied last and stay, while both particle objects end up active.
    if (IsHalloween()) Tinge(corHalloween, corHalloweenMancha, particulaHalloweenGO.get());
    if (IsChristmas()) Tinge(corNatal, corNatalMancha, particulaNatalGO.get());
    auto& save = SaveGame::Instance();
    const bool mostra = IsThanksGiving() && save.Load<int32_t>(kCorridas, 0) != kColetado;
    // Creates the counter at 0 only when the key is absent, so runs already counted survive later
    // scene starts.
    if (mostra && !save.KeyExists(kCorridas)) save.Save<int32_t>(kCorridas, 0);
    if (auto* b = botaoThanks.get()) b->SetActive(mostra);
}

/*
 * Drives one booster button: Start reads the stock and may select the booster on its own, Atualiza
 * refreshes the count and label, and Seleciona toggles the choice. Each toggle writes the stock to
 * the save and the choice to a flag in ControlaGameplay. qtdAtual keeps the count read before the
 * selection, and both writes derive from it.
 */
#include "game/runscreens/BotoesCompra.h"

#include "engine/core/Log.h"
#include "engine/ui/Localization.h"
#include "game/foundation/SaveGame.h"
#include "game/run/ControlaGameplay.h"
#include "game/run/ModoDoJogo.h"
#include "game/run/TutorialGP.h"
#include "game/runscreens/ControlaGUIGP.h"
#include "game/runscreens/TweensGP.h"
#include "sdk/remoteconfig/IRemoteConfigProviderExtensions.h"
#include "sdk/remoteconfig/RemoteConfigManager.h"

namespace {

bool AutoSeleciona() {
    using Zendrel::RemoteConfig::RemoteConfigManager;
    // With no manager the answer is the same as the key's own default, true.
    if (!RemoteConfigManager::InstanceExists()) return true;
    return Zendrel::RemoteConfig::IRemoteConfigProviderExtensions::GetBool(RemoteConfigManager::Instance(),
                                                                           "auto_select_boosters", true);
}

int32_t PassoTutorial() {
    if (auto* t = TutorialGP::Instance.get()) return t->tutorial;
    return SaveGame::Instance().Load<int32_t>("tutorial", 0);
}

}  // namespace

std::string BotoesCompra::ChaveDoEstoque(std::string_view qualCompra) {
    if (qualCompra == "ultra") return "qtdBoosterUltra";
    if (qualCompra == "tiro") return "qtdBoosterTiro";
    if (qualCompra == "dunveld") return "qtdBoosterDunveld";
    return {};
}

// The pointer leads into ControlaGameplay, so it is fetched for each toggle and not kept. It is
// null without a gameplay object or for an unknown kind.
bool* BotoesCompra::Flag() const {
    auto* g = gameplay.get();
    if (!g) return nullptr;
    if (qualCompra == "ultra") return &g->boostUltra;
    if (qualCompra == "tiro") return &g->boostTiro;
    if (qualCompra == "dunveld") return &g->boostDunveld;
    return nullptr;
}

void BotoesCompra::Start() {
    gui = ControlaGUIGP::Instance;
    gameplay = ControlaGameplay::Instance;
    Atualiza();
    // Atualiza has to run first, since this test needs the stock it reads.
    if (qtdAtual > 0 && PassoTutorial() > 60 && ModoDoJogo::Normal() && AutoSeleciona()) Seleciona();
}

void BotoesCompra::Atualiza() {
    const std::string chave = ChaveDoEstoque(qualCompra);
    if (chave.empty()) {
        engine::Log::Warning("BOTOESCOMPRA: " + qualCompra + " NAO EXISTE");
        // An unknown kind counts as out of stock, so Seleciona stops at its first check.
        qtdAtual = 0;
    } else {
        qtdAtual = SaveGame::Instance().Load<int32_t>(chave, kEstoqueInicial);
    }
    (qualCompra == "ultra" ? qtdUltra : qualCompra == "tiro" ? qtdTiro : qtdDunveld) = qtdAtual;
    if (auto* l = info.get())
        l->setText(qtdAtual > 0 ? "x" + std::to_string(qtdAtual) : engine::Localization::Get("adicionar"));
}

void BotoesCompra::Seleciona() {
    // No stock: nothing to select (the video button brings more).
    if (qtdAtual <= 0) return;
    const std::string chave = ChaveDoEstoque(qualCompra);
    bool* flag = Flag();
    if (emUso) {
        if (auto* c = check.get()) TweensGP::Escala(*c, 0.0f, 0.2f).SetEase(engine::Ease::InBack);
        if (auto* l = info.get()) {
            l->setText(std::to_string(qtdAtual) + "x");
            l->setColor(engine::Color::white);
        }
        emUso = false;
        if (flag) *flag = false;
        if (!chave.empty()) SaveGame::Instance().Save<int32_t>(chave, qtdAtual);
    } else {
        if (auto* c = check.get()) TweensGP::Escala(*c, 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
        if (auto* l = info.get()) {
            l->setText(engine::Localization::Get("emUso"));
            l->setColor(engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
        }
        emUso = true;
        if (flag) *flag = true;
        // With 3 in stock this saves 2 while qtdAtual stays 3, so a release writes 3 back.
        // Rereading the stock while the booster is selected would lose that unit.
        if (!chave.empty()) SaveGame::Instance().Save<int32_t>(chave, qtdAtual - 1);
    }
    // Comes after the flag has its new value.
    if (auto* g = gameplay.get()) g->OrganizaBoosts();
}

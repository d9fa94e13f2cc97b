/*
 * Revives the player from the death screen, for gems or after a video. Both ways check that the
 * revive is on offer, log it, revive through VariaveisUsuario, count the achievement and cancel
 * the GUI's timers. The gem way also charges the balance and saves it.
 */
#include "game/runscreens/Continua.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "game/achievements/ControlaAchievsGUI.h"
#include "game/foundation/ControlaGemas.h"
#include "game/foundation/SaveGame.h"
#include "game/run/ControlaGameplay.h"
#include "game/run/VariaveisUsuario.h"
#include "game/runscreens/ControlaGUIGP.h"
#include "sdk/analytics/AnalyticsManager.h"

engine::Ref<Continua> Continua::Instance;

namespace {

// A failed log must not cost the player the revive: a standard exception ends here as a warning.
void LogaAceite(const char* moeda, int32_t preco) {
    using Zendrel::Analytics::AnalyticsManager;
    if (!AnalyticsManager::InstanceExists()) return;
    try {
        AnalyticsManager::Instance().LogEvent(
            "continue_accept",
            Zendrel::Analytics::MakeParameters({{"currency_type", std::string(moeda)}, {"currency", preco}}));
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("CONTINUA: continue_accept COM PROBLEMA ") + e.what());
    }
}

}  // namespace

void Continua::Awake() {
    if (!Instance) Instance = this;
}

void Continua::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void Continua::PegaReferencias() {
    gui = ControlaGUIGP::Instance;
    variaveis = VariaveisUsuario::Instance;
    achievs = ControlaAchievsGUI::Instance;
    gameplay = ControlaGameplay::Instance;
    gemasCtrl = ControlaGemas::Instance;
}

void Continua::Start() {
    PegaReferencias();
    if (auto* a = achievs.get()) {
        const auto& lista = a->achievsSorteados;
        // The order of the ids decides, not that of the slots. A draw of {5, 30, 12} gives id 30
        // and index 1.
        for (int32_t id : {28, 29, 30}) {
            auto it = std::find(lista.begin(), lista.end(), id);
            if (it == lista.end()) continue;
            qualAchievBloco10 = id;
            indexBloco10 = static_cast<int32_t>(it - lista.begin());
            break;
        }
    }
}

bool Continua::PodeReviver(bool comBusca) const {
    auto* g = gui.get();
    if (!g || !g->morreu) return false;
    return g->qualTela == ControlaGUIGP::TelaID::Morto ||
           (comBusca && g->qualTela == ControlaGUIGP::TelaID::BuscaAdContinue);
}

void Continua::ContaAchievRevive() {
    // Index 0 is a real slot, so the id tells whether there is an achievement to count.
    if (qualAchievBloco10 == 0) return;
    if (auto* a = achievs.get()) a->ContaAchiev(indexBloco10, 1);
}

void Continua::Continuar() {
    if (!gui) PegaReferencias();
    if (!PodeReviver(false)) return;
    auto* g = gui.get();
    auto* gemas = gemasCtrl.get();
    // Read once, so the price checked, logged and charged is the same.
    const int32_t preco = g->valorContinueAtual;
    if (!gemas || gemas->gemaAtual < preco) {
        g->ComprarContinue();
        return;
    }
    LogaAceite("gems", preco);
    if (auto* v = variaveis.get()) v->Continua();
    gemas->gemaAtual -= preco;
    // The saved balance leaves out the gems picked up in this run: the menu credits them at settlement.
    const int32_t daCorrida = gameplay ? gameplay->totalGemas : 0;
    // With 50 gems, 8 of them from this run, and a price of 10, gemaAtual becomes 40 and 32 is
    // saved.
    SaveGame::Instance().Save<int32_t>("gemas", gemas->gemaAtual - daCorrida);
    ContaAchievRevive();
    // False leaves the pre-boss, boss and level alert timers running for the run that goes on.
    g->CancelaTimers(false);
    g->AtualizaValores();
}

void Continua::ContinuarAd() {
    if (!gui) PegaReferencias();
    // The video search may still be the current screen when the reward comes.
    if (!PodeReviver(true)) return;
    LogaAceite("video", 0);
    if (auto* v = variaveis.get()) v->Continua();
    ContaAchievRevive();
    if (auto* g = gui.get()) g->CancelaTimers(false);
}

// The bot in the menu: it follows the tutorial as a new player would, tapping what the hand points at or the
// tutorial's tap area, and between runs it collects what the missions screen has finished, opens the drone
// chest and buys power-ups.

#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "app/AutoPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Root.h"
#include "engine/ui/TapArea.h"
#include "engine/ui/UiDriver.h"
#include "game/achievements/ControlaAchievsGUI.h"
#include "game/dronescreen/ControlaTelaDrones.h"
#include "game/foundation/SaveGame.h"
#include "game/menus/ControlaMenu.h"
#include "game/menus/MaoTutorial.h"
#include "game/menus/TutorialMenu.h"
#include "game/missions/ControlaMissoesGUI.h"
#include "game/powerups/ControlaTelaPowerUps.h"

namespace app {

namespace {

// The hand is shown and done growing.
bool Mostrada(const engine::Transform* mao) {
    return mao && mao->gameObject().activeInHierarchy() && mao->localScale().x > 0.95f;
}

// The tappable object under a point of the interface, by path.
std::string Sob(engine::Vector3 ponto) {
    const auto pixel = engine::ui::Root::VirtualToScreen({ponto.x, ponto.y});
    const auto hit = engine::ui::EventSystem::HitTest(pixel);
    if (!hit || !hit.interactable) return {};
    return engine::ui::UiDriver::PathOf(*hit.object);
}

constexpr const char* kDronesTab = "Menu/BarraMenu/Faixa/Botoes/Botao2";
constexpr const char* kDroneChest = "Menu/Paginas/Telas/Drones/Conteudo/Drones/BotaoBau";
constexpr const char* kDroneChestTap = "Menu/TelaDrones/Bau/Toque";
constexpr const char* kPowerUpsButton = "Menu/Paginas/Telas/Corrida/Conteudo/PowerUpsHost/PowerUps";
constexpr const char* kPowerUpRows = "Menu/PromptUI/Holder/Prompt-Power-Ups(Clone)/Container/";
// The dialog's rows by power-up.
constexpr std::array<const char*, kPowerUps> kRowNames{"Veiculo", "Hovercraft", "Ultra",  "Tiro",
                                                       "Magneto", "Dobro",      "Bullet", "Vida"};

// The drone chest's scene is up and waits for a tap (to open, or to take the prize).
bool ChestWaits() {
    auto* d = ControlaTelaDrones::Instance.get();
    auto* col = d ? d->colBotaoColetar.get() : nullptr;
    return d && d->prompt && d->prompt->activeSelf() && col && col->enabled();
}

}  // namespace

bool AutoPlayer::Compras(double now, const ScriptTargets& targets) {
    if (auto* drones = ControlaTelaDrones::Instance.get()) {
        if (drones->prompt && drones->prompt->activeSelf()) {
            if (ChestWaits() && TapAfterLook(kDroneChestTap, now, targets))
                Note(drones->podeAbrir ? "drone_chest" : "drone_prize");
            return true;
        }
        const bool chest = drones->qtdDroneCells >= ControlaTelaDrones::kPreco && drones->colBotao &&
                           drones->colBotao->enabled();
        if (chest) {
            if (GoToTab(kAbaDrones, kDronesTab, "drones", now, targets)) return true;
            if (TapAfterLook(kDroneChest, now, targets)) {
                Note("drone_chest_button");
            }
            return true;
        }
    }
    auto* shop = ControlaTelaPowerUps::Instance.get();
    if (!shop) return false;
    const int gold = ControlaOuro::Instance ? ControlaOuro::Instance->ouroAtual : 0;
    if (shop->IsPowerUpScreenOpened()) {
        // The cheapest row the gold pays for and a finger can tap; ties go to the upper row.
        int best = -1;
        for (PowerUpTipo t : kTodosPowerUps) {
            const std::string path = std::string(kPowerUpRows) + kRowNames[Indice(t)] + "/Comprar";
            if (!shop->Compravel(t) || !engine::ui::UiDriver::CanTap(path)) continue;
            if (best < 0 || shop->Valor(t) < shop->Valor(PowerUpTipo(best))) best = int(t);
        }
        if (best >= 0 && !powerUpBought_) {
            const char* row = kRowNames[size_t(best)];
            const std::string path = std::string(kPowerUpRows) + row + "/Comprar";
            if (TapAfterLook(path.c_str(), now, targets)) {
                Note("power_up", {{"what", row}});
                powerUpBought_ = true;
            }
        } else {
            if (!powerUpBought_) lojaSemCompra_ = gold;
            const std::string close = std::string(kPowerUpRows) + "Fechar";
            if (TapAfterLook(close.c_str(), now, targets)) Note("close_prompt");
        }
        return true;
    }
    if (powerUpBought_ || shop->Compraveis() == 0 || gold == lojaSemCompra_) return false;
    if (!GoToTab(ControlaMenu::kAbaInicio, kHomeTab, "home", now, targets) &&
        TapAfterLook(kPowerUpsButton, now, targets))
        Note("power_ups");
    return true;
}

std::string AutoPlayer::TutorialTarget() {
    auto* t = TutorialMenu::Instance.get();
    if (!t) return {};
    // The main hand rests with its fingertip on the control.
    if (auto* mao = t->mao.get(); Mostrada(mao)) {
        const std::string path = Sob(mao->position() - TutorialMenu::kPontaDaMao);
        // The overlay itself is no control: the hand is still on its way.
        if (!path.empty() && path.find("/Overlay/") == std::string::npos) return path;
    }
    for (const auto* m : {t->maoJogar.get(), t->maoCorrida.get(), t->maoPersonagem.get()}) {
        if (!m || !Mostrada(&m->transform())) continue;
        const std::string path = Sob(m->transform().position());
        if (!path.empty()) return path;
    }
    if (auto* col = t->col.get(); col && col->enabled() && col->gameObject().activeInHierarchy())
        return engine::ui::UiDriver::PathOf(col->gameObject());
    // The drone chest of the tutorial's drone step: the tutorial's own display is gone by then.
    if (ChestWaits()) return kDroneChestTap;
    return {};
}

void AutoPlayer::Tutorial(double now, const ScriptTargets& targets) {
    // Play was pressed: the run loads in a moment, and a second press would spend fuel again.
    if (runAsked_ || now - lastTutorialTap_ < kLookAtTutorial) return;
    const std::string path = TutorialTarget();
    if (path.empty()) {
        if (followTutorial_ && now - lastTutorialTap_ >= kTutorialStuck) {
            Note("tutorial_stuck");
            followTutorial_ = false;
            Quit();
        }
        return;
    }
    const int passo = TutorialMenu::Instance ? int(TutorialMenu::Instance->tutorial) : -1;
    if (!targets.tap || !targets.tap(path)) return;
    lastTutorialTap_ = now;
    runAsked_ = path.size() >= 6 && path.compare(path.size() - 6, 6, "/Jogar") == 0;
    Note("tutorial_tap", {{"path", path}, {"step", passo}});
}

bool AutoPlayer::Collect(double now, const ScriptTargets& targets) {
    // Ready by the models' own account: the missions screen may be switched off while the pager is away.
    std::string path;
    if (auto* m = ControlaMissoesGUI::Instance.get(); m && m->Pronta()) path = kMissionCollect;
    auto* achievs = ControlaAchievsGUI::Instance.get();
    for (int slot = 1; achievs && slot <= 3 && path.empty(); ++slot)
        if (achievs->Pronto(slot - 1)) path = std::string(kAchievCollect) + std::to_string(slot) + "/Coletar";
    // A button that never comes within reach is given up until the next menu visit.
    if (path.empty() || collectGaveUp_) return false;
    if (collectSince_ < 0.0) collectSince_ = now;
    if (now - collectSince_ > kCollectGiveUp) {
        collectGaveUp_ = true;
        Note("collect_stuck");
        return false;
    }
    if (GoToTab(kAbaMissoes, kMissionsTab, "missions", now, targets)) return true;
    if (TapAfterLook(path.c_str(), now, targets)) {
        const bool mission = path == kMissionCollect;
        Note(mission ? "collect_mission" : "collect_achievement");
        collectSince_ = -1.0;
    }
    return true;
}

bool AutoPlayer::MissionDialog(double now, const ScriptTargets& targets) {
    auto* page = engine::ui::UiDriver::Find(kMissionNext);
    if (!page || !page->activeInHierarchy()) return false;
    // The introduction stands at the centre until it turns; then the details close the dialog.
    if (page->transform().parent()->localPosition().x > -1.0f &&
        page->transform().parent()->localPosition().x < 1.0f) {
        if (TapAfterLook(kMissionNext, now, targets)) Note("mission_next");
    } else if (TapAfterLook(kMissionClose, now, targets)) {
        Note("close_prompt");
    }
    return true;
}

}  // namespace app

// Stand-ins for the controls of screens not built yet that the tutorial lifts and waits for. Each does only
// the tutorial's part of what its screen will do, so that a new player (and the bot) can follow the guided
// steps; none is built where a screen's builder has set the control in TelasDoMenu::tutorial.

#include <functional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/SaveGame.h"
#include "game/menus/TutorialMenu.h"
#include "game/scenes/menu/MenuBarra.h"
#include "game/scenes/menu/MenuWidgets.h"

namespace game::menu {

namespace {

constexpr int kProfundidade = 2;

TutorialMenu* Tutorial(int passo) {
    auto* t = TutorialMenu::Instance.get();
    return t && t->tutorial == passo ? t : nullptr;
}

// Saves the step the screen would save, then moves the tutorial on after `atraso` seconds.
void SalvaEAvanca(int salvo, float atraso) {
    SaveGame::Instance().Save<int32_t>("tutorial", salvo);
    engine::Tweens::Sequence().AppendInterval(atraso).AppendCallback([] {
        if (auto* t = TutorialMenu::Instance.get()) t->MudaTutorial();
    });
}

// Presses Play as a finger would: the fuel is spent (and the fuel wallet moves the tutorial on).
void Joga(const engine::Ref<engine::Transform>& jogar) {
    auto* t = jogar.get();
    auto* b = t ? t->gameObject().GetComponent<engine::ui::Button>() : nullptr;
    if (b) b->onClick.Execute();
}

// Binds the tutorial's part to a home button that no screen has bound.
void SeLivre(engine::Transform* botao, std::function<void()> acao) {
    auto* b = botao ? botao->gameObject().GetComponent<engine::ui::Button>() : nullptr;
    if (b && b->onClick.empty()) b->onClick.Add(std::move(acao));
}

}  // namespace

void ConstroiProvisorios(TelasDoMenu& telas, engine::Transform& jogar) {
    const engine::Ref<engine::Transform> play(&jogar);
    auto& c = telas.tutorial;
    // The garage: the side-weapon upgrade (step 13) and the purchase of the second car (step 91).
    if (!c.upgradeLateral) {
        auto& upgrade = Botao(*telas.garagem, "BotaoUpgradeLateral", "botao_upgrade_lateral", {0, -150, 0},
                              520, 150, kProfundidade, [] {
                                  if (Tutorial(13)) SalvaEAvanca(20, 0.5f);
                              });
        Localizado(upgrade.transform(), "Rotulo", {}, kProfundidade + 1, kFonteBotao, "upgradeLateral");
        c.upgradeLateral = &upgrade.transform();
        c.upgradeLateralMao = &No(upgrade.transform(), "PosicaoMao", {120, -40, 0}).transform();
    }
    if (!c.upgradeLateralMao) c.upgradeLateralMao = c.upgradeLateral;
    if (!c.compraCarro) {
        auto& carro = Botao(*telas.garagem, "BotaoCompraCarro", "botao_compra_carro", {0, -400, 0}, 520, 150,
                            kProfundidade, [] {
                                if (auto* t = Tutorial(91)) t->MudaTutorial();
                            });
        Localizado(carro.transform(), "Rotulo", {}, kProfundidade + 1, kFonteBotao, "comprarCarro");
        c.compraCarro = &carro.transform();
    }

    // The drones screen: its chest (step 41) is opened and its prize taken, which starts the third training
    // run.
    if (!c.compraDrones) {
        auto& bau = Botao(*telas.drones, "BotaoCompraDrones", "botao_compra_drones", {0, -150, 0}, 520, 150,
                          kProfundidade, [play] {
                              if (auto* t = Tutorial(41)) {
                                  t->TiraTutorialLoja();
                                  SaveGame::Instance().Save<int32_t>("tutorial", 50);
                                  Joga(play);
                              }
                          });
        Localizado(bau.transform(), "Rotulo", {}, kProfundidade + 1, kFonteBotao, "caixaDrones");
        c.compraDrones = &bau.transform();
    }

    // The characters button: its chooser opens (step 52) and saves the next step when it closes.
    SeLivre(c.personagens, [] {
        if (auto* t = Tutorial(52)) t->MudaTutorial();
    });
    // The map: opened at step 30 and closed at once, which starts the second training run.
    SeLivre(c.mapa, [play] {
        if (auto* t = Tutorial(30)) {
            t->MudaTutorial();
            Joga(play);
        }
    });
}

}  // namespace game::menu

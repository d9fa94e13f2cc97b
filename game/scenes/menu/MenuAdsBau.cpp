// The free chest's three-video ladder "Menu/TelaAdsBau": three rungs side by side, the watch button under
// them and the chest's two countdowns. Prizes and colours are reasoned in README.md ("Free-chest ladder").

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TapArea.h"
#include "engine/ui/TweenAlpha.h"
#include "game/ads/ControlaTelaAdsBau.h"
#include "game/ads/ServicosDeAds.h"
#include "game/scenes/menu/MenuParts.h"
#include "game/scenes/menu/MenuWidgets.h"

namespace game::menu {

namespace {

using engine::Ref;

constexpr int kTela = 4;  // as the post-run offers: over the menu, under the dialogs
const engine::Color kPainel{0.14f, 0.19f, 0.32f, 1.0f};
const engine::Color kDegrau{0.24f, 0.29f, 0.44f, 1.0f};

// An icon with its amount under it, or beside it (`rotulo`).
engine::ui::Label& Premio(engine::Transform& pai, const char* nome, const char* sprite, engine::Vector3 pos,
                          Ref<engine::Transform>* origem, engine::Vector3 rotulo = {0, -80, 0},
                          float lado = 100) {
    auto& icone = Figura(pai, nome, sprite, pos, lado, lado, 4);
    if (origem) *origem = &icone.transform();
    return Texto(icone.transform(), "Valor", rotulo, 4, kFonteTexto);
}

}  // namespace

ControlaTelaAdsBau& ConstroiAdsBau(engine::Transform& menu) {
    auto& tela = No(menu, "TelaAdsBau", {}, false);
    tela.AddComponent<engine::ui::Panel>().setDepth(kTela);
    auto& fade = VeuEFade(tela, 0.6f);  // the menu under it takes no taps
    auto& l = tela.AddComponent<ControlaTelaAdsBau>();
    l.prompt = &tela;
    l.tween = &fade;
    // The next rung in the game's button orange, a watched one in the drone-cell green.
    l.corAtual = engine::Color(1.0f, 0.70f, 0.22f, 1.0f);
    l.corVisto = engine::Color(0.30f, 0.72f, 0.36f, 1.0f);
    l.premio1 = 300;
    l.premio4 = 2;
    l.premio5 = 10;
    l.premio6 = 10;

    auto& container = Figura(tela.transform(), "Container", "painel_ads_bau",
                             {ControlaTelaAdsBau::kFora, -428, 0}, 1300, 1100, 1);
    container.setColor(kPainel);
    l.container = &container.transform();
    auto& c = container.transform();
    Localizado(c, "Titulo", {0, 470, 0}, 3, kFonteTitulo, "adsBauTitulo");
    Botao(c, "Fechar", "botao_fechar", {580, 480, 0}, 110, 110, 4, [t = Ref<ControlaTelaAdsBau>(&l)] {
        if (auto* s = t.get()) s->Fecha();
    });
    auto& explica = Paragrafo(c, "Explicacao", {0, 370, 0}, 3, 1100);
    explica.gameObject().AddComponent<engine::ui::Localize>().setKey("adsBauExplica");

    l.icones.resize(3);
    for (int i = 0; i < ControlaTelaAdsBau::NumberOfAdRewards; ++i) {
        const float x = -400.0f + 400.0f * static_cast<float>(i);
        auto& fundo =
            Figura(c, ("Degrau" + std::to_string(i + 1)).c_str(), "painel_degrau", {x, 60, 0}, 360, 440, 2);
        fundo.setColor(kDegrau);
        l.fundos.emplace_back(&fundo);
        auto& d = fundo.transform();
        l.numeros.emplace_back(&Texto(d, "Numero", {0, 160, 0}, 4, kFonteTitulo, std::to_string(i + 1)));
        l.checks.emplace_back(
            &Figura(d, "Check", "selo_visto", {0, 160, 0}, 100, 100, 5, false).gameObject());
        if (i == 0) {
            l.premioTexto1 = &Premio(d, "Ouro", "icone_ouro", {0, 10, 0}, &l.icones[0]);
        } else if (i == 1) {
            // Three prizes in rows, each amount right of its icon.
            const engine::Vector3 lado{110, 0, 0};
            l.premioTexto4 = &Premio(d, "Dunveld", "seta_boost", {-50, 60, 0}, nullptr, lado, 70);
            l.premioTexto5 = &Premio(d, "Drone", "icone_drone", {-50, -30, 0}, &l.icones[1], lado, 70);
            l.premioTexto6 = &Premio(d, "Gemas", "icone_gema", {-50, -120, 0}, &l.icones[2], lado, 70);
        } else {
            Figura(d, "Bau", "bau_free", {0, -10, 0}, 200, 160, 4);
        }
    }

    auto& ver = Botao(c, "BotaoVer", "botao_ver", {0, -330, 0}, 560, 170, 4, [] {
        if (ServicosDeAds::abreEvolucao) ServicosDeAds::abreEvolucao();
    });
    Figura(ver.transform(), "Play", "icone_video", {-200, 0, 0}, 90, 90, 5);
    Localizado(ver.transform(), "Rotulo", {20, 6, 0}, 5, kFonteBotao, "video");
    l.botaoVer = &ver.gameObject();
    auto& pequeno = No(c, "CronometroPequeno", {0, -470, 0});
    l.cronometroPequeno = &pequeno;
    l.cronometroPequenoTexto = &Texto(pequeno.transform(), "Texto", {}, 3, kFontePequena);
    auto& grande = No(c, "CronometroGrande", {0, -360, 0}, false);
    l.cronometroGrande = &grande;
    l.cronometroGrandeTexto = &Texto(grande.transform(), "Texto", {}, 3, kFonteGrande);
    return l;
}

}  // namespace game::menu

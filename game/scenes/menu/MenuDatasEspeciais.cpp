// The menu's seasons: the Halloween and Christmas tint on the menu's background and its decor with their
// falling flakes, the Thanksgiving chest button and its screen. Colours and the chest's prize are reasoned in
// game/scenes/gameplay/README.md ("Seasons").

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TapArea.h"
#include "engine/ui/TweenAlpha.h"
#include "game/liveops/FogoBau.h"
#include "game/runscreens/ControlaTelaThanks.h"
#include "game/runscreens/DatasEspeciais.h"
#include "game/scenes/menu/MenuParts.h"
#include "game/scenes/menu/MenuWidgets.h"

namespace game::menu {

namespace {

constexpr int kFundo = -10;  // under the menu's own widgets
constexpr int kTela = 3;     // the chest screen: a panel over the menu
const engine::Color kPainel{0.14f, 0.19f, 0.32f, 1.0f};

void Flocos(engine::Transform& pai, const char* nome, const char* sprite, engine::Color cor,
            engine::Ref<engine::GameObject>& destino) {
    auto& camada = No(pai, nome, {}, false);
    destino = &camada;
    for (int i = 0; i < 18; ++i) {
        const float x = static_cast<float>((i * 389) % 1440) - 720.0f;
        const float y = static_cast<float>((i * 577) % 1900) - 950.0f;
        auto& f = Figura(camada.transform(), ("Floco" + std::to_string(i + 1)).c_str(), sprite, {x, y, 0}, 40,
                         40, kFundo + 2);
        f.setColor(cor);
    }
}

engine::ParticleSystem& Chamas(engine::Transform& bau, const char* nome) {
    auto& p = No(bau, nome).AddComponent<engine::ParticleSystem>();
    p.main().playOnAwake = false;
    return p;
}

// The chest's fire-and-shake loop, the one the home's chests burn while they wait for the tap.
void Fogo(engine::GameObject& tela, engine::Transform& bau, ControlaTelaThanks& thanks) {
    auto& fogo = tela.AddComponent<FogoBau>();
    fogo.particula1 = &Chamas(bau, "Fogo1");
    fogo.particula2 = &Chamas(bau, "Fogo2");
    fogo.PintaChamas();
    fogo.acelera = &Som(tela, "fogo_acelera");
    fogo.bau = &bau;
    thanks.fogoEmite = [f = engine::Ref<FogoBau>(&fogo)] {
        if (auto* s = f.get()) s->Emite();
    };
    thanks.fogoParaTotal = [f = engine::Ref<FogoBau>(&fogo)] {
        if (auto* s = f.get()) s->ParaTotal();
    };
}

ControlaTelaThanks& TelaThanks(engine::Transform& menu, engine::GameObject& botaoThanks) {
    auto& tela = No(menu, "TelaThanks", {}, false);
    tela.AddComponent<engine::ui::Panel>().setDepth(kTela);
    auto& fade = VeuEFade(tela, 0.6f);  // the menu under it takes no taps
    auto& thanks = tela.AddComponent<ControlaTelaThanks>();
    thanks.prompt = &tela;
    thanks.tween = &fade;
    thanks.botao = &botaoThanks;

    auto& container = Figura(tela.transform(), "Container", "painel_thanks", {1400, -428, 0}, 1300, 1100, 1);
    container.setColor(kPainel);
    thanks.container = &container.transform();
    auto& c = container.transform();
    Localizado(c, "Titulo", {0, 470, 0}, 3, kFonteTitulo, "thanksTitulo");
    auto& fechar = Botao(c, "Fechar", "botao_fechar", {580, 480, 0}, 110, 110, 4,
                         [t = engine::Ref<ControlaTelaThanks>(&thanks)] {
                             if (auto* s = t.get()) s->Fecha();
                         });
    thanks.colFecha = fechar.gameObject().GetComponent<engine::ui::TapArea>();
    auto& bau = Botao(c, "Bau", "bau_thanks", {0, 60, 0}, 380, 290, 3,
                      [t = engine::Ref<ControlaTelaThanks>(&thanks)] {
                          if (auto* s = t.get()) s->Muda();
                      });
    thanks.col = bau.gameObject().GetComponent<engine::ui::TapArea>();
    thanks.bau = &bau.transform();
    thanks.tampa = &Figura(bau.transform(), "Tampa", "bau_tampa", {0, 130, 0}, 400, 90, 4).transform();
    Fogo(tela, bau.transform(), thanks);
    thanks.origemOuro = &No(c, "OrigemOuro", {-200, 120, 0}).transform();
    thanks.origemGemas = &No(c, "OrigemGemas", {0, 120, 0}).transform();
    thanks.origemDrone = &No(c, "OrigemDrone", {200, 120, 0}).transform();
    for (int i = 0; i < 20; ++i) {
        auto& barra = Figura(c, ("Barra" + std::to_string(i + 1)).c_str(), "barra_gasolina",
                             {static_cast<float>(i) * 55.0f - 522.0f, 350, 0}, 44, 70, 3);
        barra.setColor(engine::Color(0.3f, 0.3f, 0.3f, 1.0f));
        thanks.barras.emplace_back(&barra);
    }
    thanks.qtdCorridas = &Texto(c, "QtdCorridas", {0, 270, 0}, 3, kFonteTexto);
    auto& explica = Paragrafo(c, "Explicacao", {0, -400, 0}, 3, 1100);
    explica.gameObject().AddComponent<engine::ui::Localize>().setKey("thanksExplica");
    thanks.explicacao = &explica.gameObject();
    auto& coletar = Botao(
        c, "Coletar", "botao", {0, -410, 0}, 520, 150, 3,
        [t = engine::Ref<ControlaTelaThanks>(&thanks)] {
            if (auto* s = t.get()) s->Coletar();
        },
        false);
    Localizado(coletar.transform(), "Rotulo", {}, 4, kFonteBotao, "recolher");
    thanks.botaoColetar = &coletar.gameObject();
    return thanks;
}

}  // namespace

DatasEspeciais& ConstroiDatasEspeciais(engine::Transform& menu, engine::Camera* camera) {
    auto& go = No(menu, "DatasEspeciais");
    auto& datas = go.AddComponent<DatasEspeciais>();
    datas.mainCamera = camera;
    // The decor patches glow through the tint rather than cover it: a solid patch reads as a panel.
    datas.corHalloweenMancha = engine::Color(1.0f, 0.52f, 0.10f, 0.22f);
    // Warm light, not red: a faint red over the green reads as brown stains.
    datas.corNatalMancha = engine::Color(1.0f, 0.92f, 0.70f, 0.22f);
    auto& fundo = Figura(go.transform(), "Fundo", "lente_fundo", {}, 1536, 4000, kFundo);
    fundo.setColor(engine::Color(0, 0, 0, 0));  // clear until a season tints it
    datas.fundos.emplace_back(&fundo);
    datas.mancha = &Figura(go.transform(), "Mancha", "lente_mancha", {-420, 520, 0}, 700, 420, kFundo + 1);
    datas.mancha2 = &Figura(go.transform(), "Mancha2", "lente_mancha", {460, -380, 0}, 640, 380, kFundo + 1);
    for (auto* m : {datas.mancha.get(), datas.mancha2.get()})
        m->setColor(engine::Color(1, 1, 1, 0));
    Flocos(go.transform(), "ParticulaHalloween", "estrela_halloween",
           engine::Color(1.0f, 0.55f, 0.12f, 0.85f), datas.particulaHalloweenGO);
    Flocos(go.transform(), "ParticulaNatal", "estrela_natal", engine::Color(1, 1, 1, 0.85f),
           datas.particulaNatalGO);

    // Built on the menu's root; the menu scene puts it on the home screen.
    auto& botao = Botao(
        menu, "BotaoThanks", "bau_botao_thanks", {-520, 380, 0}, 200, 180, 5, [] {}, false);
    datas.botaoThanks = &botao.gameObject();
    // Named under it, as the home's other buttons are: a chest alone does not say what it is for.
    // Two lines where the name is long: one line ran off the screen's edge.
    // Wide enough for the longest word ("THANKSGIVING" was cut in two at 320).
    auto& rotulo = Paragrafo(botao.transform(), "Rotulo", {0, -110, 0}, 6, 400, kFontePequena);
    rotulo.gameObject().AddComponent<engine::ui::Localize>().setKey("thanksTitulo");
    auto& thanks = TelaThanks(menu, botao.gameObject());
    botao.onClick.Clear();
    botao.onClick.Add([t = engine::Ref<ControlaTelaThanks>(&thanks)] {
        if (auto* s = t.get()) {
            s->Open();
            s->Inicia();
            s->Anima();
        }
    });
    return datas;
}

}  // namespace game::menu

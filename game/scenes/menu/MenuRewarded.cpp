// The five post-run video offers (gold, gems, drone cells, booster, chest) that the settlement opens after a
// run, and the free chest's three-video ladder. Prize values and layout are reasoned in README.md
// ("Post-run video offers", "Free-chest ladder").

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TapArea.h"
#include "engine/ui/TweenAlpha.h"
#include "game/ads/ControlaTelaAdsBau.h"
#include "game/ads/ControlaTelaRewarded.h"
#include "game/ads/ServicosDeAds.h"
#include "game/foundation/ServicosDoMenu.h"
#include "game/runscreens/RetornoGameplay.h"
#include "game/runscreens/ServicosDoRetorno.h"
#include "game/scenes/menu/MenuParts.h"
#include "game/scenes/menu/MenuWidgets.h"
#include "game/ui/BackAndroid.h"

namespace game::menu {

namespace {

using engine::Ref;
using Tipo = RetornoGameplay::Tipo;

// A screen of its own over the menu (its panel's widgets from 0), under the dialog stack and frame.
constexpr int kTela = 4;
const engine::Color kPainel{0.14f, 0.19f, 0.32f, 1.0f};
const engine::Color kSombra{0.0f, 0.0f, 0.0f, 0.35f};

struct Oferta {
    const char* nome;
    Tipo tipo;
    const char* icone;
    const char* frase;
    int de, ate;
};

// The prize ranges (README.md): the gold offer is scaled by stage and raised to four times the run's gold.
const Oferta kOfertas[] = {
    {"RewardedOuro", Tipo::ouro, "icone_ouro", "ofertaOuro", 100, 150},
    {"RewardedGemas", Tipo::gemas, "icone_gema", "ofertaGemas", 5, 10},
    {"RewardedDrone", Tipo::drone, "icone_drone", "ofertaDrone", 5, 10},
    {"RewardedBoost", Tipo::boost, "seta_boost", "ofertaBoost", 1, 2},
    {"RewardedBau", Tipo::bau, "selo_bau", "ofertaBau", 0, 0},
};

ControlaTelaRewarded* TelaDe(engine::GameObject& tela) {
    return tela.GetComponent<ControlaTelaRewarded>();
}

ControlaTelaRewarded& Tela(engine::Transform& menu, const Oferta& o) {
    auto& tela = No(menu, o.nome, {}, false);
    tela.AddComponent<engine::ui::Panel>().setDepth(kTela);
    auto& fade = VeuEFade(tela, 0.6f);  // the menu under it takes no taps
    auto& r = tela.AddComponent<ControlaTelaRewarded>();
    r.prompt = &tela;
    r.tween = &fade;
    r.tipo = o.tipo;
    r.valorDadoInicial = o.de;
    r.valorDadoFinal = o.ate;

    auto& container = Figura(tela.transform(), "Container", "painel_rewarded",
                             {ControlaTelaRewarded::kFora, ControlaTelaRewarded::kAltura, 0}, 1300, 1100, 1);
    container.setColor(kPainel);
    r.container = &container.transform();
    auto& c = container.transform();

    r.pergunta = &Localizado(c, "Pergunta", {0, 470, 0}, 3, kFonteTitulo, "rewardedPergunta").gameObject();
    auto& fechar =
        Botao(c, "Fechar", "botao_fechar", {580, 480, 0}, 110, 110, 4, [t = Ref<ControlaTelaRewarded>(&r)] {
            if (auto* s = t.get()) s->Fecha();
        });
    r.fechar = &fechar.gameObject();
    r.colFecha = fechar.gameObject().GetComponent<engine::ui::TapArea>();

    if (o.tipo == Tipo::bau) {
        // The chest burns while the video plays, opens after it with its three prizes over it.
        auto& fogo = Figura(c, "Fogo", "fogo_bau", {0, 100, 0}, 460, 460, 2, false);
        r.fogo = &fogo.gameObject();
        auto& bau = Figura(c, "Bau", "bau_rewarded", {0, 60, 0}, 380, 290, 3);
        r.bau = &bau.transform();
        r.tampa = &Figura(bau.transform(), "Tampa", "bau_tampa", {0, 130, 0}, 400, 90, 4).transform();
        for (auto* campo : {&r.particula, &r.particula2}) {
            auto& p = No(bau.transform(), campo == &r.particula ? "Particula" : "Particula2", {0, 120, 0})
                          .AddComponent<engine::ParticleSystem>();
            p.main().playOnAwake = false;
            p.main().loop = false;
            *campo = &p;
        }
        r.explosao = &Som(bau.gameObject(), "explosao_bau");
        struct Premio {
            const char* nome;
            const char* icone;
            float x;
            Ref<engine::Transform>* origem;
            Ref<engine::ui::Label>* texto;
        };
        const Premio premios[] = {
            {"Drone", "icone_drone", -330, &r.origemDrone, &r.valorDadoDroneTexto},
            {"Gemas", "icone_gema", 0, &r.origemGemas, &r.valorDadoGemasTexto},
            {"Ouro", "icone_ouro", 330, &r.origemOuro, &r.valorDadoOuroTexto},
        };
        for (const auto& p : premios) {
            auto& icone =
                Figura(c, ("Icone" + std::string(p.nome)).c_str(), p.icone, {p.x, 330, 0}, 110, 110, 3);
            *p.origem = &icone.transform();
            *p.texto = &Texto(icone.transform(), "Valor", {0, -90, 0}, 3, kFonteBotao);
        }
        r.valorDadoInicialDrone = 5;
        r.valorDadoFinalDrone = 10;
        r.valorDadoInicialGemas = 5;
        r.valorDadoFinalGemas = 15;
        r.valorDadoInicialOuro = 200;
        r.valorDadoFinalOuro = 400;
    } else {
        // The mechanic and his shadow on the left, the prize and its sentence on the right.
        auto& sombra = Figura(c, "BonecoSombra", "mecanico", {-370, -20, 0}, 420, 750, 2);
        sombra.setColor(kSombra);
        r.bonecoSombra = &sombra;
        r.boneco = &Figura(c, "Boneco", "mecanico", {-390, 0, 0}, 420, 750, 3);
        auto& icone = Figura(c, "Icone", o.icone, {100, 200, 0}, 170, 170, 3);
        r.origem = &icone.transform();
        r.valorDadoTexto = &Texto(c, "Valor", {330, 200, 0}, 3, kFonteGrande);
    }
    // The chest stands in the middle, the other kinds' prize right of the mechanic.
    const float x = o.tipo == Tipo::bau ? 0.0f : 230.0f;
    auto& frase = Paragrafo(c, "Frase", {x, o.tipo == Tipo::bau ? -140.0f : 20.0f, 0}, 3, 640);
    frase.gameObject().AddComponent<engine::ui::Localize>().setKey(o.frase);
    r.frase = &frase.gameObject();

    // One spot for the watch and the collect buttons: the settlement's watch tap asks for the video before
    // it paid and collects after.
    auto& botao = No(c, "Botao", {x, -400, 0});
    auto& area = botao.AddComponent<engine::ui::TapArea>();
    area.setMatchWidget(false);
    area.setSize({560, 170});
    botao.AddComponent<engine::ui::Button>().onClick.Add([] {
        if (auto* s = RetornoGameplay::Instance.get()) s->Ver();
    });
    r.col = &area;
    r.tocaSom = &Som(botao, "clique");
    auto& b = botao.transform();
    auto& assistir = Figura(b, "Assistir", "botao_ver", {}, 560, 170, 3);
    Figura(assistir.transform(), "Play", "icone_video", {-200, 0, 0}, 90, 90, 4);
    Localizado(assistir.transform(), "Rotulo", {20, 6, 0}, 4, kFonteBotao, "video");
    r.assistir = &assistir.gameObject();
    auto& coleta = Figura(b, "Coleta", "botao_coletar", {}, 560, 170, 3, false);
    Localizado(coleta.transform(), "Rotulo", {0, 6, 0}, 4, kFonteBotao, "coletar");
    r.coleta = &coleta.gameObject();
    r.setas = &No(c, "Setas", {x, -400, 0}, false);
    // Both point at the button.
    Figura(r.setas->transform(), "Esquerda", "seta_rewarded", {-340, 0, 0}, 110, 110, 4);
    Figura(r.setas->transform(), "Direita", "seta_esq", {340, 0, 0}, 110, 110, 4);
    // Over the button; the chest's sentence takes that place, so its count stands beside the button.
    r.cronometro = &Texto(c, "Cronometro",
                          o.tipo == Tipo::bau ? engine::Vector3{450, -400, 0} : engine::Vector3{x, -255, 0},
                          3, kFonteGrande, "9");
    r.woosh = &Som(tela, "woosh");
    return r;
}

}  // namespace

void ConstroiRewarded(engine::Transform& menu, RetornoGameplay& retorno, BackAndroid& back) {
    Ref<engine::GameObject>* telas[] = {&retorno.rewardOuro, &retorno.rewardGemas, &retorno.rewardDrone,
                                        &retorno.rewardBoost, &retorno.rewardBau};
    Ref<engine::GameObject>* voltar[] = {&back.rewarded1, &back.rewarded2, &back.rewarded3, &back.rewarded4,
                                         &back.rewarded5};
    for (size_t i = 0; i < std::size(kOfertas); ++i) {
        auto& tela = Tela(menu, kOfertas[i]);
        *telas[i] = &tela.gameObject();
        *voltar[i] = &tela.gameObject();
    }

    // The settlement reaches the offer's screen through its hooks. The screen comes up with the offer, and
    // comes back (in its collect view) when the video paid after the player had closed it.
    ServicosDoRetorno::mostraRewarded = [](engine::GameObject& tela) {
        auto* r = TelaDe(tela);
        if (!r) return;
        tela.SetActive(true);
        r->Inicia();
    };
    ServicosDoRetorno::trocaRewarded = [](engine::GameObject& tela) {
        auto* r = TelaDe(tela);
        if (!r) return;
        tela.SetActive(true);
        r->Muda();
        r->Anima();
    };
    ServicosDoRetorno::coletarRewarded = [](engine::GameObject& tela) {
        if (auto* r = TelaDe(tela)) r->Coletar();
    };
    ServicosDoRetorno::cronometroRewarded = [](engine::GameObject& tela, int tempo) {
        auto* r = TelaDe(tela);
        if (auto* l = r ? r->cronometro.get() : nullptr) l->setText(std::to_string(tempo));
    };
    // A screen the player already closed has paid the run: closing it again only makes sure of that.
    ServicosDoMenu::fechaRewarded = [](engine::GameObject& tela) {
        auto* r = TelaDe(tela);
        if (!r) return;
        if (!tela.activeInHierarchy()) {
            if (auto* s = RetornoGameplay::Instance.get()) s->FechaReward();
            return;
        }
        r->Fecha();
    };
}

}  // namespace game::menu

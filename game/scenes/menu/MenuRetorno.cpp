/*
 * Builds the settlement's node with a lens and a single end-of-battle offer button, and hands
 * their parts to RetornoGameplay. The five offer kinds share that button: each has a picture and a
 * sentence, and all start hidden for the settlement to choose from. A tap goes to Ver, the method
 * that the button on the video offers' own screens calls too.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/runscreens/RetornoGameplay.h"
#include "game/scenes/menu/MenuParts.h"
#include "game/scenes/menu/MenuWidgets.h"

namespace game::menu {

namespace {
using engine::Ref;
// The lens dims the menu under the dialogs; the offer sits over the menu.
constexpr int kProfundidadeLente = 40;
constexpr int kProfundidadeOferta = 30;
}  // namespace

RetornoGameplay& ConstroiRetorno(engine::Transform& menu, engine::Transform& botaoJogar,
                                 engine::Transform& faseLimpa) {
    // Kept inactive while it is filled, and switched on at the end once the fields are set.
    auto& go = No(menu, "RetornoGameplay", {}, false);
    auto& retorno = go.AddComponent<RetornoGameplay>();
    retorno.botaoJogar = &botaoJogar;
    retorno.prompt = &faseLimpa;
    auto& t = go.transform();

    auto& lente = Figura(t, "Lente", "lente", {}, 1536, 4000, kProfundidadeLente, false);
    lente.setColor(engine::Color(0, 0, 0, 0.6f));
    lente.gameObject().AddComponent<engine::ui::TapArea>();
    retorno.lente = &lente.gameObject();

    // The end-of-battle offer: one picture for its type, the countdown and the watch button. Shown only when
    // a video is ready after a run.
    auto& botao = Botao(
        t, "BotaoAds", "botao_ver", {0, -420, 0}, 560, 200, kProfundidadeOferta, [] {}, false);
    // Drops the empty action that Botao was given, leaving Ver as the one handler.
    botao.onClick.Clear();
    botao.onClick.Add([r = Ref<RetornoGameplay>(&retorno)] {
        if (auto* s = r.get()) s->Ver();
    });
    auto& b = botao.transform();
    retorno.botaoAds = &botao.gameObject();
    Localizado(b, "Rotulo", {40, 6, 0}, kProfundidadeOferta + 2, kFonteBotao, "video");
    retorno.cronometro = &Texto(b, "Cronometro", {220, 6, 0}, kProfundidadeOferta + 2, kFonteBotao, "9");
    struct Figuras {
        const char* nome;
        const char* sprite;
        const char* chave;
        // Points at the settlement's own field, so the loop below fills it and a new kind needs
        // only a row.
        Ref<engine::GameObject>* campo;
    };
    const Figuras figuras[] = {
        {"AdsOuro", "icone_ouro", "ofertaOuro", &retorno.adsOuro},
        {"AdsGemas", "icone_gema", "ofertaGemas", &retorno.adsGemas},
        {"AdsDrone", "icone_drone", "ofertaDrone", &retorno.adsDrone},
        {"AdsBoost", "seta_boost", "ofertaBoost", &retorno.adsBoost},
        {"AdsBau", "selo_bau", "ofertaBau", &retorno.adsBau},
    };
    for (const auto& f : figuras) {
        // The pictures lie on one spot, so no two should show together. The sentence is the
        // picture's child and shows with it, at x -200 + 200 = 0, centred over the button.
        auto& figura = Figura(b, f.nome, f.sprite, {-200, 6, 0}, 110, 110, kProfundidadeOferta + 1, false);
        auto& texto = Paragrafo(figura.transform(), "Texto", {200, 170, 0}, kProfundidadeOferta + 1, 700);
        texto.gameObject().AddComponent<engine::ui::Localize>().setKey(f.chave);
        *f.campo = &figura.gameObject();
    }
    go.SetActive(true);
    return retorno;
}

}  // namespace game::menu

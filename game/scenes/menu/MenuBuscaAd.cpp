#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/TweenScale.h"
#include "game/ads/BuscaAdPrompt.h"
#include "game/ads/ControlaAds.h"
#include "game/runscreens/RetornoGameplay.h"
#include "game/runscreens/ServicosDoRetorno.h"
#include "game/scenes/menu/MenuParts.h"
#include "game/scenes/menu/MenuWidgets.h"
#include "game/ui/Prompt.h"

namespace game::menu {

namespace {
using engine::Ref;
// Inside the dialog frame (its widgets from 100).
constexpr int kProfundidade = 105;
}  // namespace

BuscaAdPrompt& ConstroiBuscaAd(Prompt& prompt) {
    auto& go = No(*prompt.colecaoPrompts, "BuscaAd", {}, false);
    auto& busca = go.AddComponent<BuscaAdPrompt>();
    auto& t = go.transform();
    // A 600-high frame: the play mark pulses while it searches, a red cross once it gave up, the message
    // under it and the player's own close button (the frame opens without one).
    auto& animacao = Figura(t, "Animacao", "icone_video", {0, 80, 0}, 180, 180, kProfundidade);
    auto& pulso = animacao.gameObject().AddComponent<engine::ui::TweenScale>();
    pulso.from = engine::Vector3::one;
    pulso.to = {1.2f, 1.2f, 1.0f};
    pulso.duration = 0.6f;
    pulso.style = engine::ui::TweenStyle::PingPong;
    busca.animacao = &animacao.gameObject();
    busca.imagemFalhou =
        &Figura(t, "Falhou", "icone_falhou", {0, 80, 0}, 180, 180, kProfundidade, false).gameObject();
    busca.labelMensagem = &Paragrafo(t, "Mensagem", {0, -90, 0}, kProfundidade, 900);
    Botao(t, "Fechar", "botao_fechar", {560, 260, 0}, 110, 110, kProfundidade + 1,
          [b = Ref<BuscaAdPrompt>(&busca)] {
              if (auto* s = b.get()) s->FecharAnimado();
          });

    // The settlement's post-run video, when no video was ready at the tap.
    ServicosDoRetorno::abreBuscaAd = [b = Ref<BuscaAdPrompt>(&busca)](const std::string& placement,
                                                                      std::function<void()> aoFechar) {
        auto* s = b.get();
        auto* quadro = Prompt::Instance.get();
        if (!s || !quadro) return;
        s->Setup(
            placement,
            [] {
                if (auto* a = ControlaAds::Instance.get()) a->normal = true;
            },
            std::move(aoFechar));
        quadro->Abrir(s->transform(), "ad_search_searching", RetornoGameplay::kAlturaBuscaAd, false);
    };
    return busca;
}

}  // namespace game::menu

// The run's video screens: the start screen's booster video buttons with their holder, and the ad-search
// panel that slides in while a revive or booster video is searched for. (The death screen's revive button
// is laid out with its screen.) Layout reasoning in README.md.

#include <string>

#include "engine/tween/Easing.h"
#include "engine/ui/Button.h"
#include "engine/ui/TweenScale.h"
#include "game/ads/AdBooster.h"
#include "game/ads/BuscaAd.h"
#include "game/ads/SorteiaAdBooster.h"
#include "game/runscreens/BotoesCompra.h"
#include "game/runscreens/ControlaGUIGP.h"
#include "game/runscreens/ServicosDoGP.h"
#include "game/scenes/gameplay/GameplayWidgets.h"

namespace game::gameplay::widgets {

namespace {

constexpr int kBusca = kMorto + 10;  // over the death and start screens it replaces
const Color kFalhou{0.88f, 0.32f, 0.23f, 1.0f};

}  // namespace

void MontaVideosBooster(ControlaGUIGP& c, GameObject& gui) {
    auto& sorteia = gui.AddComponent<SorteiaAdBooster>();
    const char* nomes[] = {"VideoUltra", "VideoTiro", "VideoDunveld"};
    engine::Ref<GameObject>* botoes[] = {&c.botaoUltra, &c.botaoTiro, &c.botaoDunveld};
    engine::Ref<GameObject>* videos[] = {&sorteia.botaoUltra, &sorteia.botaoTiro, &sorteia.botaoVarsk};
    engine::Ref<BotoesCompra>* seleciona[] = {&sorteia.selecionaUltra, &sorteia.selecionaTiro,
                                              &sorteia.selecionaVarsk};
    for (int i = 0; i < 3; ++i) {
        auto* botao = botoes[i]->get();
        if (!botao) continue;
        *seleciona[i] = botao->GetComponent<BotoesCompra>();
        // A small video badge on the booster button's corner: one free unit for a video.
        auto& video = BotaoSemAcao(botao->transform(), nomes[i], "botao_secundario_video", {-110, 92, 0}, 130,
                                   90, kInicial + 6, kBotaoSecundario);
        Localizado(video.transform(), "Rotulo", {}, kInicial + 7, 26, "video");
        auto& ad = video.AddComponent<AdBooster>();
        ad.ultra = i == 0;
        ad.tiro = i == 1;
        ad.varsk = i == 2;
        video.AddComponent<ui::Button>().onClick.Add([a = engine::Ref<AdBooster>(&ad)] {
            if (auto* s = a.get()) s->Ver();
        });
        *videos[i] = &video;
    }
    // A booster button with no stock left asks for its video, while its badge is up.
    ServicosDoGP::videoBooster = [s = engine::Ref<SorteiaAdBooster>(&sorteia)](BotoesCompra& botao) {
        auto* h = s.get();
        if (!h) return;
        GameObject* video = nullptr;
        if (&botao == h->selecionaUltra.get()) video = h->botaoUltra.get();
        if (&botao == h->selecionaTiro.get()) video = h->botaoTiro.get();
        if (&botao == h->selecionaVarsk.get()) video = h->botaoVarsk.get();
        if (!video || !video->activeInHierarchy()) return;
        if (auto* ad = video->GetComponent<AdBooster>()) ad->Ver();
    };
}

void MontaBuscaAd(ControlaGUIGP& c) {
    auto* tela = c.telaBuscaAd.get();
    if (!tela) return;
    auto& t = tela->transform();
    auto& busca = tela->AddComponent<BuscaAd>();
    Imagem(t, "Fundo", "painel_busca", {0, 120, 0}, 1100, 760, kBusca, kPainel);
    Localizado(t, "Titulo", {0, 400, 0}, kBusca + 2, 64, "ad_search_searching");
    auto& animacao =
        Imagem(t, "Animacao", "icone_video", {0, 180, 0}, 220, 220, kBusca + 2, kBotaoSecundario);
    auto& pulso = animacao.gameObject().AddComponent<ui::TweenScale>();
    pulso.from = Vector3::one;
    pulso.to = {1.2f, 1.2f, 1.0f};
    pulso.duration = 0.6f;
    pulso.style = ui::TweenStyle::PingPong;
    busca.animacao = &animacao.gameObject();
    busca.imagemFalhou =
        &Imagem(t, "Falhou", "icone_falhou", {0, 180, 0}, 220, 220, kBusca + 2, kFalhou, false).gameObject();
    auto& mensagem = Texto(t, "Mensagem", {0, -60, 0}, kBusca + 2, 44);
    mensagem.setWidth(960);
    mensagem.setOverflow(ui::Overflow::ResizeHeight);
    busca.labelMensagem = &mensagem;
    // The player may give up the wait: the panel closes as when no video came.
    Botao(t, "Fechar", "botao_fechar", {500, 460, 0}, 110, 110, kBusca + 3, kFalhou,
          [b = engine::Ref<BuscaAd>(&busca)] {
              if (auto* s = b.get()) s->Fechar();
          });

    ServicosDoGP::abreBuscaAd = [b = engine::Ref<BuscaAd>(&busca)](const std::string& placement,
                                                                   std::function<void()> aoMostrarAd,
                                                                   std::function<void()> aoFechar) {
        auto* s = b.get();
        if (!s) return;
        s->Setup(placement, std::move(aoMostrarAd), std::move(aoFechar));
        s->Abrir();
    };
    ServicosDoGP::fechaBuscaAd = [b = engine::Ref<BuscaAd>(&busca)] {
        if (auto* s = b.get()) s->Fechar();
    };
}

}  // namespace game::gameplay::widgets

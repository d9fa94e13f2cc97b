/*
 * Fills the mission blocks of the start, pause and results screens from one set of numbers and
 * animates the results bar. Start loads the saved step and count and takes the targets and rewards
 * from VariaveisDeJogo, and the Atualiza methods pass them through Preenche to the block they
 * serve. On the results the bar grows from the count the run began with to the current one, then
 * FimBarra and Particula follow as tween callbacks. AtualizaFinal therefore needs Start to have
 * run and qtdColetados to be up to date.
 */
#include "game/runscreens/ControlaMissaoGP.h"

#include <algorithm>
#include <string>

#include "engine/tween/Tweens.h"
#include "engine/ui/Localization.h"
#include "game/foundation/GameCatalog.h"
#include "game/foundation/SaveGame.h"
#include "game/foundation/VariaveisDeJogo.h"
#include "game/runscreens/BarrasGP.h"
#include "game/runscreens/TweensGP.h"

engine::Ref<ControlaMissaoGP> ControlaMissaoGP::Instance;

namespace {

const engine::Color kVerde{0.0f, 1.0f, 0.0f, 1.0f};
constexpr float kIconeMaximo = 100.0f;

void Texto(const engine::Ref<engine::ui::Label>& l, const std::string& t) {
    if (auto* label = l.get()) label->setText(t);
}

void Mostra(const engine::Ref<engine::GameObject>& go, bool ativo) {
    if (auto* g = go.get()) g->SetActive(ativo);
}

}  // namespace

void ControlaMissaoGP::Awake() {
    // The first object to wake keeps the role, and a later one does not replace it.
    if (!Instance) Instance = this;
}

void ControlaMissaoGP::OnDestroy() {
    // Only the registered object clears the reference, so destroying a second one leaves the first
    // in place.
    if (Instance.get() == this) Instance.reset();
}

void ControlaMissaoGP::Start() {
    auto* jogo = VariaveisDeJogo::Instance.get();
    // Without a mission the fields keep their defaults. A qtdPorEtapa of 0 makes Completa false.
    if (!jogo || !jogo->temMissao) return;
    auto& save = SaveGame::Instance();
    etapa = save.Load<int32_t>("missaoEtapaAtual", 0);
    // Both start from the saved count. missaoInicial then stays as the starting point of the
    // results bar while qtdColetados can grow.
    qtdColetados = missaoInicial = save.Load<int32_t>("missaoColetados", 0);
    qualMissao = save.Load<int32_t>("missaoAtual", 1);
    qtdPorEtapa = jogo->missaoQtdEtapa;
    ouro = jogo->missaoOuro;
    gemas = jogo->missaoGemas;
    drone = jogo->missaoDrone;
    AtualizaInicial();
    Texto(nomeMissaoAlerta, Titulo());
    // Missions count from 1 and pictures from 0.
    if (auto* i = imagemMissaoAlerta.get())
        i->setSpriteName(GameCatalog::Resources().LoadMissionPicture(qualMissao - 1));
}

// Step 3 of mission 2 gives 3/10: followed by the text stored under missao2.
std::string ControlaMissaoGP::Titulo() const {
    // The mission's own name, as the menu's missions screen shows it.
    return std::to_string(etapa) + "/10: " + engine::Localization::Get("missao" + std::to_string(qualMissao));
}

// progresso sets only the width of the bar. The text shows qtdColetados, so on the results it
// already gives the new count while the bar still stands at the old one.
void ControlaMissaoGP::Preenche(Bloco& b, int32_t progresso) {
    const auto& recursos = GameCatalog::Resources();
    Texto(b.nome, Titulo());
    Texto(b.qtd, std::to_string(qtdColetados) + "/" + std::to_string(qtdPorEtapa));
    Texto(b.ouro, std::to_string(ouro));
    Texto(b.gemas, std::to_string(gemas));
    Texto(b.drone, std::to_string(drone));
    if (auto* i = b.imagem.get()) i->setSpriteName(recursos.LoadMissionPicture(qualMissao - 1));
    if (auto* i = b.icone.get()) {
        i->setSpriteName(recursos.LoadMissionIcon(qualMissao - 1));
        // Fixed aspect, height then width capped.
        float w = i->width(), h = i->height();
        // The second test uses the width left by the first. An icon of 200 by 150 becomes about
        // 133 by 100, then 100 by 75, so both sides fit and the proportions stay.
        if (h > kIconeMaximo && h > 0.0f) {
            w *= kIconeMaximo / h;
            h = kIconeMaximo;
        }
        if (w > kIconeMaximo && w > 0.0f) {
            h *= kIconeMaximo / w;
            w = kIconeMaximo;
        }
        i->setSize(w, h);
    }
    if (auto* barra = b.barra.get()) {
        // A step without a target draws no bar.
        const auto largura = BarrasGP::Largura(progresso, qtdPorEtapa, kLarguraBarra);
        barra->gameObject().SetActive(largura.has_value());
        barra->setWidth(static_cast<float>(largura.value_or(0)));
    }
}

void ControlaMissaoGP::AtualizaInicial() {
    Preenche(inicial, qtdColetados);
}

void ControlaMissaoGP::AtualizaPause() {
    Preenche(pause, qtdColetados);
    if (Completa()) {
        if (auto* b = pause.barra.get()) b->setColor(kVerde);
        Mostra(completoPause, true);
    }
}

void ControlaMissaoGP::AtualizaFinal() {
    // Sets the starting width, which the tween below reads and grows from.
    Preenche(final, missaoInicial);
    if (Completa()) {
        if (auto* b = final.barra.get()) b->setColor(kVerde);
        Mostra(missaoCompleta, true);
    }
    auto* b = final.barra.get();
    const auto para = BarrasGP::Largura(qtdColetados, qtdPorEtapa, kLarguraBarra);
    // Without a bar or a target there is no tween, so FimBarra and its sound do not run.
    if (!b || !para) return;
    // The tween outlives this call, so both lambdas hold a reference and cope with a sprite that
    // is gone. After a 0.6 second delay and 0.8 of growth, FimBarra runs at about 1.4 seconds,
    // within the panel's 4.
    engine::Tweens::To([r = engine::Ref<engine::ui::Sprite>(b)] { return r ? r->width() : 0.0f; },
                       [r = engine::Ref<engine::ui::Sprite>(b)](float w) {
                           if (auto* s = r.get()) s->setWidth(w);
                       },
                       static_cast<float>(*para), 0.8f)
        .SetDelay(0.6f)
        .SetUpdate(engine::UpdateMode::Scaled)
        .OnComplete([self = engine::Ref<ControlaMissaoGP>(this)] {
            if (auto* s = self.get()) s->FimBarra();
        });
}

// The sound plays whether or not the step is complete. A complete one also drops in the badge, and
// Particula plays the sound again when it lands 0.3 seconds later.
void ControlaMissaoGP::FimBarra() {
    if (Completa())
        if (auto* c = completo.get()) {
            c->SetActive(true);
            c->transform().setLocalScale({3.0f, 3.0f, 1.0f});
            TweensGP::Escala(c->transform(), 1.0f, 0.3f)
                .SetEase(engine::Ease::InExpo)
                .OnComplete([self = engine::Ref<ControlaMissaoGP>(this)] {
                    if (auto* s = self.get()) s->Particula();
                });
            engine::Tweens::ShakePosition(c->transform(), 0.3f, 8.0f, 20.0f, 50.0f)
                .SetDelay(0.3f)
                .SetUpdate(engine::UpdateMode::Scaled);
        }
    if (auto* s = somMissao.get()) s->Play();
}

void ControlaMissaoGP::Particula() {
    if (auto* p = missaoParticula.get()) p->Play();
    if (auto* s = somMissao.get()) s->Play();
}

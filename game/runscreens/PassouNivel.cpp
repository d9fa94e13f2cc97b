/*
 * Drives the level-up prompt from the state held by ControlaXP. OnEnable picks the block of five
 * levels, the slot reached and its reward, and parks the rows off screen; Inicia slides them in.
 * For a level-up, Anima then fills the bar, Completa moves the highlight and grows the balloon,
 * and ResgataPremio pays and saves. The flag passouNivel tells a level-up from a plain look at the
 * track, and lasts until DisposePromptInstance. Slots count from 0 while qualLocal counts from 1,
 * so the level reached sits in slot qualLocal - 1.
 */
#include "game/runscreens/PassouNivel.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Localization.h"
#include "game/foundation/ControlaDroneCells.h"
#include "game/foundation/ControlaGemas.h"
#include "game/foundation/ControlaOuro.h"
#include "game/foundation/SaveGame.h"
#include "game/foundation/ServicosDoMenu.h"
#include "game/foundation/VariaveisDeJogo.h"
#include "game/run/ControleFases.h"
#include "game/runscreens/ControlaXP.h"
#include "game/runscreens/RetornoGameplay.h"
#include "game/runscreens/ServicosDoRetorno.h"
#include "game/ui/Prompt.h"
#include "game/ui/Rastros.h"

namespace {

// Returns null for a slot outside the track, so callers can pass qualLocal - 1 or qualLocal - 2
// without checking the range first.
template <typename T>
T* Em(const std::array<engine::Ref<T>, PassouNivel::kSlots>& lista, int32_t i) {
    if (i < 0 || i >= PassouNivel::kSlots) return nullptr;
    return lista[size_t(i)].get();
}

void Texto(const engine::Ref<engine::ui::Label>& l, int32_t valor) {
    if (auto* t = l.get()) t->setText(std::to_string(valor));
}

void Escala(engine::Transform* t, float valor) {
    if (t) t->setLocalScale({valor, valor, valor});
}

}  // namespace

// With bases 100, 200, 300, reward 2 at stage 7 is 200 + 100 x 7 / 2 = 550. The product is halved
// last, so an odd one loses its half: 25 x 7 / 2 is 87. The sum is done in 64 bits so that it can
// be clamped instead of overflowing.
int32_t PassouNivel::PremioEmOuro(const std::vector<int32_t>& bases, int32_t k, int32_t fase) {
    if (k < 1 || size_t(k) > bases.size()) return 0;
    const int64_t v = int64_t(bases[size_t(k - 1)]) + int64_t(bases[0]) * fase / 2;
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Level 7 is in block 1 either way. Level 10 gives 9 / 5 = 1 while it is being reached, so the
// track still shows 6-10 with the bar arriving at the end; seen later it gives 2, and the track
// shows 11-15.
int32_t PassouNivel::Bloco(int32_t nivel, bool subindo) {
    nivel = std::max(nivel, 0);
    if (nivel % 5 != 0 || subindo) return std::max(nivel - 1, 0) / 5;
    return nivel / 5;
}

// Must run before OnEnable moves the bar off screen, since Inicia slides it back to the x kept
// here. The first slot's colours serve as the enabled look of all five.
void PassouNivel::Awake() {
    if (auto* b = barra.get()) _barPositionX = b->localPosition().x;
    if (auto* botao = BotoesRecompensaBasica[0].get()) _corBotao = botao->color();
    if (auto* texto = TextosRecompensaBasica[0].get()) _corTexto = texto->color();
}

void PassouNivel::Atual(int32_t slot, bool atual) {
    Escala(Em(textosNivel, slot), atual ? 1.0f : 0.5f);
    if (auto* i = Em(iconesXP, slot)) i->setWidth(atual ? kIconeAtual : kIconePequeno);
}

void PassouNivel::OnEnable() {
    PromptInstance::OnEnable();
    auto& save = SaveGame::Instance();
    faseAtual = save.Load<int32_t>("faseAtual", 1);
    // Only x changes, so the rows keep their height and depth while they wait off screen for
    // Inicia.
    for (auto* t : {barra.get(), premios.get()})
        if (t) t->setLocalPosition({kFora, t->localPosition().y, t->localPosition().z});
    Escala(balaoRecompensa.get(), 0.0f);
    Escala(estrela.get(), 0.0f);

    xpNecessario = ControlaXP::kXpNecessarioPadrao;
    if (auto* jogo = VariaveisDeJogo::Instance.get())
        xpNecessario = ControlaXP::XpNecessarioValido(jogo->xpNecessario, "PASSOUNIVEL");
    // The bar covers the five levels of a block, so it holds five times the XP of one: 100 per
    // level makes 500. The product is taken in 64 bits and capped to fit the field.
    xpBarra = static_cast<int32_t>(
        std::min<int64_t>(int64_t(5) * xpNecessario, std::numeric_limits<int32_t>::max()));

    // The rewards must be worked out before GetRewardAtPlacement is called below, which returns
    // these fields.
    _goldReward1 = PremioEmOuro(premioEmOuro, 1, faseAtual);
    _goldReward2 = PremioEmOuro(premioEmOuro, 2, faseAtual);
    _goldReward3 = PremioEmOuro(premioEmOuro, 3, faseAtual);
    Texto(valorGanhoOuro1, _goldReward1);
    Texto(valorGanhoOuro2, _goldReward2);
    Texto(valorGanhoOuro3, _goldReward3);
    Texto(valorGanhoDrone, premioEmDrone);
    Texto(valorGanhoGema, premioEmGema);

    completou = false;
    passou = false;
    bool subindo = false;
    if (auto* xp = ControlaXP::Instance.get()) {
        const int32_t n = std::max(xp->nivelAtual, 0);
        subindo = xp->passouDeNivel;
        // Level 7 gives slot count 2 in block 1, with labels 6-10 and a starting label of 5. In
        // block 0 the labels are not written and keep their own text.
        qualLocal = n % 5;
        nivelAtual = n - 1;
        quaisNiveis = Bloco(n, subindo);
        if (quaisNiveis > 0) {
            for (int32_t i = 0; i < kSlots; ++i)
                Texto(textosQualNivel[size_t(i)], 5 * quaisNiveis + i + 1);
        }
        Texto(nivelInicial, 5 * quaisNiveis);
        if (subindo) {
            passouNivel = true;
            // A level that is a multiple of 5 is the last of its block, not the start of the next,
            // while it is being reached.
            if (qualLocal == 0) qualLocal = 5;
            // There is no close button until the reward is collected; ResgataPremio brings it
            // back.
            if (auto* f = botaoFechar.get()) f->SetActive(false);
            if (auto* t = titulo.get()) t->setText(engine::Localization::Get("subiuNivel"));
            xpAtual = xp->xpAtualPassou;
            xpGanho = xp->xpGanhoPassou;
            // The highlight starts on the level before, and Completa moves it on. The first level
            // of a block has none before it on this track.
            if (qualLocal > 1) Atual(qualLocal - 2, true);
        } else {
            if (auto* f = botaoFechar.get()) f->SetActive(true);
            if (auto* t = titulo.get()) t->setText(engine::Localization::Get("nivel"));
            if (qualLocal == 0)
                for (int32_t i = 0; i < kSlots; ++i)
                    Atual(i, false);
        }
        std::tie(tipo, valorDado) = GetRewardAtPlacement(qualLocal);
        for (int32_t i = 0; i < kSlots; ++i) {
            // Reaching level 7 (qualLocal 2) greys slot 0 and keeps slot 1 lit, because its reward
            // is about to be collected. Without a level-up slot 1 is greyed too. The backgrounds
            // show from slot 2 on, over the levels not reached yet.
            SetBasicButtonEnabled(i, i >= qualLocal - (subindo ? 1 : 0));
            if (auto* fundo = FundosNiveis[size_t(i)].get()) fundo->SetActive(i >= qualLocal);
        }
    }
    // Only a level-up has a reward to collect, and only once its balloon has grown in (Completa): a tap
    // on the spot where it would come paid a reward still unseen.
    if (auto* c = col.get()) c->setEnabled(false);
    if (auto* b = barraXP.get())
        b->setWidth(
            float(std::min<int64_t>(ControlaXP::Largura(xpAtual, kLarguraBarra, xpBarra), kLarguraBarra)));
}

// 0 and 5 mean the same place, since a level that is a multiple of 5 leaves a remainder of 0.
std::pair<PassouNivel::Tipo, int32_t> PassouNivel::GetRewardAtPlacement(int32_t q) const {
    switch (q) {
        case 1:
            return {Tipo::ouro, _goldReward1};
        case 2:
            return {Tipo::ouro, _goldReward2};
        case 3:
            return {Tipo::ouro, _goldReward3};
        case 4:
            return {Tipo::drone, premioEmDrone};
        case 0:
        case 5:
            return {Tipo::gema, premioEmGema};
        default:
            return {Tipo::ouro, 0};
    }
}

// Changes only the colours of the button and its text; taps are governed by col.
void PassouNivel::SetBasicButtonEnabled(int32_t index, bool enabled) {
    if (index < 0 || index >= kSlots) return;
    if (auto* b = BotoesRecompensaBasica[size_t(index)].get())
        b->setColor(enabled ? _corBotao : DisabledBasicRewardButtonColor);
    if (auto* t = TextosRecompensaBasica[size_t(index)].get())
        t->setColor(enabled ? _corTexto : DisabledBasicRewardTextColor);
}

engine::TweenHandle PassouNivel::GetOpenAnimation() {
    if (auto* t = tweenAlpha.get()) t->PlayForward();
    return {};
}

// The bar takes 0.3 s and the prizes 0.2 s, so the returned handle belongs to the move that ends
// last.
engine::TweenHandle PassouNivel::GetCloseAnimation() {
    if (auto* t = tweenAlpha.get()) t->PlayReverse();
    if (auto* p = premios.get())
        engine::Tweens::MoveLocalX(*p, kFora, 0.2f).SetEase(engine::Ease::InBack).SetTarget(this);
    if (auto* b = barra.get())
        return engine::Tweens::MoveLocalX(*b, kFora, 0.3f).SetEase(engine::Ease::InBack).SetTarget(this);
    return {};
}

void PassouNivel::Inicia() {
    if (auto* b = barra.get())
        engine::Tweens::MoveLocalX(*b, _barPositionX, 0.3f).SetEase(engine::Ease::OutBack).SetTarget(this);
    auto* xp = ControlaXP::Instance.get();
    if (passouNivel) {
        // The level-up is consumed here, so the next opening shows the plain track. This opening
        // goes on by its own flag, passouNivel.
        if (xp) xp->passouDeNivel = false;
        if (auto* p = premios.get())
            engine::Tweens::MoveLocalX(*p, 0.0f, 0.3f)
                .SetEase(engine::Ease::OutBack)
                .SetDelay(0.1f)
                .SetTarget(this)
                .OnComplete([self = engine::Ref<PassouNivel>(this)] {
                    // The fill waits for the rows to arrive, so that it is seen from its start.
                    if (auto* s = self.get()) s->Anima();
                });
    } else {
        if (auto* p = premios.get())
            engine::Tweens::MoveLocalX(*p, 0.0f, 0.3f)
                .SetEase(engine::Ease::OutBack)
                .SetDelay(0.1f)
                .SetTarget(this);
        // OnEnable takes the XP only for a level-up, so a plain opening reads the current value
        // here and sets the bar again.
        if (xp) xpAtual = xp->xpAtual;
        if (auto* b = barraXP.get())
            b->setWidth(float(
                std::min<int64_t>(ControlaXP::Largura(xpAtual, kLarguraBarra, xpBarra), kLarguraBarra)));
        if (qualLocal > 0) Atual(qualLocal - 1, true);
    }
    if (auto* quadro = Prompt::Instance.get(); quadro && quadro->aberto()) quadro->FecharImediatamente();
}

// Fills the bar from its present width to the XP held plus the XP gained. The sum is 64-bit so
// that two large values can't overflow, and a target beyond 990 stops there and sets passou.
void PassouNivel::Anima() {
    int64_t alvo = ControlaXP::Largura(int64_t(xpAtual) + xpGanho, kLarguraEnche, xpBarra);
    if (alvo > kLarguraBarra) {
        alvo = kLarguraBarra;
        passou = true;
    }
    auto* t = tween.get();
    auto* b = barraXP.get();
    if (t && b) {
        t->from = b->width();
        t->to = float(alvo);
        t->duration = kDuracaoEnche;
        t->delay = 0.0f;
        t->ResetToBeginning();
        t->PlayForward();
    } else {
        // Without a tween or a bar there is nothing to wait for, so the reward is shown at once.
        Completa();
    }
    if (auto* icone = Em(iconesXP, qualLocal - 1))
        engine::Tweens::ShakePosition(icone->transform(), 1.1f, 25.0f, 25.0f, 50.0f)
            .SetDelay(0.4f)
            .SetTarget(this);
    if (auto* s = preExplosao.get()) s->Play();
}

// Runs its effects once per opening, as completou turns later calls away. For qualLocal 3 it
// shrinks slot 1 and grows slot 2; for qualLocal 1 there is no earlier slot to shrink.
void PassouNivel::Completa() {
    if (completou) return;
    completou = true;
    if (qualLocal > 1) {
        if (auto* t = Em(tweenIcones, qualLocal - 2)) t->PlayReverse();
        if (auto* texto = Em(textosNivel, qualLocal - 2))
            engine::Tweens::Scale(*texto, 0.5f, 0.25f).SetEase(engine::Ease::InBack).SetTarget(this);
    }
    if (auto* t = Em(tweenIcones, qualLocal - 1)) t->PlayForward();
    if (auto* texto = Em(textosNivel, qualLocal - 1))
        engine::Tweens::Scale(*texto, 1.0f, 0.3f)
            .SetEase(engine::Ease::OutBack)
            .SetDelay(0.2f)
            .SetTarget(this);
    if (auto* p = Em(distorcoes, qualLocal - 1)) p->Play();
    if (auto* s = explosao.get()) s->Play();
    // Placed as they appear: on opening the rows they stand on still wait off screen, and a balloon put
    // there then stayed off screen after the rows slid in.
    if (auto* balao = balaoRecompensa.get())
        if (auto* ancora = Em(PremiosPosicaoBalao, qualLocal - 1)) balao->setPosition(ancora->position());
    if (auto* e = estrela.get())
        if (auto* icone = Em(iconesXP, qualLocal - 1)) e->setPosition(icone->transform().position());
    if (auto* e = estrela.get()) engine::Tweens::Scale(*e, 1.0f, 0.5f).SetDelay(0.2f).SetTarget(this);
    if (auto* balao = balaoRecompensa.get())
        engine::Tweens::Scale(*balao, 1.0f, 0.3f)
            .SetDelay(0.3f)
            .SetTarget(this)
            .OnComplete([self = engine::Ref<PassouNivel>(this)] {
                // The prompt may be gone by the time the balloon has grown, 0.6 s after the start,
                // so the reference is checked again.
                auto* s = self.get();
                if (!s) return;
                if (auto* c = s->col.get(); c && s->passouNivel) {
                    // Through its button, which then stops drawing as disabled.
                    if (auto* b = c->GetComponent<engine::ui::Button>()) {
                        b->setIsEnabled(true);
                    } else {
                        c->setEnabled(true);
                    }
                }
                s->PulsaBalao();
            });
}

// Starts from the end of the balloon's growth and swings back and forth until ResgataPremio
// disables the tween.
void PassouNivel::PulsaBalao() {
    if (auto* t = tweenBalao.get()) {
        t->style = engine::ui::TweenStyle::PingPong;
        t->ResetToBeginning();
        t->PlayForward();
    }
}

void PassouNivel::ResgataPremio() {
    // Taps go off before anything is paid, so one opening pays once.
    if (auto* c = col.get()) c->setEnabled(false);
    auto* origem = Em(iconesPremios, qualLocal - 1);
    auto* rastros = Rastros::Instance.get();
    switch (tipo) {
        case Tipo::ouro:
            // The trail is only for show and needs both its manager and a starting icon; the
            // wallet is credited even when it can't be drawn. The other two kinds work the same
            // way.
            if (rastros && origem) rastros->RastroOuro(*origem, valorDado);
            if (auto* w = ControlaOuro::Instance.get()) w->AtualizaOuro(valorDado);
            break;
        case Tipo::gema:
            if (rastros && origem) rastros->RastroGema(*origem, valorDado);
            if (auto* w = ControlaGemas::Instance.get()) w->AtualizaGemas(valorDado);
            break;
        case Tipo::drone:
            if (rastros && origem) rastros->RastroDrone(*origem, valorDado);
            if (auto* w = ControlaDroneCells::Instance.get()) w->AtualizaDroneCells(valorDado);
            break;
    }
    if (auto* t = tweenBalao.get()) t->setEnabled(false);
    if (auto* balao = balaoRecompensa.get())
        engine::Tweens::Scale(*balao, 0.0f, 0.5f)
            .SetEase(engine::Ease::InBack)
            .SetDelay(0.1f)
            .SetTarget(this)
            .OnComplete([self = engine::Ref<PassouNivel>(this)] {
                // The close button returns once the balloon has shrunk away, 0.1 + 0.5 = 0.6 s
                // after the tap.
                if (auto* s = self.get(); s && s->botaoFechar) s->botaoFechar->SetActive(true);
            });
    auto* xp = ControlaXP::Instance.get();
    if (xp) {
        if (auto* t = xp->trava.get()) t->SetActive(false);
    }
    SetBasicButtonEnabled(qualLocal - 1, false);
    // The XP is saved after the wallet has been credited.
    if (xp) xp->SaveXP();
    // At tutorial step 10 the prompt closes without waiting for the player, and
    // DisposePromptInstance tests the same step to open the character tutorial.
    if (ServicosDoMenu::PassoTutorial() == 10) Close();
}

void PassouNivel::FechaTela() {
    Close();
}

void PassouNivel::TrocaCarrosMais() {
    if (ServicosDoRetorno::trocaCarroMais) ServicosDoRetorno::trocaCarroMais();
}

void PassouNivel::DisposePromptInstance() {
    if (ServicosDoMenu::PassoTutorial() == 10 && ServicosDoRetorno::abreTutorialPersonagem)
        ServicosDoRetorno::abreTutorialPersonagem();
    if (passouNivel) {
        ControlaXP::PassosDoTutorial();
        if (auto* r = RetornoGameplay::Instance.get()) r->FechaTelasSobrepostas();
    }
    // The lock is released here as well as in ResgataPremio, which does not run when the prompt
    // was opened only to view the track.
    if (auto* xp = ControlaXP::Instance.get()) {
        if (auto* t = xp->trava.get()) t->SetActive(false);
    }
    // Cleared after its last use above. OnEnable only ever sets it to true, so leaving it on would
    // make the next plain opening play as a level-up.
    passouNivel = false;
    PromptInstance::DisposePromptInstance();
}

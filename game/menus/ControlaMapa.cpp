/*
 * Draws the boss map from the saved rival states, the current stage and the stage and rival
 * tables, and pays out beaten rivals. OnEnable marks the rivals, Start fills in names, goals and
 * prizes, and the end of the opening fade slides the map in and starts a chain of timed centrings.
 * Each link is scheduled with Depois and leads to the next method; the stage pass and the tutorial
 * are two routes through that chain. The shared flag passouDeFase picks the route and is cleared
 * on the way, which ends it.
 */
#include "game/menus/ControlaMapa.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Localization.h"
#include "game/foundation/ControlaDroneCells.h"
#include "game/foundation/ControlaOuro.h"
#include "game/foundation/SaveGame.h"
#include "game/foundation/ServicosDoMenu.h"
#include "game/menus/CentroMapa.h"
#include "game/menus/GangueAtual.h"
#include "game/menus/TutorialMenu.h"
#include "game/run/ControleFases.h"
#include "game/runscreens/ControlaRivais.h"
#include "game/runscreens/Jogar.h"
#include "game/runscreens/RetornoGameplay.h"
#include "game/runscreens/ServicosDoRetorno.h"
#include "game/ui/Arabe.h"
#include "game/ui/ArabeCorretor.h"
#include "game/ui/Idiomas.h"
#include "game/ui/NumberExtensions.h"
#include "game/ui/Rastros.h"

namespace {

// Gives null for an index outside the list as well as for an empty reference, so the helpers below
// and their callers can work with lists shorter than the stage and rival counts.
template <typename T>
T* Em(const std::vector<engine::Ref<T>>& lista, int32_t i) {
    return i >= 0 && size_t(i) < lista.size() ? lista[size_t(i)].get() : nullptr;
}

void Liga(const std::vector<engine::Ref<engine::GameObject>>& lista, int32_t i, bool ligado) {
    if (auto* go = Em(lista, i)) go->SetActive(ligado);
}

template <typename W>
void Cor(const std::vector<engine::Ref<W>>& lista, int32_t i, const engine::Color& cor) {
    if (auto* w = Em(lista, i)) w->setColor(cor);
}

}  // namespace

// A missing list becomes 120 zeros without a warning. One of 100 entries keeps them, gains 20
// zeros and is saved back. A longer list is returned whole, so callers may index the first 120 but
// must not expect exactly that size.
std::vector<int32_t> ControlaMapa::CarregaRivais() {
    auto& save = SaveGame::Instance();
    std::vector<int32_t> lista;
    const bool existe = save.TryLoad("rivaisMortos", lista);
    if (!existe || lista.size() < size_t(kRivais)) {
        // A short list (an older or damaged save) keeps what it holds and counts the rest as not beaten.
        if (existe) engine::Log::Warning("CONTROLAMAPA: rivaisMortos COM PROBLEMA");
        lista.resize(size_t(kRivais), 0);
        save.Save("rivaisMortos", lista);
    }
    return lista;
}

// The product is formed before the division, which then drops the fraction: 1550 at 75 percent is
// 116250 / 100 = 1162, while dividing first would give 15 * 75 = 1125. A goal of 100000000 at 75
// percent already needs more than 32 bits on the way.
int64_t ControlaMapa::VarskRival(uint32_t metaFase, int32_t percentual) {
    return int64_t(metaFase) * int64_t(percentual) / 100;
}

int ControlaMapa::Passo() {
    return ServicosDoMenu::PassoTutorial();
}

// With a ControleFases linked, the stage is held within 0 to 29 so that it can index the stage
// lists. Without one, the static answer is passed on as it comes.
int32_t ControlaMapa::FaseAtual() const {
    if (auto* f = fases.get())
        return f->faseAtual < 0 ? 0 : (f->faseAtual >= kFases ? kFases - 1 : f->faseAtual);
    return ControleFases::FaseAtual();
}

// After a pass the current stage is already the new one, so the passed stage is FaseAtual() - 1.
// Requiring a stage above 0 keeps that index from going negative.
bool ControlaMapa::Passou() const {
    auto* r = retorno.get();
    return r && r->passouDeFase && FaseAtual() > 0;
}

// Both parameters are taken by value so that they live in the coroutine's frame; a reference to
// the action would dangle once Depois has returned.
engine::Coroutine ControlaMapa::Espera(float segundos, std::function<void()> acao) {
    co_await engine::WaitForSeconds{segundos};
    acao();
}

// Callers capture an engine::Ref to the map and test it when the time comes, instead of holding a
// bare pointer across the wait.
void ControlaMapa::Depois(float segundos, std::function<void()> acao) {
    StartCoroutine(Espera(segundos, std::move(acao)));
}

void ControlaMapa::LigaCentro(int32_t fase, float mola) {
    if (auto* c = Em(center, fase)) {
        // The strength has to be in place before the target is switched on, because switching it
        // on is what starts the spring.
        c->springStrength = mola;
        // Already on (a second centring on the same stage): spring again.
        if (c->gameObject().activeSelf()) c->Centraliza();
        c->gameObject().SetActive(true);
    }
}

void ControlaMapa::DesligaCentro(int32_t fase) {
    if (auto* c = Em(center, fase)) c->gameObject().SetActive(false);
}

void ControlaMapa::Arrasto(bool ligado) {
    if (auto* s = scroll.get()) s->setEnabled(ligado);
}

// Fills in what stays the same while the map is open. Missing tables are tolerated: without rivais
// or fases the matching labels keep the text they had.
void ControlaMapa::Start() {
    auto& save = SaveGame::Instance();
    fim = save.Load<bool>("fim", false);
    auto* f = fases.get();
    auto* r = rivais.get();
    const int32_t atual = FaseAtual();
    // Three stages make a gang. Without ControleFases, stage 7 gives 7 / 3 = 2, so gangs 0 and 1
    // are shown as complete.
    const int32_t estagio = f ? f->estagio : atual / 3;
    const bool passou = Passou();

    for (int32_t g = 0; g < kGangues; ++g) {
        Liga(faseCompleta, g, fim || g < estagio);
        if (fim) Cor(logotipos, g, corCinza);
    }

    const std::string chefe = engine::Localization::Get("chefe");
    const bool arabe = Idiomas::AtualE(Idiomas::Arabe);
    for (int32_t s = 0; s < kFases; ++s) {
        const std::string nome = chefe + ": " + (r ? r->NomeChefe(s) : std::string());
        if (auto* l = Em(nomesChefes, s)) {
            if (arabe)
                l->setPlainText(ArabeCorretor::Corrige(nome));
            else
                l->setPlainText(nome);
        }
        if (f && size_t(s) < f->metaVarsk.size())
            if (auto* l = Em(varskChefes, s))
                l->setText(NumberExtensions::ToScoreString(f->metaVarsk[size_t(s)]));
        if (r && size_t(s) < r->premioChefes.size())
            if (auto* l = Em(premiosChefes, s)) l->setText(std::to_string(r->premioChefes[size_t(s)]));

        const bool batido = fim || s < atual;
        if (batido) {
            Cor(fotosChefes, s, corCinza);
            Liga(checkChefes, s, true);
            Liga(coletasChefes, s, false);
            Liga(coletadosChefes, s, true);
        }
        // The road: cleared up to the current stage (up to the passed one, which the explosion clears).
        const int32_t limpoAte = fim ? kFases : (passou ? atual - 1 : atual);
        // With current stage 5 just after a pass, segments 0 to 3 are coloured here and segment 4
        // is left for Explosao. Without a pass, 0 to 4 are coloured at once.
        if (s < limpoAte) Cor(barras, s, corLimpa);
        if (fim || s < atual) {
            Liga(tweenChefes, s, false);
            Cor(nomesChefes, s, corCinza);
        }
    }
    // The loop has switched off the marks of all beaten stages. The one just passed comes back
    // here, so this must follow the loop; Explosao later uses its position and removes it.
    if (passou && !fim) Liga(tweenChefes, atual - 1, true);

    for (int32_t i = 0; i < kRivais; ++i) {
        if (!r) break;
        if (auto* foto = Em(fotosRivais, i)) foto->setSpriteName(r->Rival(i));
        if (auto* l = Em(nomesRivais, i)) l->setPlainText(r->NomeRival(i));
        if (size_t(i) < r->premioRivais.size())
            if (auto* l = Em(premiosRivais, i)) l->setText(std::to_string(r->premioRivais[size_t(i)]));
        // Four rivals belong to each stage: rival 13 has its score worked out from the goal of
        // stage 3.
        const int32_t s = i / 4;
        if (f && size_t(s) < f->metaVarsk.size() && size_t(i) < r->varskRivais.size())
            if (auto* l = Em(varskRivais, i))
                l->setText(NumberExtensions::ToScoreString(
                    double(VarskRival(f->metaVarsk[size_t(s)], r->varskRivais[size_t(i)]))));
    }
}

// Sets the rival rows from their saved states. State 1 shows the collect button in place of the
// info, state 2 shows the info and the collected mark, and state 0 switches no objects here.
void ControlaMapa::OnEnable() {
    PromptInstance::OnEnable();
    aberto = true;
    situacaoRivais = CarregaRivais();
    const int32_t atual = FaseAtual();
    // Read from the save again because the member fim gets its value in Start, which this method
    // does not rely on.
    const bool fimDeJogo = SaveGame::Instance().Load<bool>("fim", false);
    for (int32_t i = 0; i < kRivais; ++i) {
        const int32_t estado = situacaoRivais[size_t(i)];
        if (estado == 1) {
            Liga(checkRivais, i, true);
            Liga(coletasRivais, i, true);
            Liga(infosRivais, i, false);
        } else if (estado == 2) {
            Liga(checkRivais, i, true);
            if (auto* icone = Em(iconesMoedasRivais, i)) icone->gameObject().SetActive(false);
            Liga(infosRivais, i, true);
            Liga(coletadosRivais, i, true);
            Cor(fotosRivais, i, corCinza);
        }
        // Covers the rivals of stages already behind the player: at stage 5 these are 0 to 19. The
        // ones never beaten there have their tap area switched on.
        if (!fimDeJogo && i < atual * 4) {
            Cor(fotosRivais, i, corCinza);
            Cor(nomesRivais, i, corCinza);
            if (estado == 0)
                if (auto* foto = Em(fotosRivais, i))
                    if (auto* tap = foto->gameObject().GetComponent<engine::ui::TapArea>())
                        tap->setEnabled(true);
        }
    }
    // The pass is tested now and not when the delay ends, because CompletaCentralizacao may have
    // cleared the flag within those 1.5 seconds.
    if (Passou())
        Depois(kAtrasoExplosao, [self = engine::Ref<ControlaMapa>(this)] {
            if (auto* s = self.get()) s->Explosao();
        });
}

// Parks the container out of view at x 1400; OnPromptFinishedOpening brings it to 0 after the
// fade.
engine::TweenHandle ControlaMapa::GetOpenAnimation() {
    if (auto* c = container.get()) c->setLocalPosition({kFora, 0.0f, 0.0f});
    if (auto* t = tween.get()) t->PlayForward();
    // The fade's end runs the finished-opening step (Inicia).
    return {};
}

engine::TweenHandle ControlaMapa::GetCloseAnimation() {
    if (auto* t = tween.get()) t->PlayReverse();
    auto* c = container.get();
    if (!c) return {};
    return engine::Tweens::MoveLocalX(*c, kFora, kSlide);
}

// Without this check, a fade ending during the close would slide the map in again and start
// another centring chain.
void ControlaMapa::Inicia() {
    if (!IsClosing()) OnPromptFinishedOpening();
}

// Slides the map in, hangs mira on the current boss's picture and picks the first centring. At
// stage 0, outside the tutorial and before the end of the game, no centring is started and the
// view stays where it is.
void ControlaMapa::OnPromptFinishedOpening() {
    if (auto* r = retorno.get())
        if (auto* l = r->lente.get(); l && l->activeSelf()) l->SetActive(false);
    if (auto* c = container.get())
        engine::Tweens::MoveLocalX(*c, 0.0f, kSlide).SetEase(engine::Ease::OutBack);

    const int32_t atual = FaseAtual();
    if (auto* m = mira.get())
        if (auto* foto = Em(fotosChefes, atual)) {
            // As a child of the picture with a zero offset, mira sits on it and follows it when
            // the road scrolls.
            m->SetParent(&foto->transform(), false);
            m->setLocalPosition({0.0f, 0.0f, 0.0f});
        }

    auto self = engine::Ref<ControlaMapa>(this);
    auto completa = [self] {
        if (auto* s = self.get()) s->CompletaCentralizacao();
    };
    // The tutorial starts from the last stage with a much stiffer spring, 200 against the usual 8.
    // Dragging is off and the close button has zero scale until CompletaTutorial restores both.
    if (Passo() == kPassoTutorial) {
        LigaCentro(kFases - 1, kMolaTutorial);
        Depois(kAtrasoCentro, completa);
        Arrasto(false);
        if (auto* b = botaoFechar.get()) b->setLocalScale(engine::Vector3::zero);
        return;
    }
    if (fim) {
        if (auto* c = centerFim.get()) c->gameObject().SetActive(true);
        Depois(kAtrasoCentro, completa);
    } else if (atual > 0) {
        // After a pass the view goes to the passed stage first; CompletaCentralizacaoPassou moves
        // it to the current one later.
        LigaCentro(Passou() ? atual - 1 : atual, CentroMapa::kMolaPadrao);
        Depois(kAtrasoCentro, completa);
    }
}

// Releases the centring target and decides what follows. After a pass it runs twice: first it
// releases the passed stage and schedules the glide, then, with the flag cleared, it releases the
// current stage and the chain ends.
void ControlaMapa::CompletaCentralizacao() {
    auto self = engine::Ref<ControlaMapa>(this);
    if (fim) {
        if (auto* c = centerFim.get()) c->gameObject().SetActive(false);
        return;
    }
    const int32_t atual = FaseAtual();
    if (Passo() == kPassoTutorial) {
        DesligaCentro(kFases - 1);
        if (auto* c = Em(center, kFases - 1)) c->springStrength = CentroMapa::kMolaPadrao;
        Depois(1.0f, [self] {
            if (auto* s = self.get()) s->TutorialPassoDois();
        });
    } else if (Passou()) {
        DesligaCentro(atual - 1);
        // These 2.5 seconds outlast the 1.5 that OnEnable set for the explosion, so the mark blows
        // up before the view moves on.
        Depois(kAtrasoPassou, [self] {
            if (auto* s = self.get()) s->CompletaCentralizacaoPassou();
        });
    } else {
        DesligaCentro(atual);
    }
    // The pass is shown once.
    if (auto* r = retorno.get()) r->passouDeFase = false;
}

void ControlaMapa::CompletaCentralizacaoPassou() {
    LigaCentro(FaseAtual(), CentroMapa::kMolaPadrao);
    Depois(kAtrasoCentro, [self = engine::Ref<ControlaMapa>(this)] {
        if (auto* s = self.get()) s->CompletaCentralizacao();
    });
}

// Travels from the last stage down to the first on a weak spring of 1, with three seconds allowed
// before CompletaTutorial takes over. The drag effect is off for the ride.
void ControlaMapa::TutorialPassoDois() {
    if (auto* s = scroll.get()) s->dragEffect = engine::ui::DragEffect::None;
    LigaCentro(0, kMolaLenta);
    Depois(3.0f, [self = engine::Ref<ControlaMapa>(this)] {
        if (auto* s = self.get()) s->CompletaTutorial();
    });
}

// Undoes the tutorial's changes: drag effect, close button, dragging and the first target's spring
// strength. A new change made in the earlier steps needs its counterpart here.
void ControlaMapa::CompletaTutorial() {
    if (auto* s = scroll.get()) s->dragEffect = engine::ui::DragEffect::MomentumAndSpring;
    if (auto* b = botaoFechar.get()) engine::Tweens::Scale(*b, 1.0f, kSlide).SetEase(engine::Ease::OutBack);
    if (auto* m = maoTutorial.get()) {
        m->gameObject().SetActive(true);
        const auto p = m->localPosition();
        // The hand swings without end between its resting height and 50 above it, half a second
        // each way.
        engine::Tweens::MoveLocalY(*m, p.y + 50.0f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    Arrasto(true);
    DesligaCentro(0);
    if (auto* c = Em(center, 0)) c->springStrength = CentroMapa::kMolaPadrao;
}

// Uses only the stage number, not the pass flag, which may be cleared by now. The world position
// of the mark places the effect, so the two need not share a parent.
void ControlaMapa::Explosao() {
    const int32_t passada = FaseAtual() - 1;
    if (auto* alvo = Em(tweenChefes, passada))
        if (auto* e = explosaoContainer.get()) e->setPosition(alvo->transform().position());
    if (auto* e = explosao.get()) e->Play();
    if (auto* s = somExplosao.get(); s && gameObject().activeInHierarchy()) s->Play();
    Cor(barras, passada, corLimpa);
    Liga(tweenChefes, passada, false);
    Cor(nomesChefes, passada, corCinza);
}

// Pays one rival's prize, in drone cells or gold as the button says. The index comes from a
// button's setting, so it is checked against both the constant and the loaded list.
void ControlaMapa::ColetaRival(int32_t qualRival, bool ehDrone) {
    if (qualRival < 0 || qualRival >= kRivais || size_t(qualRival) >= situacaoRivais.size()) {
        engine::Log::Warning("CONTROLAMAPA: rival " + std::to_string(qualRival) + " COM PROBLEMA");
        return;
    }
    // Only a beaten rival not yet collected pays: a second tap in the same frame pays nothing.
    if (situacaoRivais[size_t(qualRival)] != 1) return;
    Liga(checkRivais, qualRival, true);
    auto* icone = Em(iconesMoedasRivais, qualRival);
    if (icone) icone->gameObject().SetActive(false);
    Liga(coletadosRivais, qualRival, true);
    Liga(coletasRivais, qualRival, false);
    Liga(infosRivais, qualRival, true);
    // The state is changed and saved before any prize is credited, so a repeated call finds 2 and
    // stops at the check above.
    situacaoRivais[size_t(qualRival)] = 2;
    SaveGame::Instance().Save("rivaisMortos", situacaoRivais);

    auto* r = rivais.get();
    // A missing or short prize table counts as a prize of 0.
    const int32_t premio =
        r && size_t(qualRival) < r->premioRivais.size() ? r->premioRivais[size_t(qualRival)] : 0;
    auto* rastros = Rastros::Instance.get();
    if (ehDrone) {
        if (auto* w = ControlaDroneCells::Instance.get()) w->AtualizaDroneCells(premio);
        // The trail is decoration and needs both Rastros and the icon; the credit does not depend
        // on it.
        if (rastros && icone) rastros->RastroDrone(*icone, premio);
    } else {
        if (rastros && icone) rastros->RastroOuro(*icone, premio);
        if (auto* w = ControlaOuro::Instance.get()) w->AtualizaOuro(premio);
    }
}

void ControlaMapa::Fecha() {
    Close();
}

// At tutorial step 31 this does not close the dialog itself: it runs the play button's click
// action and leaves the map as it is.
void ControlaMapa::Close() {
    if (Passo() != kPassoTutorial) {
        PromptInstance::Close();
        return;
    }
    // The tutorial's map: closing it starts the second training run instead.
    auto* jogar = Jogar::Instance.get();
    // The other ways to tap are shut off before the click action runs, so the player cannot start
    // a run a second time or open something else meanwhile.
    if (jogar)
        if (auto* tap = jogar->GetComponent<engine::ui::TapArea>()) tap->setEnabled(false);
    if (auto* g = GangueAtual::Instance.get())
        if (auto* c = g->col.get()) c->setEnabled(false);
    if (auto* m = maoTutorial.get()) engine::Tweens::Scale(*m, 0.0f, 0.2f).SetEase(engine::Ease::InBack);
    if (jogar)
        if (auto* b = jogar->GetComponent<engine::ui::Button>()) b->onClick.Execute();
    if (auto* b = botaoFechar.get())
        if (auto* tap = b->gameObject().GetComponent<engine::ui::TapArea>()) tap->setEnabled(false);
}

void ControlaMapa::DisposePromptInstance() {
    aberto = false;
    ServicosDoRetorno::FechouMapa();
    PromptInstance::DisposePromptInstance();
}

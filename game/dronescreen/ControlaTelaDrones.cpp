/*
 * Draws the drone panels from the saved levels and runs the chest from purchase to prize.
 * AtualizaDrones loads levels and lists, which the button state and the draw then read. A chest
 * goes through AbreTelaBau, PodeAbrir, AbreBau, PegaPremio and CompletaFechar, with podeAbrir
 * telling whether a tap opens it or collects. Cells are paid and the prize is saved when the chest
 * opens, so the collect step only animates and closes.
 */
#include "game/dronescreen/ControlaTelaDrones.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Localization.h"
#include "game/foundation/ControlaDroneCells.h"
#include "game/foundation/SaveGame.h"
#include "game/foundation/ServicosDoMenu.h"
#include "game/menus/ControlaMenu.h"
#include "game/menus/TutorialMenu.h"
#include "game/runscreens/Jogar.h"
#include "game/ui/ArabeCorretor.h"

namespace {

using engine::Ease;
using engine::RotateMode;
using engine::Tweens;
using engine::Vector3;

constexpr int kPassoBau = 41;
const engine::Color kCinza{0.7f, 0.7f, 0.7f, 1.0f};
const engine::Color kBranco{1, 1, 1, 1};
const engine::Color kPreto{0, 0, 0, 1};

void Mostra(const engine::Ref<engine::GameObject>& go, bool ligado) {
    if (auto* g = go.get()) g->SetActive(ligado);
}

void Toca(const engine::Ref<engine::AudioSource>& s) {
    if (auto* a = s.get()) a->Play();
}

// A pulse off leaves the button at its resting size.
void Pulso(const engine::Ref<engine::ui::TweenScale>& t, bool ligado) {
    auto* p = t.get();
    if (!p) return;
    p->setEnabled(ligado);
    if (!ligado) p->transform().setLocalScale(Vector3::one);
}

// Arabic text goes through the corrector before it is shown; other languages are used as stored.
std::string Texto(const std::string& chave) {
    const std::string texto = engine::Localization::Get(chave);
    return engine::Localization::language() == "Arabic" ? ArabeCorretor::Corrige(texto) : texto;
}

}  // namespace

engine::Ref<ControlaTelaDrones> ControlaTelaDrones::Instance;

void ControlaTelaDrones::RegisterMethods(engine::MethodTable& m) {
    m.Add("Desabilita", &ControlaTelaDrones::Desabilita);
}

void ControlaTelaDrones::Awake() {
    // A second copy destroys itself and returns early, so it never takes over Instance or the
    // callback.
    if (Instance && Instance.get() != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    Instance = this;
    // The callback looks up Instance at call time instead of capturing this, so it does nothing
    // once the screen is gone.
    ServicosDoMenu::dronesAtualizaPossibilidade = [] {
        if (auto* t = Instance.get()) t->AtualizaPossibilidade();
    };
}

void ControlaTelaDrones::Start() {
    AtualizaDrones();
}

void ControlaTelaDrones::OnDestroy() {
    // A destroyed duplicate also gets here and must not clear the links of the live screen.
    if (Instance.get() != this) return;
    Instance.reset();
    ServicosDoMenu::dronesAtualizaPossibilidade = nullptr;
}

bool ControlaTelaDrones::TodosNoMaximo() const {
    return std::all_of(nivelDrone.begin(), nivelDrone.end(), [](int32_t n) { return n >= kNivelMaximo; });
}

void ControlaTelaDrones::AtualizaDrones() {
    dronesQueTem.clear();
    dronesMaximos.clear();
    auto& save = SaveGame::Instance();
    for (int n = 1; n <= kDrones; ++n) {
        const int32_t salvo = save.Load<int32_t>(Chave(n), 0);
        // A level outside 0..10 would colour bars that do not exist.
        if (salvo < 0 || salvo > kNivelMaximo)
            engine::Log::Warning("CONTROLATELADRONES: " + Chave(n) + " " + std::to_string(salvo) +
                                 " COM PROBLEMA");
        nivelDrone[size_t(n - 1)] = std::clamp<int32_t>(salvo, 0, kNivelMaximo);
    }
    AtualizaPossibilidade();

    for (int n = 1; n <= kDrones; ++n) {
        const int32_t nivel = nivelDrone[size_t(n - 1)];
        auto& p = paineis[size_t(n - 1)];
        auto* fundo = p.fundo.get();
        // A locked drone skips the rest, so it enters neither list; SorteiaPremio finds the
        // missing drones by their absence from dronesQueTem.
        if (nivel < 1) {
            Mostra(p.cadeado, true);
            Mostra(p.mensagem, true);
            Mostra(p.containerBarras, false);
            Mostra(p.max, false);
            if (fundo) fundo->setAlpha(0.85f);
            continue;
        }
        // Only the first nivel bars are coloured, and the clamp above keeps that index inside the
        // array. At the top level they turn black and the count takes corMax.
        const engine::Color corBarras = nivel >= kNivelMaximo ? kPreto : corMax;
        for (int i = 0; i < nivel; ++i)
            if (auto* b = p.barrasDrone[size_t(i)].get()) b->setColor(corBarras);
        Mostra(p.max, nivel >= kNivelMaximo);
        if (nivel >= kNivelMaximo) {
            if (auto* q = p.qtd.get()) q->setColor(corMax);
            // A maxed drone goes into both lists, since it is pushed to dronesQueTem below as
            // well; the draw relies on that when it compares their sizes.
            dronesMaximos.push_back(n);
        }
        Mostra(p.cadeado, false);
        Mostra(p.mensagem, false);
        Mostra(p.containerBarras, true);
        if (auto* q = p.qtd.get()) q->setText(std::to_string(nivel) + "/10");
        dronesQueTem.push_back(n);
        if (fundo) fundo->setAlpha(0.4f);
    }

    if (TodosNoMaximo()) {
        Pulso(tweenBotao, false);
        if (auto* c = colBotao.get()) c->setEnabled(false);
        Mostra(brilhoBotao, false);
    }
}

void ControlaTelaDrones::AtualizaPossibilidade() {
    qtdDroneCells = SaveGame::Instance().Load<int32_t>("droneCells", 0);
    const bool todos = TodosNoMaximo();
    // 49 cells are too few and 50 are enough, unless every drone is already at the top level.
    const bool pode = qtdDroneCells >= kPreco && !todos;
    Pulso(tweenBotao, pode);
    for (auto* w : {static_cast<engine::ui::Widget*>(precoDrone.get()),
                    static_cast<engine::ui::Widget*>(botaoCompraIcone.get())})
        if (w) w->setColor(pode ? kBranco : kCinza);
    Mostra(brilhoBotao, pode);
    if (auto* b = botaoCompra.get()) b->setColor(pode ? disponivel : indisponivel);
    if (todos)
        if (auto* c = colBotao.get()) c->setEnabled(false);

    auto* badge = notificacao.get();
    if (qtdDroneCells < kPreco) {
        if (badge) badge->gameObject().SetActive(false);
        if (auto* l = notificacaoTexto.get()) l->setText("0");
        return;
    }
    if (badge) badge->gameObject().SetActive(true);
    // The badge counts affordable chests, not cells: 120 / 50 gives 2.
    if (auto* l = notificacaoTexto.get()) l->setText(std::to_string(qtdDroneCells / kPreco));
    auto* menu = ControlaMenu::Instance.get();
    // The badge is brought out only while another tab is current and it is still shrunk to zero,
    // so one already visible is not moved again.
    if (badge && menu && menu->qualBotaoAtual != 2 && badge->localScale().x == 0.0f) {
        Tweens::MoveLocalX(*badge, 85.0f, 0.1f);
        badge->setLocalScale(Vector3::one);
    }
}

void ControlaTelaDrones::AbreTelaBau() {
    if (qtdDroneCells < kPreco) {
        // Short of cells: the shop sells them.
        if (auto* menu = ControlaMenu::Instance.get())
            if (auto* c = menu->centro.get()) c->CenterOn(menu->telaCentralizada[4].get());
        if (auto* o = objDrones.get()) o->setEnabled(true);
        // The list's centring component is needed only while the menu moves to the shop, so it is
        // switched off after a second.
        Invoke(&ControlaTelaDrones::Desabilita, 1.0f);
        return;
    }
    // Blocks a second purchase tap while the chest is on screen; AbreBau turns it back on.
    if (auto* c = colBotao.get()) c->setEnabled(false);
    if (auto* s = sombra.get()) s->setLocalScale(Vector3::one);
    // Name and prize container are put back at their hidden starting places, because the previous
    // chest left them elsewhere.
    if (auto* n = nomeDrone.get()) {
        n->transform().setLocalScale({0, 0, 1});
        n->transform().setLocalPosition({0, 160, -1735});
    }
    if (auto* c = containerPremios.get()) c->setLocalPosition({1400, -633, 0});
    if (auto* b = bauContainer.get()) b->setLocalPosition({0, 180, -1340});
    Mostra(prompt, true);
    if (auto* t = tween.get()) {
        t->ResetToBeginning();
        t->PlayForward();
    }
    if (auto* b = bauContainer.get()) {
        // Starts the chest below its resting place, so that the move brings it up.
        b->setLocalPosition({0, -1400, -1340});
        Tweens::MoveLocal(*b, {0, 180, -1340}, 0.5f).SetEase(Ease::OutBack);
        Tweens::Rotate(*b, {10, -720, 0}, 0.5f, RotateMode::WorldAxisAdd);
        // Waits for the first spin to end and takes back its 10 degree tilt. The chest can be
        // opened only when this second turn completes, about 1 s after the start.
        Tweens::Rotate(*b, {-10, 0, 0}, 0.5f, RotateMode::WorldAxisAdd)
            .SetEase(Ease::OutBack)
            .SetDelay(0.5f)
            .OnComplete([self = engine::Ref<ControlaTelaDrones>(this)] {
                if (auto* s = self.get()) s->PodeAbrir();
            });
    }
    Mostra(luz, true);
    Toca(woosh);
    if (ServicosDoMenu::PassoTutorial() == kPassoBau)
        if (auto* t = TutorialMenu::Instance.get()) t->TiraTutorialLoja();
}

// The shake loops without end; AbreBau stops it by killing the chest's tweens.
void ControlaTelaDrones::PodeAbrir() {
    if (auto* c = colBotaoColetar.get()) c->setEnabled(true);
    if (auto* b = bauContainer.get())
        Tweens::ShakeRotation(*b, 1.0f, 7.0f, 20.0f, 40.0f, true)
            .SetDelay(0.3f)
            .SetLoops(-1, engine::LoopType::Yoyo);
    podeAbrir = true;
}

void ControlaTelaDrones::Desabilita() {
    if (auto* o = objDrones.get()) o->setEnabled(false);
}

// The collect area is switched on only by PodeAbrir, which also sets podeAbrir. The first tap
// therefore opens the chest, which clears the flag, and the next one collects.
void ControlaTelaDrones::ToqueBau() {
    if (podeAbrir)
        AbreBau();
    else
        PegaPremio();
}

void ControlaTelaDrones::AbreBau() {
    if (!podeAbrir) return;
    // Reloads levels, lists and cells from the save, so the check below and the draw do not work
    // on stale values.
    AtualizaDrones();
    // Nothing left to give: the chest keeps its cells.
    if (TodosNoMaximo()) {
        engine::Log::Warning("CONTROLATELADRONES: bau sem premio, todos os drones no maximo");
        podeAbrir = false;
        CompletaFechar();
        return;
    }

    if (auto* c = colBotao.get()) c->setEnabled(true);
    Toca(explosao);
    podeAbrir = false;
    for (auto* p : {particula.get(), particula2.get()})
        if (p) p->Play();
    if (auto* b = bauContainer.get()) {
        // The endless shake has to go before the exit move is added; killing afterwards would
        // remove that move too.
        Tweens::Kill(b);
        Tweens::MoveLocal(*b, {0, -1800, -1340}, 1.5f).SetEase(Ease::OutBack).SetDelay(0.1f);
    }
    if (auto* s = sombra.get()) Tweens::Scale(*s, 0.0f, 0.2f);
    if (auto* t = tampa.get()) {
        Tweens::RotateLocal(*t, {60, 0, 0}, 0.5f, RotateMode::LocalAxisAdd).SetEase(Ease::OutElastic);
        // The lid swings 60 degrees open, then the same angle back once the first half second is
        // over.
        Tweens::RotateLocal(*t, {-60, 0, 0}, 0.5f, RotateMode::LocalAxisAdd)
            .SetEase(Ease::InBack)
            .SetDelay(0.5f);
    }
    if (auto* c = containerPremios.get())
        Tweens::MoveLocalX(*c, 0.0f, 0.3f).SetEase(Ease::OutBack).SetDelay(0.2f);
    if (auto* n = nomeDrone.get()) {
        Tweens::MoveLocalY(n->transform(), 555.0f, 0.3f).SetEase(Ease::OutBack);
        Tweens::Scale(n->transform(), 1.0f, 0.3f).SetEase(Ease::OutBack);
    }

    // Cells never go below zero, whatever the save held; the wallet takes what was paid.
    const int32_t antes = qtdDroneCells;
    qtdDroneCells = std::max(0, qtdDroneCells - kPreco);
    SaveGame::Instance().Save<int32_t>("droneCells", qtdDroneCells);
    if (auto* w = ControlaDroneCells::Instance.get()) w->AtualizaDroneCells(qtdDroneCells - antes);

    // The order matters: the draw uses the lists from the reload above, MostraPremio needs the
    // drone it picks, and the last refresh redraws the panels with the saved level. That refresh
    // also turns the chest button off again if this prize maxed the last drone.
    SorteiaPremio();
    MostraPremio();
    AtualizaDrones();
    if (ServicosDoMenu::PassoTutorial() == kPassoBau) SaveGame::Instance().Save<int32_t>("tutorial", 50);
}

// The first chests follow a fixed path: drone 1, drone 2, drone 1 raised to level 2, then drone 3.
// After that the prize is random. Each branch writes the new level to the save but leaves
// nivelDrone alone until the next refresh.
void ControlaTelaDrones::SorteiaPremio() {
    const auto nivel = [this](int n) { return nivelDrone[size_t(n - 1)]; };
    // Saves the drone at level 1, which is what makes it owned from the next reload on.
    auto novoDrone = [this](int n) {
        novo = true;
        qualDrone = n;
        novoNivel = 1;
        legenda = "novoDrone";
        SaveGame::Instance().Save<int32_t>(Chave(n), 1);
    };
    if (nivel(1) < 1) return novoDrone(1);
    if (nivel(2) < 1) return novoDrone(2);
    if (nivel(1) == 1) {
        novo = false;
        qualDrone = 1;
        return Upgrade(1);
    }
    if (nivel(3) < 1) return novoDrone(3);

    // Of the four values only 0 asks for a new drone; 1 to 3 ask for an upgrade.
    rand = engine::Random::RangeInclusive(0, 3);
    todosDrones.clear();
    for (int n = 1; n <= kDrones; ++n)
        if (std::find(dronesQueTem.begin(), dronesQueTem.end(), n) == dronesQueTem.end())
            todosDrones.push_back(n);
    if (todosDrones.empty()) rand = 1;
    if (!dronesMaximos.empty()) {
        // If all owned drones are maxed and some are missing, only a new one can be given. With
        // all nine owned, only an upgrade is left.
        if (dronesMaximos.size() == dronesQueTem.size() && dronesQueTem.size() < size_t(kDrones))
            rand = 0;
        else if (dronesQueTem.size() == size_t(kDrones))
            rand = 1;
        // Maxed drones must not be drawn for an upgrade. Owning 1, 2 and 3 with drone 1 maxed
        // leaves 2 and 3 as candidates. The list stays reduced until AtualizaDrones rebuilds it.
        std::erase_if(dronesQueTem, [&](int n) {
            return std::find(dronesMaximos.begin(), dronesMaximos.end(), n) != dronesMaximos.end();
        });
    }
    if (!todosDrones.empty() && (rand == 0 || dronesQueTem.empty())) {
        return novoDrone(todosDrones[size_t(engine::Random::Range(0, int(todosDrones.size())))]);
    }
    novo = false;
    // The list cannot be empty here: that would mean all nine drones are maxed, which AbreBau has
    // already ruled out.
    qualDroneup = engine::Random::Range(0, int(dronesQueTem.size()));
    qualDrone = dronesQueTem[size_t(qualDroneup)];
    Upgrade(qualDrone);
}

// Starts from the saved level and stops at the top: 4 becomes 5, 9 becomes 10 and 10 stays 10.
void ControlaTelaDrones::Upgrade(int qualD) {
    legenda = "upgradeDrone";
    auto& save = SaveGame::Instance();
    const int32_t nivel = save.Load<int32_t>(Chave(qualD), 0);
    novoNivel = nivel >= kNivelMaximo - 1 ? kNivelMaximo : nivel + 1;
    save.Save<int32_t>(Chave(qualD), novoNivel);
}

void ControlaTelaDrones::MostraPremio() {
    if (qualDrone < 1 || qualDrone > kDrones) return;
    if (auto* modelo = drone[size_t(qualDrone - 1)].get()) {
        modelo->SetActive(true);
        // Remembered so that PegaPremio can fly this model away and CompletaFechar can hide it.
        droneAtual = &modelo->transform();
        modelo->transform().setLocalPosition(Vector3::zero);
        modelo->transform().setLocalRotation(engine::Quaternion::identity);
    }
    if (auto* n = nomeDrone.get()) n->setText(Texto("drone" + std::to_string(qualDrone)));
    if (auto* t = tituloPremio.get()) t->setText(Texto(legenda));
}

// Starts the exit animations; the overlay itself closes when the prize container has finished
// sliding out.
void ControlaTelaDrones::PegaPremio() {
    auto self = engine::Ref<ControlaTelaDrones>(this);
    if (auto* c = containerPremios.get())
        Tweens::MoveLocalX(*c, 1400.0f, 0.3f).SetEase(Ease::OutBack).OnComplete([self] {
            if (auto* s = self.get()) s->CompletaFechar();
        });
    if (auto* d = droneAtual.get()) Tweens::MoveLocal(*d, {0, 1800, 0}, 0.3f);
    if (auto* t = tween.get()) t->PlayReverse();
    for (auto* p : {particula.get(), particula2.get()})
        if (p) p->Stop(true, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
    Mostra(luz, false);
    // Prevents a second collect tap during the slide; the next chest's PodeAbrir turns it on
    // again.
    if (auto* c = colBotaoColetar.get()) c->setEnabled(false);
    // During the chest step of the tutorial, collecting the prize also presses the play button.
    auto* tutorial = TutorialMenu::Instance.get();
    if (tutorial && tutorial->tutorial == kPassoBau)
        if (auto* j = Jogar::Instance.get()) j->Clique();
}

// Also the exit for a chest with no prize. The fly-away tween is killed before the model is reset,
// so it cannot move it again, and the model is hidden so that it does not show beside the next
// prize.
void ControlaTelaDrones::CompletaFechar() {
    CancelInvoke();
    if (auto* d = droneAtual.get()) {
        Tweens::Kill(d);
        d->setLocalPosition(Vector3::zero);
        d->gameObject().SetActive(false);
    }
    Mostra(prompt, false);
}

/*
 * Shows the result of the last event and pays its chest. OnEnable turns the saved score into a
 * tier, and the tier selects the chest parts and the amounts that the other methods use. The
 * landing tween calls PodeAbrir, AbreBau opens the lock and door, and PegaPremio credits the
 * amounts once and closes the screen. With no tier the amounts stay at zero and no chest appears.
 * ServicosDoMenu holds a hook through which PegaPremio can be called from elsewhere.
 */
#include "game/liveops/ControlaPremioEvento.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Localization.h"
#include "game/foundation/ControlaDroneCells.h"
#include "game/foundation/ControlaGemas.h"
#include "game/foundation/ControlaOuro.h"
#include "game/foundation/GerenciaTempo.h"
#include "game/foundation/SaveGame.h"
#include "game/foundation/ServicosDoMenu.h"
#include "game/liveops/ControlaTelaEventos.h"
#include "game/liveops/JogarEvento.h"
#include "game/ui/Rastros.h"

using engine::Ease;
using engine::RotateMode;
using engine::Tweens;
using TipoGP = VariaveisDeJogo::TipoGP;

engine::Ref<ControlaPremioEvento> ControlaPremioEvento::Instance;

namespace {
void Mostra(const engine::Ref<engine::GameObject>& go, bool ativo) {
    if (auto* g = go.get()) g->SetActive(ativo);
}
void Escreve(const engine::Ref<engine::ui::Label>& l, const std::string& texto) {
    if (auto* label = l.get()) label->setText(texto);
}
// Places the block at X `de`, keeping its Y and Z, then slides it to 0 after the delay.
void Entra(const engine::Ref<engine::Transform>& t, float de, float atraso) {
    auto* p = t.get();
    if (!p) return;
    p->setLocalPosition({de, p->localPosition().y, p->localPosition().z});
    Tweens::MoveLocalX(*p, 0.0f, 0.3f).SetDelay(atraso).SetEase(Ease::OutBack);
}
void Sai(const engine::Ref<engine::Transform>& t, float para) {
    if (auto* p = t.get()) Tweens::MoveLocalX(*p, para, 0.3f).SetEase(Ease::InBack);
}
// Grows the prize to full size as it flies; OnEnable left it at scale zero.
void Voa(const engine::Ref<engine::Transform>& t, engine::Vector3 para, float duracao) {
    auto* p = t.get();
    if (!p) return;
    Tweens::MoveLocal(*p, para, duracao).SetEase(Ease::OutBack);
    Tweens::Scale(*p, 1.0f, duracao).SetEase(Ease::OutBack);
}
}  // namespace

void ControlaPremioEvento::RegisterMethods(engine::MethodTable& m) {
    // PodeAbrir and AbreBau start and stop the shake by this string, so all three must agree.
    m.Add("Treme", &ControlaPremioEvento::Treme);
}

void ControlaPremioEvento::Awake() {
    if (!Instance) Instance = this;
    if (Instance.get() == this) {
        // Only the registered copy installs the hook. It looks Instance up when called instead of
        // capturing this, so it never holds a pointer to a destroyed object.
        ServicosDoMenu::pegaPremioEvento = [] {
            if (auto* p = ControlaPremioEvento::Instance.get()) p->PegaPremio();
        };
    }
}

void ControlaPremioEvento::OnDestroy() {
    if (Instance.get() != this) return;
    Instance.reset();
    // Removed together with the instance, and only by the copy that owned it.
    ServicosDoMenu::pegaPremioEvento = nullptr;
}

ControlaPremioEvento::Tier ControlaPremioEvento::TierDe(float score, float pequeno, float medio,
                                                        float grande) {
    // Tested from the top down with inclusive limits, so the thresholds must rise from small to
    // large. With 100, 500 and 1000, a score of 500 is Medio, 499 is Pequeno and 99 is Nenhum.
    if (score >= grande) return Tier::Grande;
    if (score >= medio) return Tier::Medio;
    if (score >= pequeno) return Tier::Pequeno;
    return Tier::Nenhum;
}

TipoGP ControlaPremioEvento::ModoDoDia(int dia, TipoGP atual) {
    // The Bullet window wraps around the end of the month: day 28 and day 2 both give it. Days 3
    // to 6, 13 to 16 and 23 to 26 belong to no window and keep the current mode.
    if ((dia >= 1 && dia <= 2) || (dia >= 27 && dia <= 31)) return TipoGP::Bullet;
    if (dia >= 7 && dia <= 12) return TipoGP::Dodge;
    if (dia >= 17 && dia <= 22) return TipoGP::Rush;
    return atual;
}

void ControlaPremioEvento::OnEnable() {
    // Each enabling counts as a new opening that may pay once.
    _pago = false;
    podeAbrir = false;
    // Cleared so that an opening without a tier cannot pay the amounts of the one before.
    ouro = gemas = drone = 0;
    // Nothing of an earlier opening stays chosen.
    bau = porta = fechadura = {};
    Mostra(bauPequeno, false);
    Mostra(bauMedio, false);
    Mostra(bauGrande, false);
    if (auto* t = tween.get()) t->PlayForward();
    for (const auto& p : {premio1, premio2, premio3}) {
        if (auto* t = p.get()) {
            t->setLocalPosition({0.0f, 40.0f, -2600.0f});
            t->setLocalScale(engine::Vector3::zero);
        }
    }
    auto* jogar = JogarEvento::Instance.get();
    auto* variaveis = VariaveisDeJogo::Instance.get();
    if (jogar && variaveis) {
        // The game clock gives the day; diaAtual stands in only when there is no GerenciaTempo.
        const int dia =
            GerenciaTempo::Instance ? GerenciaTempo::Instance->cronometroDoJogo().Day() : jogar->diaAtual;
        // Writes the shared game mode, not a copy for this screen, so the change outlasts it.
        variaveis->tipoGP = ModoDoDia(dia, variaveis->tipoGP);
    }
    const float ultimo = SaveGame::Instance().Load<float>("varskUltimoEvento", 0.0f);
    Escreve(varskAcumulado, ControlaTelaEventos::TextoVarsk(ultimo));
    Entra(blocoDunveld, 1400.0f, 0.2f);
    Entra(blocoFinalizado, -1400.0f, 0.3f);
    // Waits off to the side until the lock has opened and AbreBau slides it in.
    if (auto* b = botaoColeta.get()) b->setLocalPosition({1400.0f, b->localPosition().y, 0.0f});

    // Stays Nenhum without JogarEvento, which holds both the thresholds and the rewards.
    Tier tier = Tier::Nenhum;
    if (jogar) {
        tier = TierDe(ultimo, jogar->varskPequeno, jogar->varskMedio, jogar->varskGrande);
        const JogarEvento::RecompensaEvento* r = nullptr;
        switch (tier) {
            case Tier::Pequeno:
                Mostra(bauPequeno, true);
                // From here on bau, porta and fechadura stand for the chosen chest, so the later
                // methods need not know the tier.
                bau = bauPeq, porta = portaPeq, fechadura = fechaduraPeq, r = &jogar->recompensaPequeno;
                break;
            case Tier::Medio:
                Mostra(bauMedio, true);
                bau = bauMed, porta = portaMed, fechadura = fechaduraMed, r = &jogar->recompensaMedio;
                break;
            case Tier::Grande:
                Mostra(bauGrande, true);
                bau = bauGra, porta = portaGra, fechadura = fechaduraGra, r = &jogar->recompensaGrande;
                break;
            case Tier::Nenhum:
                break;
        }
        if (r) {
            ouro = r->ouro, gemas = r->gema, drone = r->drone;
            Escreve(droneTexto, "x" + std::to_string(drone));
            Escreve(ouroTexto, std::to_string(ouro));
            Escreve(gemasTexto, std::to_string(gemas));
        }
    }
    // Normal matches no case below, so without VariaveisDeJogo the colours, icon and title stay as
    // they were.
    const TipoGP modo = variaveis ? variaveis->tipoGP : TipoGP::Normal;
    const char* sprite = nullptr;
    const char* chave = nullptr;
    switch (modo) {
        case TipoGP::Bullet:
            sprite = "EVENTOS-BULLET", chave = "bulletEv";
            break;
        case TipoGP::Rush:
            sprite = "EVENTOS-RUSH", chave = "rush";
            break;
        case TipoGP::Dodge:
            sprite = "EVENTOS-DODGE", chave = "dodge";
            break;
        default:
            break;
    }
    if (sprite && jogar) {
        const engine::Color cor = jogar->Cor(modo);
        if (auto* f = fundo.get()) f->setColor(cor);
        if (auto* f = fundoIcones.get()) f->setColor(cor);
        if (auto* i = icone1.get()) i->setSpriteName(sprite);
        if (auto* t = titulo.get()) t->setText(engine::Localization::Get(chave));
    }
    // No chest flies in without a tier, so podeAbrir stays false and AbreBau does nothing.
    if (tier == Tier::Nenhum) return;
    if (auto* s = woosh.get()) s->Play();
    if (auto* b = bau.get()) {
        b->setLocalScale(engine::Vector3::zero);
        Tweens::Scale(*b, 1.0f, 0.4f).SetEase(Ease::OutBack);
        // Together with the delayed turn below this makes two whole turns, so the chest comes to
        // rest in its starting orientation.
        Tweens::RotateLocal(*b, {10.0f, -720.0f, 0.0f}, 0.5f, RotateMode::LocalAxisAdd);
        Tweens::RotateLocal(*b, {-10.0f, 0.0f, 0.0f}, 0.5f, RotateMode::LocalAxisAdd)
            .SetDelay(0.5f)
            .SetEase(Ease::OutBack)
            .OnComplete([self = engine::Ref<ControlaPremioEvento>(this)] {
                if (auto* s = self.get()) s->PodeAbrir();
            });
    }
    if (auto* s = sombra.get()) Tweens::Scale(*s, 1.0f, 0.2f);
}

void ControlaPremioEvento::PodeAbrir() {
    podeAbrir = true;
    // Shakes at once and then every 2 s. It starts only after landing, so the shake and the
    // entrance do not both animate the scale.
    InvokeRepeating("Treme", 0.0f, 2.0f);
}

void ControlaPremioEvento::Treme() {
    if (auto* b = bau.get()) Tweens::ShakeScale(*b, 0.5f, 0.01f, 25.0f, 50.0f, true);
}

void ControlaPremioEvento::AbreBau() {
    if (!podeAbrir) return;
    // The timer stops before the tweens are killed, so no new shake starts on the opening chest.
    CancelInvoke("Treme");
    podeAbrir = false;
    if (auto* p = particula.get()) p->Play();
    if (auto* b = bau.get()) Tweens::Kill(b);
    if (auto* s = sombra.get()) Tweens::Scale(*s, 0.0f, 0.2f);
    if (auto* l = luz.get()) l->setEnabled(true);
    auto* f = fechadura.get();
    // Shared by both branches below: it runs when the lock has finished turning, or directly when
    // the chest has no lock.
    const auto abre = [self = engine::Ref<ControlaPremioEvento>(this)] {
        auto* s = self.get();
        if (!s) return;
        if (auto* e = s->explosao.get()) e->Play();
        if (auto* p = s->porta.get())
            Tweens::RotateLocal(*p, {0.0f, 0.0f, 90.0f}, 0.5f, RotateMode::LocalAxisAdd)
                .SetEase(Ease::OutElastic);
        // The prizes spread 300 units apart and take 0.3, 0.4 and 0.5 s, so they arrive one after
        // another.
        Voa(s->premio1, {-300.0f, 1050.0f, -2600.0f}, 0.3f);
        Voa(s->premio2, {0.0f, 1050.0f, -2600.0f}, 0.4f);
        Voa(s->premio3, {300.0f, 1050.0f, -2600.0f}, 0.5f);
        if (auto* b = s->botaoColeta.get()) b->gameObject().SetActive(true);
        Sai(s->blocoDunveld, 1400.0f);
        if (auto* b = s->botaoColeta.get())
            Tweens::MoveLocalX(*b, 0.0f, 0.3f).SetDelay(0.2f).SetEase(Ease::OutBack);
        // The prize takes a tap only from here, once the door has begun to open.
        if (auto* c = s->colPremio.get()) c->setEnabled(true);
    };
    if (f) {
        Tweens::RotateLocal(*f, {0.0f, 0.0f, 720.0f}, 0.7f, RotateMode::LocalAxisAdd)
            .SetEase(Ease::InOutBack)
            .OnComplete(abre);
    } else {
        abre();
    }
}

void ControlaPremioEvento::PegaPremio() {
    auto* carteira = ControlaOuro::Instance.get();
    // Tested before _pago is set, so a call without the gold wallet does not use up the payment.
    if (!carteira) return;
    // Once per opening: the back key and a second tap during the close would pay again.
    if (_pago) return;
    _pago = true;
    if (auto* t = tween.get()) t->PlayReverse();
    auto* rastros = Rastros::Instance.get();
    if (rastros && iconeOuro) rastros->RastroOuro(*iconeOuro, ouro);
    carteira->AtualizaOuro(ouro);
    if (auto* g = ControlaGemas::Instance.get()) {
        if (rastros && iconeGema) rastros->RastroGema(*iconeGema, gemas);
        g->AtualizaGemas(gemas);
    }
    if (auto* d = ControlaDroneCells::Instance.get()) d->AtualizaDroneCells(drone);
    const auto fecha = [self = engine::Ref<ControlaPremioEvento>(this)] {
        if (auto* s = self.get()) {
            // Stops any timer still pending before the object is deactivated.
            s->CancelInvoke();
            s->gameObject().SetActive(false);
        }
    };
    // With no tier there is no chest to shrink, so the screen closes at once instead of waiting
    // for a tween.
    if (auto* b = bau.get()) {
        Tweens::Scale(*b, 0.0f, 0.4f).SetEase(Ease::InBack).OnComplete(fecha);
    } else {
        CancelInvoke();
        gameObject().SetActive(false);
    }
    Sai(botaoColeta, 1400.0f);
    Sai(blocoFinalizado, -1400.0f);
    if (auto* c = colPremio.get()) c->setEnabled(false);
    if (auto* p = particula.get()) {
        p->Stop();
        p->Clear();
    }
    if (auto* l = luz.get()) l->setEnabled(false);
    auto& save = SaveGame::Instance();
    save.Save<bool>("pegouEventoNovo", true);
    // Clears the paid score: with thresholds above zero, the next opening finds 0, gets no tier
    // and pays nothing.
    save.Save<float>("varskUltimoEvento", 0.0f);
    if (auto* j = JogarEvento::Instance.get()) j->gameObject().SetActive(false);
}

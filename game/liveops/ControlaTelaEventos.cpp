/*
 * Shows the event popup and decides whether it offers a game or a prize. Awake finds the helper
 * screens and listens for ticket changes; Start compares the saved scores with the three limits of
 * JogarEvento and picks the buttons, the chest and the look of the mode. A countdown then rewrites
 * the remaining time every second. Joga spends a try through JogarEvento or opens the screen for
 * missing tickets, while AbreBau hands over to the prize scene. The field antigo links Start and
 * AbreBau: it tells whether the prize belongs to the last event or to the running one.
 */
#include "game/liveops/ControlaTelaEventos.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/text/NumberFormat.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Localization.h"
#include "game/foundation/SaveGame.h"
#include "game/liveops/ControlaPremioEvento.h"
#include "game/liveops/ControlaTelaInfoEventos.h"
#include "game/liveops/ControlaTelaSemTickets.h"
#include "game/liveops/JogarEvento.h"
#include "game/ui/Prompt.h"
#include "game/ui/StringBuilderExtensions.h"
#include "sdk/analytics/AnalyticsManager.h"

using TipoGP = VariaveisDeJogo::TipoGP;

namespace {

// Local x of the panel while it is out of view; it enters from here and leaves to here.
constexpr float kFora = 1400.0f;

void Mostra(const engine::Ref<engine::GameObject>& go, bool ativo) {
    if (auto* g = go.get()) g->SetActive(ativo);
}

void Escreve(const engine::Ref<engine::ui::Label>& l, const std::string& texto) {
    if (auto* label = l.get()) label->setText(texto);
}

// The look of each event mode: texture index, icon sprite, title and text keys, 3D icon.
struct Aparencia {
    TipoGP modo;
    int textura;
    const char* sprite;
    const char* titulo;
    const char* texto;
    bool icone3D;
};
// Modes are found by value and not by position, so rows can move freely; the texture index,
// however, must match the order of texturas.
constexpr Aparencia kAparencias[] = {
    {TipoGP::Dodge, 0, "EVENTOS-DODGE", "dodge", "explicaDodge", true},
    {TipoGP::Rush, 1, "EVENTOS-RUSH", "rush", "explicaRush", true},
    {TipoGP::Bullet, 2, "EVENTOS-BULLET", "bulletEv", "explicaBullet", true},
    {TipoGP::Freestyle, 3, "EVENTOS-FREESTYLE", "freestyleEv", "explicaFreestyle", false},
    {TipoGP::Heavy, 4, "EVENTOS-HEAVY", "heavyEv", "explicaHeavy", true},
};

// Null for a mode without a row, such as Normal; callers then leave the screen's look as it is.
const Aparencia* AparenciaDe(TipoGP modo) {
    for (const Aparencia& v : kAparencias)
        if (v.modo == modo) return &v;
    return nullptr;
}

// The game variables come first, and JogarEvento's own type counts only when they do not exist.
TipoGP ModoAtual() {
    if (auto* v = VariaveisDeJogo::Instance.get()) return v->tipoGP;
    if (auto* j = JogarEvento::Instance.get()) return j->tipo;
    return TipoGP::Normal;
}

}  // namespace

void ControlaTelaEventos::RegisterMethods(engine::MethodTable& m) {
    // The name must match the text that Start gives to InvokeRepeating and CancelInvoke.
    m.Add("Cronometro", &ControlaTelaEventos::Cronometro);
}

// Shows the two largest units that matter: 26 hours give 1 day and 2 hours, 90 minutes give 1 hour
// and 30 minutes, and under an hour it is minutes and seconds.
std::string ControlaTelaEventos::TextoTermina(engine::TimeSpan tempo) {
    std::string s = engine::Localization::Get("terminaEm");
    s += "\n";
    const auto par = [&](int a, const char* ua, int b, const char* ub) {
        StringBuilderExtensions::AppendNumber(s, a, 2);
        s += ua;
        StringBuilderExtensions::AppendNumber(s, b, 2);
        s += ub;
    };
    if (tempo.Days() >= 1) {
        par(tempo.Days(), "d ", tempo.Hours(), "h");
    } else if (tempo.Hours() >= 1) {
        par(tempo.Hours(), "h ", tempo.Minutes(), "m");
    } else {
        par(tempo.Minutes(), "m ", tempo.Seconds(), "s");
    }
    return s;
}

// Shortens large scores without decimals: 99,500 stays in full, 250,000 reads 250K, 5,000,000
// reads 5000K and 12,000,000 reads 12M. Infinite or undefined values are shown as 0.
std::string ControlaTelaEventos::TextoVarsk(double varsk) {
    if (!std::isfinite(varsk)) varsk = 0.0;
    if (varsk >= 10'000'000.0) return engine::NumberFormat::ToFixed(varsk / 1'000'000.0, 0) + "M";
    if (varsk >= 100'000.0) return engine::NumberFormat::ToFixed(varsk / 1000.0, 0) + "K";
    return engine::NumberFormat::ToFixed(varsk, 0);
}

void ControlaTelaEventos::Awake() {
    if (auto* s = engine::GameObject::FindObjectOfType<ControlaTelaSemTickets>(true)) {
        semTickets = s;
        // When the screen for missing tickets closes, the count is read from the save again. The
        // returned handle is kept for DisposePromptInstance.
        _semTickets = s->OnClose.Add([self = engine::Ref<ControlaTelaEventos>(this)] {
            if (auto* t = self.get(); t && JogarEvento::Instance)
                t->Tickets(SaveGame::Instance().Load<int32_t>("tickets", 0));
        });
    }
    bauRecompensa = engine::GameObject::FindObjectOfType<ControlaPremioEvento>(true);
    controlaTelaInfoEventos = engine::GameObject::FindObjectOfType<ControlaTelaInfoEventos>(true);
    // This event is static and can outlive the screen, so the callback checks its reference and
    // the handle must be removed on disposal.
    _tickets =
        JogarEvento::OnChangeQtdTickets.Add([self = engine::Ref<ControlaTelaEventos>(this)](int32_t qtd) {
            auto* t = self.get();
            if (!t) return;
            Escreve(t->qtdTicketsTexto, std::to_string(qtd) + "x");
            Mostra(t->pegueMais, false);
        });
}

// Undoes the two subscriptions of Awake before the base class disposes of the instance.
void ControlaTelaEventos::DisposePromptInstance() {
    JogarEvento::OnChangeQtdTickets.Remove(_tickets);
    if (auto* s = semTickets.get()) s->OnClose.Remove(_semTickets);
    _tickets = 0;
    _semTickets = 0;
    PromptInstance::DisposePromptInstance();
}

void ControlaTelaEventos::OnEnable() {
    PromptInstance::OnEnable();
    // Parks the panel outside, so it is not seen in place before Inicia slides it in.
    if (auto* c = container.get()) c->setLocalPosition({kFora, c->localPosition().y, 0.0f});
    if (auto* t = tween.get()) t->PlayForward();
    try {
        Zendrel::Analytics::AnalyticsManager::Instance().LogEvent("event_show");
    } catch (const std::exception& e) {
        engine::Log::Info(std::string("ControlaTelaEventos: event_show: ") + e.what());
    }
}

// Prepares the panel and the fade but returns an empty handle, because the slide itself is started
// by Inicia.
engine::TweenHandle ControlaTelaEventos::GetOpenAnimation() {
    if (auto* c = container.get()) c->setLocalPosition({kFora, c->localPosition().y, 0.0f});
    if (auto* t = tween.get()) t->PlayForward();
    return {};
}

// Returns the slide's handle, or an empty one if there is no container to move.
engine::TweenHandle ControlaTelaEventos::GetCloseAnimation() {
    if (auto* t = tween.get()) t->PlayReverse();
    auto* c = container.get();
    if (!c) return {};
    return engine::Tweens::MoveLocalX(*c, kFora, 0.3f);
}

void ControlaTelaEventos::Tickets(int32_t qtd) {
    Escreve(qtdTicketsTexto, std::to_string(qtd) + "x");
}

// Swaps the playing side of the screen for the prize. Start calls it for an uncollected prize of
// the last event and for a running event that has no tickets left.
void ControlaTelaEventos::MostraPremio() {
    Mostra(explicacao, false);
    Mostra(botaoJogar, false);
    Mostra(botaoTickets, false);
    if (auto* l = terminaEm.get()) l->gameObject().SetActive(false);
    Mostra(premio, true);
}

void ControlaTelaEventos::Start() {
    auto& save = SaveGame::Instance();
    const int32_t tickets = save.Load<int32_t>("tickets", 0);
    if (!save.KeyExists("tickets") || tickets <= 0) Mostra(pegueMais, true);
    Tickets(tickets);

    auto* jogar = JogarEvento::Instance.get();
    const float pequeno = jogar ? jogar->varskPequeno : 0.0f;
    const float medio = jogar ? jogar->varskMedio : 0.0f;
    const float grande = jogar ? jogar->varskGrande : 0.0f;
    const auto limite = [](float v) { return engine::NumberFormat::ToFixed(v, 0); };
    Escreve(varskPequenoTexto, limite(pequeno));
    Escreve(varskMedioTexto, limite(medio));
    Escreve(varskGrandeTexto, limite(grande));

    // Two scores are kept apart: varskUltimoEvento from the event that ended and varskEvento from
    // the one still running.
    const float ultimo = save.Load<float>("varskUltimoEvento", 0.0f);
    const float corrente = save.Load<float>("varskEvento", 0.0f);
    const bool pegou = save.Load<bool>("pegouEventoNovo", false);
    antigo = false;
    float score = ultimo;
    if (jogar && !pegou) {
        // The last event has a prize waiting if its score reached the smallest limit and
        // pegouEventoNovo is still false. That prize takes precedence, and score then stays on the
        // old event.
        if (ultimo >= pequeno) {
            antigo = true;
            const TipoGP modo = ModoAtual();
            if (const Aparencia* v = AparenciaDe(modo)) {
                MostraPremio();
                Mostra(icone3D, v->icone3D);
                Mostra(icone2D, !v->icone3D);
            }
        } else {
            // Nothing to collect from the last event: settled silently.
            save.Save<bool>("pegouEventoNovo", true);
            save.Save<float>("varskUltimoEvento", 0.0f);
            jogar->Verifica();
        }
    }
    // With no old prize in the way, the screen belongs to the running event and shows its score.
    if (!antigo) {
        Mostra(botaoJogar, true);
        Mostra(botaoTickets, true);
        score = corrente;
    }
    // Cannot discard a waiting prize: with antigo set, score has already reached the smallest
    // limit.
    if (score < pequeno) {
        save.Save<bool>("pegouEventoNovo", true);
        save.Save<float>("varskUltimoEvento", 0.0f);
    }
    // Out of tickets, the running event cannot be played further, so its prize is offered before
    // the event ends. This has to follow the block that shows the play buttons, since it hides
    // them again.
    if (corrente > 0.0f && save.Load<int32_t>("tickets", 0) <= 0 && corrente >= pequeno) MostraPremio();
    // With rising limits, at most one chest shows. For limits of 100, 500 and 1000, a score of 600
    // gives the medium chest, 1000 the large one and 99 none.
    Mostra(bauGrande, score >= grande);
    Mostra(bauMedio, score < grande && score >= medio);
    Mostra(bauPequeno, score < medio && score >= pequeno);
    Escreve(varskAcumulado, TextoVarsk(score));
    Visual(ModoAtual());
    // A check from the countdown itself must not add a second one.
    CancelInvoke("Cronometro");
    // The first call has no delay, so the label does not wait a second for its text.
    InvokeRepeating("Cronometro", 0.0f, 1.0f);
}

void ControlaTelaEventos::Visual(TipoGP modo) {
    const Aparencia* v = AparenciaDe(modo);
    if (!v) return;
    // White leaves the sprites untinted when JogarEvento is not there to give a colour.
    const engine::Color cor = JogarEvento::Instance ? JogarEvento::Instance->Cor(modo) : engine::Color::white;
    if (auto* f = fundo.get()) f->setColor(cor);
    if (auto* f = fundoIcones.get()) f->setColor(cor);
    // An index beyond the assigned textures keeps the present image.
    if (auto* i = imagem.get(); i && static_cast<size_t>(v->textura) < texturas.size())
        i->setTextureName(texturas[static_cast<size_t>(v->textura)]);
    if (auto* i = icone1.get()) {
        i->setSpriteName(v->sprite);
        // Sizes the icon to its sprite, so it has to follow the change of name.
        i->MakePixelPerfect();
    }
    if (auto* t = titulo.get()) t->setText(engine::Localization::Get(v->titulo));
    if (auto* t = texto.get()) t->setText(engine::Localization::Get(v->texto));
}

// Without JogarEvento the last text stays.
void ControlaTelaEventos::Cronometro() {
    auto* jogar = JogarEvento::Instance.get();
    if (!jogar) return;
    Escreve(terminaEm, TextoTermina(jogar->Tempo()));
}

void ControlaTelaEventos::Joga() {
    auto* jogar = JogarEvento::Instance.get();
    if (!jogar) return;
    // A refused try is treated as a lack of tickets, and the screen stays usable.
    if (!jogar->TentaJogar()) {
        AbreSemTickets();
        return;
    }
    // Read after the try, so the label shows what is left.
    Tickets(jogar->QtdTickets());
    if (auto* s = som.get()) s->Play();
    // Both colliders go off once a game is starting, so a second tap can neither start another nor
    // close the screen.
    if (auto* c = col.get()) c->setEnabled(false);
    if (auto* c = colFechar.get()) c->setEnabled(false);
    Mostra(pegueMais, false);
}

// The shared Prompt provides the frame and this screen only the body, so nothing opens unless both
// exist. AbreInfo works the same way with its own title and height.
void ControlaTelaEventos::AbreSemTickets() {
    auto* quadro = Prompt::Instance.get();
    auto* corpo = semTickets.get();
    if (!quadro || !corpo) return;
    quadro->Abrir(corpo->transform(), kTituloSemTickets, kAlturaSemTickets, true);
    quadro->podeFechar = true;
}

void ControlaTelaEventos::AbreInfo() {
    auto* quadro = Prompt::Instance.get();
    auto* corpo = controlaTelaInfoEventos.get();
    if (!quadro || !corpo) return;
    quadro->Abrir(corpo->transform(), kTituloInfo, kAlturaInfo, true);
    quadro->podeFechar = true;
}

void ControlaTelaEventos::AbreBau() {
    // The running event's score cannot be claimed twice.
    if (!antigo) SaveGame::Instance().Save<float>("varskEvento", 0.0f);
    if (auto* b = bauRecompensa.get()) b->gameObject().SetActive(true);
    Close();
}

void ControlaTelaEventos::Fecha() {
    Close();
}

// Brings the panel from its parked position to x 0 with a slight overshoot; until this is called
// it stays out of view.
void ControlaTelaEventos::Inicia() {
    if (auto* c = container.get()) engine::Tweens::MoveLocalX(*c, 0.0f, 0.3f).SetEase(engine::Ease::OutBack);
}

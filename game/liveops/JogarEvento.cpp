/*
 * Drives the button of the current event. Inicia takes the date from the game clock and passes it
 * to Verifica, which finds the event in a fixed monthly calendar, resets the saved progress when
 * the event has changed, and starts a countdown that ticks once a second. Clique opens the event's
 * prompt, and TentaJogar spends a ticket and loads the Gameplay scene. The save holds the event
 * number, its month and the tickets, so these outlast the scene.
 */
#include "game/liveops/JogarEvento.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Localization.h"
#include "game/foundation/GerenciaTempo.h"
#include "game/foundation/SaveGame.h"
#include "game/ui/ArabeCorretor.h"
#include "game/ui/PromptUI.h"
#include "game/ui/StringBuilderExtensions.h"
#include "sdk/analytics/AnalyticsManager.h"

// The developer panel that sets the event day exists only in developer builds.
#if BRIMVALE_DEVELOPER_BUILD
#include "game/ui/developer/SetarEventoTEMP.h"
#endif

engine::Ref<JogarEvento> JogarEvento::Instance;

namespace {

void Mostra(const engine::Ref<engine::GameObject>& go, bool ativo) {
    if (auto* g = go.get()) g->SetActive(ativo);
}

// A missing clock counts as offline.
bool Online() {
    auto* g = GerenciaTempo::Instance.get();
    return g && !g->offline();
}

// Swallows exceptions: TentaJogar logs before it takes the ticket, and a failure here would
// otherwise stop the play.
void LogEvent(const char* evento) {
    try {
        Zendrel::Analytics::AnalyticsManager::Instance().LogEvent(evento);
    } catch (const std::exception& e) {
        engine::Log::Info(std::string("JogarEvento: ") + evento + ": " + e.what());
    }
}

}  // namespace

// Picks the first row whose last day is not before dia. Day 14 passes over the rows ending on 6
// and 12 and lands on the one ending on 18: event 3, Rush, ending at midnight as the 19th begins.
JogarEvento::EventoDoDia JogarEvento::Calendario(int ano, int mes, int dia, engine::DateTimeKind kind) {
    struct Linha {
        int ultimoDia;
        int32_t numero;
        TipoGP tipo;
    };
    static constexpr Linha kLinhas[] = {{6, 1, TipoGP::Dodge},
                                        {12, 2, TipoGP::Freestyle},
                                        {18, 3, TipoGP::Rush},
                                        {24, 4, TipoGP::Heavy},
                                        {31, 5, TipoGP::Bullet}};
    for (const Linha& l : kLinhas) {
        if (dia > l.ultimoDia) continue;
        EventoDoDia e{l.numero, l.tipo, {}};
        if (l.numero < 5) {
            e.termina = engine::DateTime(ano, mes, l.ultimoDia + 1, kind);
        } else {
            // The last event runs to the end of the month whatever its length, so it ends on the
            // 1st of the next one; from December that is 1 January of the following year.
            e.termina =
                mes == 12 ? engine::DateTime(ano + 1, 1, 1, kind) : engine::DateTime(ano, mes + 1, 1, kind);
        }
        return e;
    }
    return {};
}

// Invoke and InvokeRepeating find CronometroTermina and CarregaGameplay by these strings, so a
// rename must change both places.
void JogarEvento::RegisterMethods(engine::MethodTable& m) {
    m.Add("CronometroTermina", &JogarEvento::CronometroTermina);
    m.Add("CarregaGameplay", &JogarEvento::CarregaGameplay);
    m.Add("TremeSetas", &JogarEvento::TremeSetas);
}

void JogarEvento::Awake() {
    if (!Instance) Instance = this;
#if BRIMVALE_DEVELOPER_BUILD
    if (Instance.get() == this) {
        // Looks the instance up at each call rather than capturing this, so the callback holds no
        // pointer to a destroyed object.
        SetarEventoTEMP::testeDoEvento = [](int dia) {
            if (auto* j = JogarEvento::Instance.get()) j->Teste(dia);
        };
    }
#endif
}

void JogarEvento::OnDestroy() {
    // A second copy never became Instance, so its end must not clear the first one's registration.
    if (Instance.get() != this) return;
    Instance.reset();
#if BRIMVALE_DEVELOPER_BUILD
    SetarEventoTEMP::testeDoEvento = nullptr;
#endif
}

void JogarEvento::Start() {
    Inicia(0);
}

#if BRIMVALE_DEVELOPER_BUILD
void JogarEvento::Teste(int32_t diaTeste) {
    Inicia(diaTeste);
}
#endif

void JogarEvento::Inicia(int32_t diaForcado) {
    auto& save = SaveGame::Instance();
    // Until the saved tutorial value passes 60 the button is hidden and no event data is touched.
    if (save.Load<int32_t>("tutorial", 0) <= 60) {
        gameObject().SetActive(false);
        return;
    }
    auto* gerencia = GerenciaTempo::Instance.get();
    if (!gerencia) return;
    dataAtual = gerencia->cronometroDoJogo();
    // A forced day replaces just the day; month and year still come from the clock.
    diaAtual = diaForcado > 0 ? diaForcado : dataAtual.Day();
    mesAtual = dataAtual.Month();
    anoAtual = dataAtual.Year();
    if (save.KeyExists("mesEventoNovo")) {
        if (save.Load<int32_t>("mesEventoNovo", 0) != mesAtual) {
            // Event numbers repeat monthly. A player who last saw event 2 in March and returns on
            // 8 April meets number 2 again; the 0 makes Verifica treat it as a new event.
            save.Save<int32_t>("qualEventoNovo", 0);
            save.Save<int32_t>("mesEventoNovo", mesAtual);
        }
    } else {
        save.Save<int32_t>("mesEventoNovo", mesAtual);
        save.Save<int32_t>("qualEventoNovo", 0);
    }
    Verifica();
}

void JogarEvento::QtdTickets(int32_t valor) {
    qtdTickets_ = valor;
    // Listeners are told on every call, even when the count is unchanged.
    OnChangeQtdTickets.Invoke(valor);
}

engine::Ref<engine::GameObject> JogarEvento::Icone(TipoGP modo) const {
    switch (modo) {
        case TipoGP::Dodge:
            return iconeDodge;
        case TipoGP::Freestyle:
            return iconeFreestyle;
        case TipoGP::Rush:
            return iconeRush;
        case TipoGP::Heavy:
            return iconeHeavy;
        case TipoGP::Bullet:
            return iconeBullet;
        default:
            return {};
    }
}

engine::Color JogarEvento::Cor(TipoGP modo) const {
    switch (modo) {
        case TipoGP::Dodge:
            return corDodge;
        case TipoGP::Freestyle:
            return corFreestyle;
        case TipoGP::Rush:
            return corRush;
        case TipoGP::Heavy:
            return corHeavy;
        case TipoGP::Bullet:
            return corBullet;
        default:
            return engine::Color::white;
    }
}

engine::Color JogarEvento::CorDegrade(TipoGP modo) const {
    switch (modo) {
        case TipoGP::Dodge:
            return corDodgeDegrade;
        case TipoGP::Freestyle:
            return corFreestyleDegrade;
        case TipoGP::Rush:
            return corRushDegrade;
        case TipoGP::Heavy:
            return corHeavyDegrade;
        case TipoGP::Bullet:
            return corBulletDegrade;
        default:
            return engine::Color::white;
    }
}

void JogarEvento::Verifica() {
    auto& save = SaveGame::Instance();
    QtdTickets(save.Load<int32_t>("tickets", 0));
    if (!Online()) {
        gameObject().SetActive(false);
        return;
    }
    // The end time is built with the clock's own kind, because the countdown subtracts that clock
    // from it.
    const auto kind = GerenciaTempo::Instance->cronometroDoJogo().Kind();
    const EventoDoDia hoje = Calendario(anoAtual, mesAtual, diaAtual, kind);
    if (hoje.numero == 0) {
        engine::Log::Warning("JOGAREVENTO: dia " + std::to_string(diaAtual) + " NAO EXISTE");
        gameObject().SetActive(false);
        return;
    }
    // Runs once per event: the number saved at the end of this block makes later checks skip it,
    // so coming back on another day of the same event does not refill the tickets.
    if (save.Load<int32_t>("qualEventoNovo", 0) != hoje.numero) {
        save.Save<float>("varskEvento", 0.0f);
        save.Save<bool>("pegouEventoNovo", false);
        save.Save<int32_t>("tickets", kTicketsPorEvento);
        save.Save<int32_t>("qualEventoNovo", hoje.numero);
    }
    tipo = hoje.tipo;
    Mostra(Icone(tipo), true);
    if (auto* l = comecaEm.get()) l->gameObject().SetActive(true);
    Mostra(icone3D, false);
    if (auto* c = col.get()) c->setEnabled(true);
    termina = hoje.termina;
    // A check from the countdown itself must not add a second one.
    CancelInvoke("CronometroTermina");
    // The zero delay puts the first text up without waiting a second.
    InvokeRepeating("CronometroTermina", 0.0f, 1.0f);
    if (auto* t = tween.get()) {
        t->from = Cor(tipo);
        t->to = CorDegrade(tipo);
    }
    Mostra(evento, true);
}

void JogarEvento::CronometroTermina() {
    auto* gerencia = GerenciaTempo::Instance.get();
    if (!gerencia) return;
    tempo_ = termina - gerencia->cronometroDoJogo();
    if (auto* l = comecaEm.get()) {
        std::string texto = engine::Localization::Get("terminaEm");
        std::string falta;
        StringBuilderExtensions::AppendTimer(falta, tempo_);
        if (engine::Localization::language() == "Arabic") {
            // Only the phrase goes through the Arabic correction; the timer is added afterwards on
            // a line of its own, so its digits are left as they are.
            texto = ArabeCorretor::Corrige(texto) + "\n" + falta;
        } else {
            texto += " " + falta;
        }
        l->setText(texto);
    }
    // The end alone does not hide the button: while pegouEventoNovo is false it stays up.
    if (tempo_ <= engine::TimeSpan::Zero && SaveGame::Instance().Load<bool>("pegouEventoNovo", false)) {
        if (auto* l = comecaEm.get()) l->gameObject().SetActive(false);
        gameObject().SetActive(false);
    }
}

void JogarEvento::Clique() {
    // Set before the prompt opens, so the event type is already in place when it appears.
    if (auto* v = VariaveisDeJogo::Instance.get()) v->tipoGP = tipo;
    if (auto* p = PromptUI::Instance.get()) p->Open(kPromptEvento);
}

// Returns whether a ticket was spent. With 3 tickets it saves 2 and returns true; with 0 it saves
// nothing, schedules no scene and returns false, though listeners are still told the count.
bool JogarEvento::TentaJogar() {
    auto& save = SaveGame::Instance();
    int32_t tickets = save.Load<int32_t>("tickets", 0);
    const bool gastou = tickets >= 1;
    if (gastou) {
        LogEvent("event_play");
        // The ticket is saved before the 1.5 s wait, so leaving during it does not give the ticket
        // back.
        save.Save<int32_t>("tickets", --tickets);
        Invoke("CarregaGameplay", 1.5f);
    }
    QtdTickets(tickets);
    return gastou;
}

void JogarEvento::CarregaGameplay() {
    engine::SceneManager::LoadScene("Gameplay");
}

void JogarEvento::TremeSetas() {
    if (auto* s = setasJogar.get()) engine::Tweens::ShakePosition(*s, 0.4f, 5.0f, 20.0f, 50.0f, true);
}

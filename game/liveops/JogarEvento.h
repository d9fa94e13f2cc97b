#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/text/DateTime.h"
#include "engine/text/TimeSpan.h"
#include "engine/ui/Label.h"
#include "engine/ui/TapArea.h"
#include "engine/ui/TweenColor.h"
#include "game/foundation/VariaveisDeJogo.h"
#include "game/ui/Evento.h"

// The home's event button: five events a month on fixed days of the trusted clock, one per event mode,
// each with 5 tickets; it keeps the calendar, the new-event reset, the ticket count, the countdown to the
// event's end and starts an event run.
class JogarEvento : public engine::Behaviour {
  public:
    using TipoGP = VariaveisDeJogo::TipoGP;
    static constexpr int32_t kTicketsPorEvento = 5;
    static constexpr const char* kPromptEvento = "Prompt-Evento";

    struct RecompensaEvento {
        int32_t ouro = 0;
        int32_t gema = 0;
        int32_t drone = 0;
        static RecompensaEvento VarskPequeno() { return {1000, 15, 1}; }
        static RecompensaEvento VarskMedio() { return {5000, 25, 5}; }
        static RecompensaEvento VarskGrande() { return {10000, 50, 10}; }
    };

    // The event of a day of the month: its number (1 to 5), mode and end on the game clock.
    struct EventoDoDia {
        int32_t numero = 0;
        TipoGP tipo = TipoGP::Normal;
        engine::DateTime termina;
    };
    static EventoDoDia Calendario(int ano, int mes, int dia, engine::DateTimeKind kind);

    static engine::Ref<JogarEvento> Instance;
    // Raised with the ticket count whenever QtdTickets is set.
    static inline Evento<int32_t> OnChangeQtdTickets;

    TipoGP tipo = TipoGP::Normal;
    engine::DateTime dataAtual;
    int32_t diaAtual = 0, mesAtual = 0, anoAtual = 0;
    engine::DateTime termina;
    float varskPequeno = 0.0f, varskMedio = 0.0f, varskGrande = 0.0f;
    RecompensaEvento recompensaPequeno = RecompensaEvento::VarskPequeno();
    RecompensaEvento recompensaMedio = RecompensaEvento::VarskMedio();
    RecompensaEvento recompensaGrande = RecompensaEvento::VarskGrande();
    engine::Color corDodge, corDodgeDegrade, corFreestyle, corFreestyleDegrade, corRush, corRushDegrade,
        corBullet, corBulletDegrade, corHeavy, corHeavyDegrade;

    engine::Ref<engine::GameObject> iconeDodge, iconeFreestyle, iconeRush, iconeHeavy, iconeBullet, icone3D,
        evento;
    engine::Ref<engine::ui::Label> comecaEm;
    engine::Ref<engine::ui::TapArea> col;
    engine::Ref<engine::ui::TweenColor> tween;
    engine::Ref<engine::Transform> setasJogar;

    static void RegisterMethods(engine::MethodTable& m);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    int32_t QtdTickets() const { return qtdTickets_; }
    void QtdTickets(int32_t valor);
    engine::TimeSpan Tempo() const { return tempo_; }

    void Verifica();
    void Clique();
    bool TentaJogar();
#if BRIMVALE_DEVELOPER_BUILD
    // As the scene's start, with the day of the month forced (the developer panel's).
    void Teste(int32_t diaTeste);
#endif
    void TremeSetas();
    void CronometroTermina();
    void CarregaGameplay();

    // A mode's colour and its gradient partner; white for Normal.
    engine::Color Cor(TipoGP modo) const;
    engine::Color CorDegrade(TipoGP modo) const;

  private:
    void Inicia(int32_t diaForcado);
    engine::Ref<engine::GameObject> Icone(TipoGP modo) const;

    int32_t qtdTickets_ = 0;
    engine::TimeSpan tempo_;
};

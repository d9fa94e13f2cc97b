#pragma once

#include "engine/core/MethodTable.h"

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/text/TimeSpan.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TapArea.h"
#include "engine/ui/Texture.h"
#include "engine/ui/TweenAlpha.h"
#include "game/foundation/VariaveisDeJogo.h"
#include "game/ui/Evento.h"
#include "game/ui/PromptInstance.h"

class ControlaPremioEvento;
class ControlaTelaInfoEventos;
class ControlaTelaSemTickets;

// The event screen ("Prompt-Evento" of the dialog stack): tickets, thresholds, the score of the running
// event (or of an earlier one whose prize waits), the mode's look and countdown, and Play or the prize.
class ControlaTelaEventos : public PromptInstance {
  public:
    static constexpr const char* kTituloSemTickets = "FaltaTickets";
    static constexpr int kAlturaSemTickets = 1000;
    static constexpr const char* kTituloInfo = "premio";
    static constexpr int kAlturaInfo = 1500;

    // The screen shows the prize of an earlier event.
    bool antigo = false;

    engine::Ref<ControlaTelaSemTickets> semTickets;
    engine::Ref<ControlaPremioEvento> bauRecompensa;
    engine::Ref<ControlaTelaInfoEventos> controlaTelaInfoEventos;

    engine::Ref<engine::Transform> container;
    engine::Ref<engine::ui::TweenAlpha> tween;
    engine::Ref<engine::ui::Label> qtdTicketsTexto, varskPequenoTexto, varskMedioTexto, varskGrandeTexto,
        varskAcumulado, terminaEm, titulo, texto;
    engine::Ref<engine::ui::Texture> imagem;
    std::vector<std::string> texturas;  // one per event mode, Dodge first
    engine::Ref<engine::ui::Sprite> icone1, fundo, fundoIcones;
    engine::Ref<engine::GameObject> icone3D, icone2D, explicacao, premio, botaoJogar, botaoTickets, pegueMais,
        bauPequeno, bauMedio, bauGrande;
    engine::Ref<engine::ui::TapArea> col, colFechar;
    engine::Ref<engine::AudioSource> som;

    static void RegisterMethods(engine::MethodTable& m);
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    engine::TweenHandle GetOpenAnimation() override;
    engine::TweenHandle GetCloseAnimation() override;
    void DisposePromptInstance() override;

    void Joga();
    void AbreSemTickets();
    void AbreInfo();
    void AbreBau();
    void Fecha();
    void Inicia();
    void Cronometro();

    // "terminaEm", a line break and the time left: "02d 00h", "05h 30m" or "45m 00s".
    static std::string TextoTermina(engine::TimeSpan tempo);
    // A score as the screens show it: "12M", "250K" or the score rounded half to even.
    static std::string TextoVarsk(double varsk);

  private:
    void MostraPremio();
    void Visual(VariaveisDeJogo::TipoGP modo);
    void Tickets(int32_t qtd);

    Evento<int32_t>::Id _tickets = 0;
    Evento<>::Id _semTickets = 0;
};

#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

// The games-service sign-in, kept across scene loads (the first copy wins). At its first start it sets the
// service up and signs the player in, unless the player declined once ("negouGPGS"); once signed in, the
// cloud copy of the save is loaded when the player is not coming back from a run and may use it.
class ConectaGPGS : public engine::Behaviour {
  public:
    static engine::Ref<ConectaGPGS> Instance;

    bool conectado = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Conecta();
    // Signing out is remembered like a refusal: no automatic sign-in until the settings button is tapped.
    void Desconecta();

    // The service's own debug log is for developers: on only in developer builds.
    static bool LogDeDepuracao();

  private:
    void Autenticou(bool sucesso);
    void CarregaNuvem(const char* mensagem);
};

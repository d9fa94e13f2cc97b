#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/ui/TweenScale.h"
#include "game/bosses/PadraoChefe.h"

// The first boss: glides between the lanes and fires a two-gun volley from its turret, which keeps facing
// the player's car. In the intro run it fires slower and, once frozen by its tutorial part, drives away up
// the road without firing.
class Chefe1 : public PadraoChefe {
  public:
    bool tutorial = false;                        // the intro-run freeze: no more volleys, drive away
    engine::Ref<engine::Transform> arma;          // the turret
    engine::Ref<engine::Transform> tiro1, tiro2;  // the muzzles
    engine::Ref<engine::ui::TweenScale> tweenDisparo1, tweenDisparo2;  // the muzzle flashes
    float pausa = 0.0f;                                                // seconds since the last volley
    engine::Ref<engine::Transform> transCarro;                         // the player's car model
    engine::Ref<engine::AudioSource> somTiro;
    float tempoPausa = 1.0f;  // seconds between volleys

    Chefe1();

  protected:
    void Prepara() override;
    void NoPosto(float dt) override;
    void DepoisDoMovimento(float dt) override;
    void EscritasDaMorte() override;
    void Reinicia() override;

  private:
    void Volley();
};

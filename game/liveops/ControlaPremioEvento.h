#pragma once

#include <cstdint>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TapArea.h"
#include "engine/ui/TweenAlpha.h"
#include "game/foundation/VariaveisDeJogo.h"

// The event's prize scene: the chest of the tier that "varskUltimoEvento" reached, opened with a tap and
// collected once.
class ControlaPremioEvento : public engine::Behaviour {
  public:
    enum class Tier { Nenhum, Pequeno, Medio, Grande };

    static engine::Ref<ControlaPremioEvento> Instance;

    int32_t ouro = 0, gemas = 0, drone = 0;
    engine::Ref<engine::Transform> bauPeq, bauMed, bauGra, portaPeq, portaMed, portaGra, fechaduraPeq,
        fechaduraMed, fechaduraGra;
    engine::Ref<engine::Transform> bau, porta, fechadura;
    engine::Ref<engine::GameObject> bauPequeno, bauMedio, bauGrande;
    engine::Ref<engine::ui::Label> droneTexto, ouroTexto, gemasTexto, varskAcumulado, titulo;
    engine::Ref<engine::ui::Sprite> icone1, fundo, fundoIcones;
    engine::Ref<engine::Transform> blocoDunveld, blocoFinalizado, botaoColeta;
    engine::Ref<engine::ui::TapArea> colPremio;
    engine::Ref<engine::Transform> premio1, premio2, premio3, iconeOuro, iconeGema, sombra;
    engine::Ref<engine::Light> luz;
    engine::Ref<engine::ParticleSystem> particula;
    engine::Ref<engine::AudioSource> woosh, explosao;
    engine::Ref<engine::ui::TweenAlpha> tween;
    bool podeAbrir = false;

    static void RegisterMethods(engine::MethodTable& m);
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void AbreBau();
    // Pays the scene's prize and settles the event; once per opening of the scene (a second tap during the
    // close, or the back key after the tap, pays nothing).
    void PegaPremio();
    void Treme();

    // The tier a score reaches.
    static Tier TierDe(float score, float pequeno, float medio, float grande);
    // The prize scene's own day-to-mode table; it differs from the calendar (kept as the game has it):
    // days 1-2 and 27-31 Bullet, 7-12 Dodge, 17-22 Rush, other days leave the mode unchanged.
    static VariaveisDeJogo::TipoGP ModoDoDia(int dia, VariaveisDeJogo::TipoGP atual);

  private:
    void PodeAbrir();
    bool _pago = false;
};

#pragma once

#include <cstdint>
#include <functional>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/text/DateTime.h"
#include "engine/text/TimeSpan.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TapArea.h"
#include "engine/ui/TweenAlpha.h"
#include "game/liveops/FogoBau.h"

// What the menu's two timed chests share: their block on the home screen (background, glow, countdown,
// open block, offline and waiting badges, speech balloon), the opening scene the chest flies into, and the
// trusted game clock they run on.
class BauMenu : public engine::Behaviour {
  public:
    // Where the chest rests in the opening scene and how big it shows there.
    static inline const engine::Vector3 kPosicaoCena{0.0f, 0.0f, -2000.0f};
    static constexpr float kEscalaCena = 3000.0f;
    static constexpr float kEscalaBloco = 960.0f;
    static inline const engine::Vector3 kGiroInicial{-80.0f, -180.0f, -200.0f};
    static constexpr float kPainelFora = 1400.0f;

    engine::DateTime horaBau;
    engine::TimeSpan tempo;
    bool livre = false;
    bool tutorial = false;
    bool podeAbrir = false;
    bool abrindoBalao = false;

    engine::Ref<engine::ui::Sprite> fundo;
    engine::Color corDisponivel = engine::Color::white;
    engine::Color corIndisponivel = engine::Color::white;
    engine::Ref<engine::GameObject> brilho, blocoCronometro, blocoAbrir, offline, esperando, balao, prompt;
    engine::Ref<engine::ui::Label> cronometro;
    // The opening scene: prize panel, chest, lid, parent during the show, gold trail origin, arrows.
    engine::Ref<engine::Transform> container, bau, tampa, pai, iconeOuro, setasJogar;
    engine::Ref<engine::ui::TapArea> col, colPremio;
    engine::Ref<engine::ui::TweenAlpha> tween;
    engine::Ref<engine::ParticleSystem> particula1, particula2;
    engine::Ref<engine::Light> luz;
    engine::Ref<engine::AudioSource> woosh, explosao, pop, openPopupSfx;
    engine::Ref<FogoBau> fogo;

    static void RegisterMethods(engine::MethodTable& m);

    // Closes the speech balloon.
    void Fecha();
    // Shakes the arrows for 0.4 s.
    void TremeSetas();
    // The chest has landed in the opening scene: the fire burns and the lid takes a tap.
    void PodeAbrir();

    // The trusted game clock is known (GerenciaTempo present and online).
    static bool Online();
    static engine::DateTime Agora();
    // base + base × stage / 2 with "faseAtual" (default 1), worked in 64 bits and clamped to 0 ..
    // INT32_MAX, so that a large stage read from the save can neither wrap nor pay a negative prize.
    static int32_t PremioDaFase(int32_t base);
    // A saved date-time; when it is missing or does not read, now on the game clock (due at once).
    static engine::DateTime HoraSalva(const char* chave);

  protected:
    // The speech balloon pops open (a tap on a chest that cannot open).
    void AbreBalao();
    // The offline look: greyed, badge shown, nothing openable.
    void MostraOffline(bool bloqueios);
    // Prepares the opening scene and flies the chest in, spinning by `giro`.
    void Voa(engine::Vector3 giro);
    // The lid opens and the prize panel slides in; the caller raises its prizes.
    void AbreTampaComum();
    // Sends the scene away: panel out (then timers cancelled and scene hidden), fade back, lid shut and the
    // chest flown home to `posBloco`.
    void FechaCena(engine::Vector3 posBloco);

    static void Mostra(const engine::Ref<engine::GameObject>& go, bool ativo);
    static void Cor(const engine::Ref<engine::ui::Sprite>& s, const engine::Color& c);
    static void Liga(const engine::Ref<engine::ui::TapArea>& t, bool ligado);
};

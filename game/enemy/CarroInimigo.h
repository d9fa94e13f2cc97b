#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemy/ControleChefe.h"

class ControlaInimigos;
class ControlaObjetos;
class VariaveisUsuario;
class ControleFases;
class ControlaGameplay;
class MoveCarro;
class ControlaAchievsGUI;
class ArmaInimiga;
class Bomba;
class ExplosaoCaminhao;
class PreChefe;
class PreChefe2;
class PreChefe3;
class SubChefe;
class SubChefeFinal;

// Every enemy body of a run: traffic, armed and bomb cars, trucks, mission and rival cars, and the bodies of
// pre-bosses, sub-bosses and bosses. It owns the body's life, its contact damage, its reward, its movement,
// its life bar and flash, and its end: Destroi is the one place where a kill pays out. Objects come from the
// pools and are enabled and disabled many times in a run; they are never destroyed during play.
class CarroInimigo : public engine::Behaviour {
  public:
    CarroInimigo();
    static void RegisterMethods(engine::MethodTable& m);
    // Links to the run's singletons, taken on the first enabling.
    engine::Ref<ControlaInimigos> inimigos;
    engine::Ref<ControlaObjetos> objetos;
    engine::Ref<VariaveisUsuario> variaveis;
    engine::Ref<ControleFases> fase;
    engine::Ref<ControlaGameplay> gameplay;
    engine::Ref<MoveCarro> carro;
    engine::Ref<ControlaAchievsGUI> achievs;

    int32_t vida = 100;
    int32_t vidaInicial = 100;  // template value; scaled once by the stage factor in Normal mode
    int32_t dano = 20;          // contact damage to the player; scaled once in Normal mode
    int32_t varsk = 5;  // the reward; the template base until the first frame turns it into the reward
    int32_t varskInicial = 0;
    std::string varskTexto;

    engine::Ref<engine::SpriteRenderer> barraVida;  // size (width, 0.2), width 1.2 at full life
    engine::Ref<engine::Transform> barra;           // hidden until the first hit of each life
    engine::Color corAtencao{1.0f, 0.8f, 0.0f, 1.0f};
    engine::Color corMal{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Ref<engine::Rigidbody> rigid;

    bool primeiroTiro = true;
    bool visivel = false;  // damage is taken only while a camera has rendered the car
    int32_t pista = 0;     // lane 0-4, written by the traffic spawner
    float velocidade = 1.0f, velocidade2 = 1.0f, velocidade3 = 1.0f;
    bool unicoNaPista = false;  // drives at its own speed, outside the lane bookkeeping
    bool freeze = false;
    int32_t intervalo = 0;  // physics steps of the freeze damage, 0-49

    engine::Ref<ArmaInimiga> arma;
    int32_t qualBonus = 0;  // pick-up kind to drop, 0 for a random kind
    bool jaDeuBonus = false;
    bool explodeOutros = false;
    engine::Ref<ExplosaoCaminhao> areaExplosao;
    bool grande = false, onda = false;
    bool explodidoPorOutro = false;
    bool naoExplodePorOutro = false;
    bool nuclear = false;
    bool temBomba = false;
    engine::Ref<Bomba> bomba;

    // Boss bodies and their controllers (set by the templates of the areas that own those controllers; the
    // bosses' controllers derive ControleChefe).
    bool chefe = false;
    bool preChefe = false;
    engine::Ref<PreChefe> controlaPreChefe;
    engine::Ref<PreChefe2> controlaPreChefe2;
    engine::Ref<PreChefe3> controlaPreChefe3;
    bool subChefe = false;
    engine::Ref<SubChefe> controlaSubChefe;
    engine::Ref<SubChefeFinal> subChefeFinal;
    bool chefao = false;  // a boss body: drops no pick-up
    engine::Ref<ControleChefe> controlaChefe1, controlaChefe2, controlaChefe3, controlaChefe4, controlaChefe5,
        controlaChefe6, controlaChefe7, controlaChefe8, controlaChefe9, controlaChefe10;

    bool missao = false;
    bool rival = false;  // a Rival component sits beside it

    engine::Vector3 forward = engine::Vector3::forward;
    engine::Ref<engine::Transform> trans;
    engine::Ref<engine::ParticleSystem> fumaca;
    engine::Ref<engine::GameObject> jetski, carroNormal;

    // Per achievement group: the drawn id (0: none) and its slot 0-2.
    int32_t qualAchievBloco2 = 0, indexBloco2 = 0, qualAchievBloco3 = 0, indexBloco3 = 0,
            qualAchievBloco5 = 0, indexBloco5 = 0, qualAchievBloco6 = 0, indexBloco6 = 0,
            qualAchievBloco7 = 0, indexBloco7 = 0;

    engine::CoroutineHandle _hitFeedbackCoroutine;
    std::vector<engine::Ref<engine::Renderer>> _hitRenderers;
    float _hitGlow = 0.0f;  // the glow last applied, read by tests

    static constexpr const char* kPropriedadeBrilho = "_ColorPercentage";
    static constexpr size_t kRenderersDeBrilho = 4;  // body, model and jet ski, and one to spare
    static constexpr float kLarguraBarra = 1.2f;
    static constexpr float kAlturaBarra = 0.2f;
    // A hit large enough to kill any body (truck blasts).
    static constexpr int32_t kDanoExplosao = 99999;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnBecameVisible() override;

    void Dano(int32_t dano);
    void Destroi(bool morto, bool audio, bool todos);
    void PoeJetski();
    void TirarJetSki();
    void CancelaFreeze() { freeze = false; }

    void PlayHitFeedback();
    void StopHitFeedback();
    void SetColorGlow(float glowPercentage);
    engine::Coroutine HitFeedbackRoutine();

    // "+N" for the reward: "+3M" above 999,999, "+12K" above 9,999, else the number in full.
    static std::string TextoVarsk(int64_t valor);
    // base + base × fator / 100, the division truncating toward zero (the stage's enemy factor).
    static int32_t Escala(int32_t base, int32_t fator);
    // The movement step of one physics step, as the table of the car's kind and the player's state gives.
    struct Passo {
        bool unico, vivo, ultra, congelado;
        float pista, dt, velocidade;
    };
    static engine::Vector3 PassoDoMovimento(const engine::Vector3& frente, const Passo& p);
    // The run is a stage run (no game variables counts as one, as in tests of a bare run).
    static bool ModoNormal();
    // Any of the player's five shields (Ultra, plane, Bullet, revive, hovercraft); without the hovercraft's
    // for the few hits that pass it. False without a player car.
    static bool JogadorEscudado(bool contaHovercraft = true);
    // The enemy body a hit object belongs to: its own component, else its parent's (null for anything else).
    static CarroInimigo* DoObjeto(engine::GameObject& go);
    // The stage's enemy factor (percent), 0 without the stage state.
    static int32_t FatorInimigo();
    // The life bar's width now: 1.2 at full life (wider after the weaker-car bonus), 0 when dead.
    float LarguraBarra() const { return larguraBarra_; }

  private:
    void PegaLinks();
    void SorteiaAchievs();
    void ContaAchiev(int32_t qual, int32_t index, int32_t valor);
    void RecompensaPeloCarro();
    void AplicaBarra(float largura, const engine::Color& cor);
    void Destruido();
    bool ligado_ = false;   // the singleton links were taken
    bool contado_ = false;  // counted in qtdUnicosNaPista on this enabling
    float larguraBarra_ = kLarguraBarra;
};

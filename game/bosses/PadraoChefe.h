#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemy/ControleChefe.h"

namespace engine::ui {
class TweenScale;
}

class VariaveisUsuario;
class ControlaGameplay;
class ControlaInimigos;
class ControlaObjetos;
class MoveCarro;
class ControleCarro;
class CarroInimigo;

// What every boss shares, and what the pre-bosses and sub-bosses reuse: the drive down the road to the post,
// the lane choice (the repeat-avoidance table and the bridge rule), the glide move and the tween move, the
// damage relay with the finishing bridge, and the two deaths (stage run and post-game).
//
// How a boss uses it:
// - Derive, set `limiteEntrada`, `primeiroMove`/`periodoMove` and `indiceChefe` in the constructor, and name
//   the boss's own timers in its RegisterMethods, after PadraoChefe::RegisterMethods. "Move" is named here
//   and dispatches to the virtual Move().
// - OnEnable takes the run's links while `variaveis` is empty; Start takes `rigid`, `trans`, `forward`,
//   sets `posicaoAtual` = (0, 0, 0) and calls Prepara(). Override OnEnable/Start only to add to them (call
//   the base first).
// - The post-game calls the same copy again. Each later enabling starts the fight over as a new copy would:
//   timers and tweens stop, the pattern's state goes back to its first values, Reinicia() puts back the
//   boss's own (beams off, bombs parked, counters at their start), and on the next frame, where a new copy
//   runs its Start, Prepara() runs again.
// - Update, every frame: while not `chegou`, the entry (PassoEntrada; on the arrival frame Chegou() runs,
//   which by default schedules "Move" from `primeiroMove` every `periodoMove`); once at the post,
//   NoPosto(dt) (by default one glide step while `movendo`); then, every frame also during the entry,
//   DepoisDoMovimento(dt) (turrets that aim, guns that fire on frame counters).
// - Move() by default is the boss lane choice followed by the glide start; tween bosses override it with
//   EscolhePista() + IniciaTween(duration, tilt); ram bosses with EscolhePistaMeio() + IniciaDeslize().
// - Destruido() (called by the body's Destroi) runs MorteFim() in the post-game (save key "fim") or
//   MorteFase() in a stage run; MorteFase calls EscritasDaMorte() between cancelling the timers and
//   completing the stage, for the boss's own save writes. Override Destruido only for a different ending.
// - Dano() is the damage relay without the finishing bridge; ReleDano(true) gives it with the bridge.
//
// Lanes are numbered 1 to 5 at x = 2 * lane - 6.
class PadraoChefe : public ControleChefe {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    // Links to the run, taken when enabled while `variaveis` is empty.
    engine::Ref<VariaveisUsuario> variaveis;
    engine::Ref<ControlaGameplay> gameplay;
    engine::Ref<ControlaInimigos> inimigos;
    engine::Ref<ControlaObjetos> objetos;
    engine::Ref<MoveCarro> carro;
    engine::Ref<ControleCarro> controleCarro;
    // The body: rigid body and transform (first frame), the body model that tilts (scene).
    engine::Ref<engine::Rigidbody> rigid;
    engine::Ref<engine::Transform> trans;
    engine::Ref<engine::Transform> transCarroceria;
    // Scene: the body's enemy-car component (life, visibility).
    engine::Ref<CarroInimigo> carroInimigo;

    engine::Vector3 forward{0.0f, 0.0f, 1.0f};
    bool chegou = false;
    bool movendo = false;
    engine::Vector3 posicaoFinal;
    engine::Vector3 posicaoAtual;
    bool direita = false;
    bool dobra = false;
    float angulo = 0.0f;
    int32_t posicao = 3;
    int32_t posicaoUltima = 3;

    // Tuning of each boss (its constructor): the post is just short of this z; the default "Move" schedule;
    // the boss's number 0-9 for its achievement (-1: none, as for pre-bosses and sub-bosses).
    float limiteEntrada = 4.5f;
    float primeiroMove = 2.0f;
    float periodoMove = 2.0f;
    int32_t indiceChefe = -1;
    // The finishing bridge of this fight was called: later relays keep chipping at the body but call no
    // second bridge.
    bool ponteChamada = false;

    void OnEnable() override;
    void Start() override;
    void Update() override;

    // One lane move (named timer "Move").
    virtual void Move();
    // The end of the fight, called by the body's Destroi.
    void Destruido() override;
    // The damage relay without the finishing bridge.
    virtual void Dano();

    // --- The pattern's building blocks ---

    // The repeat-avoidance table (drawn lane equal to the previous: 1->5, 2->4, 3->1, 4->2, 5->1) and the ram
    // bosses' middle-lane table (2->3, 3->4, 4->2). Lanes outside the table come back unchanged.
    static int32_t TrocaRepetida(int32_t pista);
    static int32_t TrocaMeio(int32_t pista);
    // x of lane 1-5, and with a road bridge up (outer lanes closed: -2, -2, 0, 2, 2).
    static float XDaPista(int32_t pista);
    static float XComPonte(int32_t pista, bool ponte);

    // The bosses' lane choice: draws 1-5, replaces a repeat from the table, applies the bridge rule, sets
    // `posicaoFinal` = (x, current y, current z). Returns the target x.
    float EscolhePista();
    // The ram bosses' choice: draws 2-4, replaces a repeat from the middle-lane table, no bridge rule.
    float EscolhePistaMeio();
    // Glide start: `direita` when the x changes, `dobra` = `movendo` = true.
    void IniciaDeslize();
    // One frame of the glide toward `posicaoFinal` at 5 units a second with the lean. True on the frame it
    // lands (then `movendo` = false and `posicaoAtual` = `posicaoFinal`).
    bool PassoDeslize(float dt);
    // Tween move to `posicaoFinal` over `duracao` s (in-out-back), tilting the body model by `inclinacao`
    // (35; 20 for the ninth boss) toward the move when x changes; `posicaoAtual` = `posicaoFinal`.
    void IniciaTween(float duracao, float inclinacao = 35.0f);
    // One frame of the entry: below `limiteEntrada` sets `chegou` and returns true (the caller starts the
    // timers), otherwise the body drives down the road at road speed.
    bool PassoEntrada(float dt);
    // The damage relay: a tenth of the body's current life; with `ponteFinal`, once the life is at or below
    // 5 % of its full life the finishing bridge comes and every timer of the controller stops.
    void ReleDano(bool ponteFinal);
    // The two deaths.
    void MorteFim();
    void MorteFase();
    // The boss's achievement, progress 100, answer ignored (nothing when `indiceChefe` is -1).
    void ReportaConquista();
    // True in the post-game (save key "fim").
    static bool PosJogo();
    // The stage is won: ControlaGameplay.CompletouFase() then Fogos().
    void CompletaFase();
    // Road speed (0 without the run controller).
    float Velocidade() const;
    // One of the player's four shields against boss weapons is up (plane, bullet, continue, ultra); with
    // `hovercraft` the fifth counts too.
    static bool Escudo(const MoveCarro* carro, bool hovercraft = false);
    // base + base x the stage's enemy factor / 100, truncated toward zero.
    static int32_t EscalaDoEstagio(int32_t base);
    // Restarts a muzzle flash from its beginning.
    static void Pisca(engine::ui::TweenScale* flash);
    // Turns `arma` to face `alvo` (guns that fire bullets take only its yaw; a mortar flies down its aim).
    static void Mira(engine::Transform* arma, const engine::Transform* alvo);

  protected:
    // First frame, after the common set-up.
    virtual void Prepara() {}
    // The arrival frame: by default "Move" from primeiroMove every periodoMove.
    virtual void Chegou();
    // Every frame at the post: by default one glide step while moving (never for a boss that tween-moves).
    virtual void NoPosto(float dt);
    // Every frame, during the entry too, after the movement.
    virtual void DepoisDoMovimento(float /*dt*/) {}
    // The boss's own writes in the stage-run death, after the timers are cancelled.
    virtual void EscritasDaMorte() {}
    // A copy called again: the boss's own fight state back to that of a new copy (the pattern's is done).
    virtual void Reinicia() {}
    // Set by IniciaTween: the tween moves the body, so NoPosto's default never glides it.
    bool moveTween_ = false;

    // Position of the body (rigid body when there is one).
    engine::Vector3 Posicao() const;
    void MovePara(const engine::Vector3& p);

  private:
    void RecomecaLuta();
    bool lutou_ = false;         // Start ran: a later enabling is a new fight
    bool prepararLuta_ = false;  // Prepara is due on the next frame, as a new copy's Start
    engine::Vector3 carroceriaPos_ = engine::Vector3::zero;
    engine::Quaternion carroceriaRot_ = engine::Quaternion::identity;
};

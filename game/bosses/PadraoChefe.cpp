/*
 * Runs a boss fight in two phases from Update: the drive down the road until z falls under the
 * limit, then the post with its lane moves. A lane move has two halves: a choice fills
 * posicaoFinal, then either a glide stepped each frame or a tween left to the engine carries the
 * body there, with posicaoAtual deciding the side of the lean. Both death paths cancel the timers
 * and act on the run controller. Start saves the body model's pose, which a later OnEnable puts
 * back when it resets the fight.
 */
#include "game/bosses/PadraoChefe.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TweenScale.h"
#include "game/bosses/ConquistasChefes.h"
#include "game/car/ControleCarro.h"
#include "game/car/MoveCarro.h"
#include "game/enemy/CarroInimigo.h"
#include "game/foundation/SaveGame.h"
#include "game/road/ControlaInimigos.h"
#include "game/run/CameraShake.h"
#include "game/run/ControlaGameplay.h"
#include "game/run/ControlaObjetos.h"
#include "game/run/ControleFases.h"
#include "game/run/VariaveisUsuario.h"

void PadraoChefe::RegisterMethods(engine::MethodTable& m) {
    m.Add("Move", &PadraoChefe::Move);
    // Bosses with a relay raise it from their animation events ("Dano").
    m.Add("Dano", &PadraoChefe::Dano);
}

void PadraoChefe::OnEnable() {
    if (!variaveis) {
        variaveis = VariaveisUsuario::Instance;
        gameplay = ControlaGameplay::Instance;
        inimigos = ControlaInimigos::Instance;
        objetos = ControlaObjetos::Instance;
        carro = MoveCarro::Instance;
        controleCarro = ControleCarro::Instance;
    }
    // Start sets lutou_, so the first enabling skips this and only a later one resets the fight.
    if (lutou_) RecomecaLuta();
}

void PadraoChefe::Start() {
    rigid = gameObject().GetComponent<engine::Rigidbody>();
    trans = &transform();
    forward = transform().forward();
    posicaoAtual = engine::Vector3::zero;
    // Saved before Prepara() and before any tilt, so that a restart can undo a lean that was cut
    // short.
    if (auto* corpo = transCarroceria.get()) {
        carroceriaPos_ = corpo->localPosition();
        carroceriaRot_ = corpo->localRotation();
    }
    lutou_ = true;
    Prepara();
}

void PadraoChefe::RecomecaLuta() {
    // Whatever the last fight left running or half done goes; nothing of it may reach this one.
    CancelInvoke();
    // Tweens die before the pose is put back, or a live one would go on writing over it.
    engine::Tweens::Kill(&transform());
    if (auto* corpo = transCarroceria.get()) {
        engine::Tweens::Kill(corpo);
        corpo->setLocalPosition(carroceriaPos_);
        corpo->setLocalRotation(carroceriaRot_);
    }
    chegou = movendo = direita = dobra = false;
    angulo = 0.0f;
    posicao = posicaoUltima = 3;
    posicaoAtual = engine::Vector3::zero;
    ponteChamada = false;
    moveTween_ = false;
    Reinicia();
    prepararLuta_ = true;
}

void PadraoChefe::Update() {
    if (prepararLuta_) {
        prepararLuta_ = false;
        Prepara();
    }
    const float dt = engine::Time::deltaTime();
    if (!chegou) {
        if (PassoEntrada(dt)) Chegou();
    } else {
        NoPosto(dt);
    }
    DepoisDoMovimento(dt);
}

void PadraoChefe::Chegou() {
    InvokeRepeating("Move", primeiroMove, periodoMove);
}

void PadraoChefe::NoPosto(float dt) {
    // IniciaTween leaves movendo true, so without the second test the glide would pull the body
    // along together with the tween.
    if (movendo && !moveTween_) PassoDeslize(dt);
}

void PadraoChefe::Move() {
    EscolhePista();
    IniciaDeslize();
}

int32_t PadraoChefe::TrocaRepetida(int32_t pista) {
    switch (pista) {
        case 1:
            return 5;
        case 2:
            return 4;
        case 3:
            return 1;
        case 4:
            return 2;
        case 5:
            return 1;
        default:
            return pista;
    }
}

int32_t PadraoChefe::TrocaMeio(int32_t pista) {
    switch (pista) {
        case 2:
            return 3;
        case 3:
            return 4;
        case 4:
            return 2;
        default:
            return pista;
    }
}

float PadraoChefe::XDaPista(int32_t pista) {
    return 2.0f * static_cast<float>(pista) - 6.0f;
}

float PadraoChefe::XComPonte(int32_t pista, bool ponte) {
    if (ponte) pista = engine::Mathf::Clamp(pista, 2, 4);
    return XDaPista(pista);
}

float PadraoChefe::EscolhePista() {
    posicaoUltima = posicao;
    posicao = engine::Random::RangeInclusive(1, 5);
    if (posicao == posicaoUltima) {
        posicao = TrocaRepetida(posicao);
        posicaoUltima = posicao;
    }
    // A bridge across the road closes the outer lanes.
    const bool ponte = inimigos && inimigos->temPontePista;
    // This comes after the repeat swap, so the boss can still keep its lane: from lane 2, a drawn
    // 1 becomes 2 again and x does not change.
    if (ponte) {
        if (posicao == 1) posicao = 2;
        if (posicao == 5) posicao = 4;
    }
    const float x = XDaPista(posicao);
    const engine::Vector3 atual = transform().position();
    // y and z are those of this instant, so a lane chosen away from the post keeps the boss at
    // that z.
    posicaoFinal = {x, atual.y, atual.z};
    return x;
}

float PadraoChefe::EscolhePistaMeio() {
    posicaoUltima = posicao;
    posicao = engine::Random::RangeInclusive(2, 4);
    if (posicao == posicaoUltima) {
        posicao = TrocaMeio(posicao);
        posicaoUltima = posicao;
    }
    const float x = XDaPista(posicao);
    const engine::Vector3 atual = transform().position();
    posicaoFinal = {x, atual.y, atual.z};
    return x;
}

void PadraoChefe::IniciaDeslize() {
    // posicaoAtual is the last target reached, not the live position. It starts at x 0, which is
    // lane 3. With an equal x the previous side stays.
    if (posicaoFinal.x != posicaoAtual.x) direita = posicaoFinal.x > posicaoAtual.x;
    dobra = true;
    movendo = true;
}

bool PadraoChefe::PassoDeslize(float dt) {
    auto& t = transform();
    // The longest glide, lane 1 to lane 5, is 8 units and takes 1.6 s, inside the default 2 s
    // between moves.
    t.setPosition(engine::Vector3::MoveTowards(t.position(), posicaoFinal, 5.0f * dt));
    if (dobra) {
        angulo = direita ? -10.0f : 10.0f;
    } else {
        // The yaw in degrees goes to the sine as radians: an odd form, but it keeps the lean within -1..1,
        // so the body straightens.
        const float s = std::sin(t.localEulerAngles().y);
        angulo = s - s * engine::Mathf::Clamp01(5.0f * dt);
    }
    // Only a quarter of angulo becomes yaw, so the lean aims at 2.5 degrees to either side. At dt
    // = 0.02 a frame closes 15 * 0.02 = 0.3 of the remaining turn.
    t.setRotation(engine::Quaternion::Lerp(t.rotation(),
                                           engine::Quaternion::Euler(0.0f, angulo * 0.25f, 0.0f),
                                           engine::Mathf::Clamp01(15.0f * dt)));
    const float distancia = engine::Vector3::Distance(t.position(), posicaoFinal);
    bool pousou = false;
    if (distancia <= 0.007f) {
        movendo = false;
        // Takes the exact target rather than the body's position, which may be up to 0.007 off,
        // because IniciaDeslize compares x values for equality.
        posicaoAtual = posicaoFinal;
        pousou = true;
    }
    // The last unit, 0.2 s of glide, is left for straightening. The angle for this frame is
    // already set, so the change shows from the next one.
    if (distancia <= 1.0f) dobra = false;
    return pousou;
}

void PadraoChefe::IniciaTween(float duracao, float inclinacao) {
    moveTween_ = true;
    engine::Tweens::Move(transform(), posicaoFinal, duracao).SetEase(engine::Ease::InOutBack);
    // A move to the same x does not tilt.
    if (posicaoFinal.x != posicaoAtual.x) {
        direita = posicaoFinal.x > posicaoAtual.x;
        if (auto* corpo = transCarroceria.get()) {
            // A move to the right gives lado = -1, so the model turns to y -10 and z -35 with the
            // default tilt. It is level again at 1.2 + 0.7 = 1.9 s, whatever duracao is, so a
            // shorter move ends while still tilted.
            const float lado = direita ? -1.0f : 1.0f;
            engine::Tweens::RotateLocal(*corpo, {0.0f, 10.0f * lado, inclinacao * lado}, 0.5f)
                .SetEase(engine::Ease::InBack);
            engine::Tweens::RotateLocal(*corpo, engine::Vector3::zero, 0.7f)
                .SetDelay(1.2f)
                .SetEase(engine::Ease::OutBack);
        }
    }
    // Set as the tween starts, not on landing as in the glide, since no code here runs when the
    // tween ends.
    posicaoAtual = posicaoFinal;
    // Nothing reads these for a tween move; they are kept as the glide sets them.
    dobra = true;
    movendo = true;
}

engine::Vector3 PadraoChefe::Posicao() const {
    if (auto* r = rigid.get()) return r->position();
    return transform().position();
}

void PadraoChefe::MovePara(const engine::Vector3& p) {
    if (auto* r = rigid.get())
        r->MovePosition(p);
    else
        transform().setPosition(p);
}

float PadraoChefe::Velocidade() const {
    auto* g = gameplay.get();
    // Covers a link that was still empty when OnEnable took it.
    if (!g) g = ControlaGameplay::Instance.get();
    return g ? g->velocidade : 0.0f;
}

bool PadraoChefe::PassoEntrada(float dt) {
    const engine::Vector3 p = Posicao();
    // The test comes before the step, so the body stops up to one step under the limit: with
    // forward at +z, speed 20 and dt 0.02, a body at 4.5 moves to 4.1 and arrives on the next
    // frame.
    if (p.z >= limiteEntrada) {
        MovePara(p - forward * (Velocidade() * dt));
        return false;
    }
    chegou = true;
    return true;
}

void PadraoChefe::Dano() {
    ReleDano(false);
}

void PadraoChefe::ReleDano(bool ponteFinal) {
    auto* v = variaveis.get();
    if (!v || !v->vivo) return;
    auto* corpo = carroInimigo.get();
    if (!corpo) {
        engine::Log::Info("CHEFE: carroInimigo NAO EXISTE");
        return;
    }
    corpo->Dano(corpo->vida / 10);
    if (!ponteFinal) return;
    // Worked out after the hit, so this relay's damage already counts. A full life of 1000 gives a
    // limit of 50; a full life of 50 gives 2.5, which rounds to the even 2.
    const double limite = engine::Mathf::RoundHalfEven(static_cast<double>(corpo->vidaInicial) * 0.05);
    // Cancelling the timers does not stop relays raised by animation events, so ponteChamada is
    // what keeps the bridge to one per fight.
    if (limite >= static_cast<double>(corpo->vida) && !ponteChamada) {
        // The boss stops where it is and waits for the player to finish it on the bridge.
        ponteChamada = true;
        if (auto* i = inimigos.get()) i->CriaPontePreChefe();
        CancelInvoke();
    }
}

bool PadraoChefe::PosJogo() {
    return SaveGame::Instance().Load<bool>("fim", false);
}

void PadraoChefe::Destruido() {
    if (PosJogo())
        MorteFim();
    else
        MorteFase();
}

void PadraoChefe::MorteFim() {
    auto* g = gameplay.get();
    if (g) {
        g->chefeFim = false;
        g->paraEventos = false;
        g->matouPreChefe = true;
    }
    if (auto* v = variaveis.get()) v->paraEventos = false;
    if (auto* i = inimigos.get()) {
        i->criaPonteRua = true;
        i->criaMissil = true;
        i->criaBarreira = true;
        i->paraTrafego = false;
        i->qtdCarrosPista.fill(0);
        i->posicoesTomadas.fill(false);
    }
    if (auto* shake = CameraShake::Instance.get()) shake->ShakeCamera(0.4f, 0.2f);
    chegou = false;
    movendo = false;
    direita = false;
    dobra = false;
    CancelInvoke();
    if (g) {
        // These timers belong to the run controller, so the CancelInvoke() above, which clears the
        // boss's own, leaves them alone.
        g->Invoke("ChamaChefe", 60.0f);
        g->Invoke("ChamaRival", 10.0f);
        g->GUIRivalFim();
    }
}

// Unlike MorteFim, this path reports the achievement and schedules no further boss or rival; it
// ends by completing the stage.
void PadraoChefe::MorteFase() {
    ReportaConquista();
    CancelInvoke();
    EscritasDaMorte();
    CompletaFase();
}

void PadraoChefe::CompletaFase() {
    if (auto* g = gameplay.get()) {
        g->CompletouFase();
        g->Fogos();
    } else {
        engine::Log::Info("CHEFE: gameplay NAO EXISTE");
    }
}

void PadraoChefe::ReportaConquista() {
    if (indiceChefe < 0) return;
    ConquistasChefes::Reporta(indiceChefe);
}

bool PadraoChefe::Escudo(const MoveCarro* c, bool hovercraft) {
    if (!c) return false;
    return hovercraft ? c->Escudado() : c->EscudadoSemHovercraft();
}

int32_t PadraoChefe::EscalaDoEstagio(int32_t base) {
    auto* f = ControleFases::Instance.get();
    return CarroInimigo::Escala(base, f ? f->fatorVidaInimigoAtual : 0);
}

void PadraoChefe::Pisca(engine::ui::TweenScale* flash) {
    if (!flash) return;
    flash->ResetToBeginning();
    flash->PlayForward();
}

void PadraoChefe::Mira(engine::Transform* arma, const engine::Transform* alvo) {
    if (!arma || !alvo) return;
    const engine::Vector3 ponto = alvo->position();
    // The length is squared, so 1e-8 means 0.0001 units. Closer than that there is no usable
    // direction, and the gun keeps its aim.
    if ((ponto - arma->position()).sqrMagnitude() < 1e-8f) return;
    arma->LookAt(ponto);
}

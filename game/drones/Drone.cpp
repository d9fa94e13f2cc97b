/*
 * Runs a companion drone that trails the car and, by its type number, shoots, heals or raises the
 * shield aura. OnEnable only marks the drone; Prepara, called from Start or Update, finds the
 * links and counts types 4 and 7 on the car. Ativa gives it a target and starts the repeating
 * Atira. OnDisable takes the drone off the count and cancels the timers, so a re-enabled drone
 * does not shoot until Ativa is called again.
 */
#include "game/drones/Drone.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "game/car/ControleCarro.h"
#include "game/car/MoveCarro.h"
#include "game/run/ControlaObjetos.h"
#include "game/run/Rebote.h"
#include "game/run/VariaveisUsuario.h"

// Invoke and InvokeRepeating find these by name, so each string must match the ones used below.
void Drone::RegisterMethods(engine::MethodTable& m) {
    m.Add("Atira", &Drone::Atira);
    m.Add("RetornaDisparo", &Drone::RetornaDisparo);
    m.Add("Cura", &Drone::Cura);
}

void Drone::Awake() {
    trans = &transform();
}

void Drone::OnEnable() {
    preparar_ = true;
}

void Drone::Start() {
    // Start runs once in the object's life; after a later enable, Update does this work instead.
    if (preparar_) Prepara();
}

void Drone::PegaLinks() {
    ligado_ = true;
    controleCarro = ControleCarro::Instance;
    objetos = ControlaObjetos::Instance;
    variaveis = VariaveisUsuario::Instance;
    carro = MoveCarro::Instance;
}

void Drone::Prepara() {
    preparar_ = false;
    PegaLinks();
    auto* c = carro.get();
    auto* cc = controleCarro.get();
    if (qualDrone == 7) {
        if (c) {
            // The count is shared by the drones of this type and held at 2; OnDisable takes one
            // off again.
            c->qtdDroneEscudo = std::min(c->qtdDroneEscudo + 1, 2);
            c->auraEscudo = true;
        }
        if (cc && cc->auraDrone7) cc->auraDrone7->SetActive(true);
        if (auto* v = variaveis.get()) v->droneEscudo = true;
    } else if (qualDrone == 4) {
        if (c) {
            c->qtdDroneCura = std::min(c->qtdDroneCura + 1, 2);
            c->auraVida = true;
        }
        if (cc && cc->auraDrone4) cc->auraDrone4->SetActive(true);
        InvokeRepeating("Cura", 0.0f, tempoCura);
    }
}

void Drone::Ativa(engine::Transform* pos) {
    // The follow rate, drawn anew at each activation, so two drones seldom trail the car in step.
    tempo = static_cast<float>(engine::Random::RangeInclusive(23, 29));
    transCarro = pos;
    if (pos) transform().setPosition(pos->position());
    if (auto* t = tween.get()) {
        t->ResetToBeginning();
        t->PlayForward();
    }
    // Types with no case in Atira, such as 4 and 7, get this timer too, but it does nothing for
    // them.
    InvokeRepeating("Atira", 1.0f, qualDrone == 2 ? kPeriodoDrone2 : kPeriodo);
}

void Drone::Update() {
    if (preparar_) Prepara();
    auto* alvo = transCarro.get();
    if (!alvo) return;
    // Unscaled, so that the drones keep up with the car while the run is slowed down.
    float dt = engine::Time::unscaledDeltaTime();
    auto& t = transform();
    auto p = t.position();
    auto destino = alvo->position();
    // The drone keeps its own height and follows only in x and z.
    destino.y = p.y;
    // The share of the remaining gap closed this frame: at 1/60 s and tempo 24 it is 0.4. The
    // clamp makes a long frame land on the target instead of passing it.
    float fator = std::clamp(dt * tempo, 0.0f, 1.0f);
    t.setPosition(p + (destino - p) * fator);
    // The roll follows the car model's yaw; the first two angles are the drone's own quaternion parts, which
    // stay near zero for a drone that only rolls.
    auto atual = t.rotation();
    float c = 0.0f;
    if (auto* cc = controleCarro.get()) c = cc->transform().rotation().y;
    // For a pure yaw, c is the sine of half the angle: 10 degrees give about 0.087, so a roll of
    // about -52 degrees.
    auto meta = engine::Quaternion::Euler(atual.x, atual.y, -600.0f * c);
    // The roll catches up at half the rate of the position.
    t.setRotation(engine::Quaternion::Lerp(atual, meta, std::clamp(dt * tempo * 0.5f, 0.0f, 1.0f)));
}

void Drone::Recuo() {
    if (auto* r = rebote.get()) Recua(*r);
}

void Drone::Recua(Rebote& rebote) {
    rebote.StartRecoil(0.125f, 85.0f, 3.0f);
}

void Drone::Atira() {
    auto* o = objetos.get();
    if (!o || !trans) return;
    auto p = trans->position();
    // Plays the muzzle tween forward and has RetornaDisparo reverse it a quarter of a second
    // later.
    auto muzzle = [this] {
        if (auto* t = tweenDisparo.get()) t->PlayForward();
        Invoke("RetornaDisparo", 0.25f);
    };
    switch (qualDrone) {
        case 1:
            o->CriaTiroDrone1(p);
            muzzle();
            Recuo();
            break;
        case 2:
            o->CriaTiroDrone2(p);
            break;
        case 3:
            o->CriaTiroDrone3(p);
            muzzle();
            Recuo();
            break;
        case 6:
            o->CriaTiroDrone6(p);
            muzzle();
            break;
        default:
            break;
    }
}

void Drone::RetornaDisparo() {
    if (auto* t = tweenDisparo.get()) t->PlayReverse();
}

// A twentieth of the current life, with halves going to the even number in the default rounding
// mode: 100 gives 5, 50 gives 2 and 70 gives 4. At 10 or below the result is 0.
int32_t Drone::ValorCura(float vida) {
    return static_cast<int32_t>(std::nearbyint(vida / 20.0f));
}

void Drone::Cura() {
    auto* v = variaveis.get();
    if (!v) return;
    // Healing is sent as negative damage, -5 at a life of 100.
    v->Dano(-ValorCura(v->vida), false);
}

void Drone::OnDisable() {
    if (ligado_) {
        auto* c = carro.get();
        auto* cc = controleCarro.get();
        if (qualDrone == 7 && c) {
            c->qtdDroneEscudo = std::max(c->qtdDroneEscudo - 1, 0);
            // The aura and flags serve both drones, so going from 2 to 1 leaves them on and only
            // the last drone clears them.
            if (c->qtdDroneEscudo == 0) {
                c->auraEscudo = false;
                if (auto* v = variaveis.get()) v->droneEscudo = false;
                if (cc && cc->auraDrone7) cc->auraDrone7->SetActive(false);
            }
        } else if (qualDrone == 4 && c) {
            c->qtdDroneCura = std::max(c->qtdDroneCura - 1, 0);
            if (c->qtdDroneCura == 0) {
                c->auraVida = false;
                if (cc && cc->auraDrone4) cc->auraDrone4->SetActive(false);
            }
        }
    }
    // Stops Atira, Cura and a pending RetornaDisparo together; Prepara starts Cura again after the
    // next enable.
    CancelInvoke();
}

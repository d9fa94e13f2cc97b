/*
 * Runs three independent activities on named timers: lane changes, a beam with its charge effect,
 * and a pair of physics-driven bombs. The bombs leave the pre-boss when released, are stowed when
 * the first one reports contact, and are released again 2 s later. Death and reset both bring them
 * back under the pre-boss.
 */
#include "game/ladder/PreChefe2.h"

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "game/run/ControlaObjetos.h"

PreChefe2::PreChefe2() {
    limiteEntrada = 4.5f;
    primeiroMove = 2.0f;
    periodoMove = 3.0f;
}

void PreChefe2::RegisterMethods(engine::MethodTable& m) {
    PadraoPreChefe::RegisterMethods(m);
    m.Add("SoltaBomba", &PreChefe2::SoltaBomba);
    m.Add("Carrega", &PreChefe2::Carrega);
    m.Add("Laser", &PreChefe2::Laser);
    m.Add("DesativaLaser", &PreChefe2::DesativaLaser);
}

// No middle lane maps to itself, so a repeated draw always ends in a different lane.
int32_t PreChefe2::TrocaMeioPreChefe2(int32_t pista) {
    switch (pista) {
        case 2:
            return 4;
        case 3:
            return 2;
        case 4:
            return 2;
        default:
            return pista;
    }
}

// The charge shows at 1.5 s and the beam fires from 2 to 4 s; the next charge comes at 6.5 s and
// the next beam at 7 s.
void PreChefe2::Prepara() {
    Invoke("SoltaBomba", 1.0f);
    Invoke("Carrega", 1.5f);
    Invoke("Laser", 2.0f);
}

void PreChefe2::Move() {
    SorteiaAlvo([this] {
        posicaoUltima = posicao;
        posicao = engine::Random::RangeInclusive(2, 4);
        // A draw of 3 while in lane 3 becomes 2, and posicaoUltima is then set to 2 as well.
        if (posicao == posicaoUltima) {
            posicao = TrocaMeioPreChefe2(posicao);
            posicaoUltima = posicao;
        }
        const engine::Vector3 atual = transform().position();
        posicaoFinal = {XDaPista(posicao), atual.y, atual.z};
    });
    dobra = true;
    movendo = true;
}

void PreChefe2::NoPosto(float dt) {
    // When the drawn target keeps the same x there is nothing to slide to, so the step is skipped.
    if (movendo && !igual) PassoDeslize(dt);
}

void PreChefe2::Laser() {
    if (auto* l = laser.get()) l->SetActive(true);
    Invoke("DesativaLaser", 2.0f);
}

void PreChefe2::DesativaLaser() {
    if (auto* l = laser.get()) l->SetActive(false);
    if (auto* c = carregando.get()) c->SetActive(false);
    Invoke("Carrega", 2.5f);
    Invoke("Laser", 3.0f);
}

void PreChefe2::Carrega() {
    if (auto* c = carregando.get()) c->SetActive(true);
}

void PreChefe2::SoltaBomba() {
    auto* pai = transBombaPai.get();
    if (!pai) return;
    pai->gameObject().SetActive(true);
    // Out in the shots container the pair rolls on its own while the pre-boss keeps changing lanes.
    auto* o = objetos.get();
    // Passing true keeps the pair's world position as it changes parent; without a container it
    // goes to the scene root.
    pai->SetParent(o ? o->tirosContainer.get() : nullptr, true);
    if (auto* s = som.get()) s->Play();
    const engine::Vector3 lados[2] = {{4.0f, 0.0f, 0.0f}, {-4.0f, 0.0f, 0.0f}};
    engine::Transform* bombas[2] = {transBomba.get(), transBomba2.get()};
    engine::Rigidbody* corpos[2] = {rigidBomba.get(), rigidBomba2.get()};
    for (int k = 0; k < 2; ++k) {
        if (bombas[k]) bombas[k]->setLocalPosition(lados[k]);
        if (auto* rb = corpos[k]) {
            // A kinematic body ignores forces, so this must come before the push and the torque.
            rb->setIsKinematic(false);
            rb->AddForce({0.0f, 0.0f, -kForcaBomba});
            rb->AddTorque(rb->transform().right() * kTorqueBomba);
        }
    }
}

void PreChefe2::FixedUpdate() {
    const std::pair<engine::Transform*, engine::Transform*> pares[2] = {{sombra.get(), transBomba.get()},
                                                                        {sombra2.get(), transBomba2.get()}};
    for (const auto& [s, b] : pares) {
        if (!s || !b) continue;
        const engine::Vector3 p = s->position();
        const engine::Vector3 q = b->position();
        // Each shadow follows its bomb in x and z but keeps its own height, so it stays on the
        // road whatever the bomb does.
        s->setPosition({q.x, p.y, q.z});
    }
}

// Stops both bombs and puts them back 4 units either side of their parent, which keeps speed from
// one release out of the next.
void PreChefe2::RecolheBombas() {
    const engine::Vector3 lados[2] = {{4.0f, 0.0f, 0.0f}, {-4.0f, 0.0f, 0.0f}};
    engine::Transform* bombas[2] = {transBomba.get(), transBomba2.get()};
    engine::Rigidbody* corpos[2] = {rigidBomba.get(), rigidBomba2.get()};
    for (int k = 0; k < 2; ++k) {
        if (auto* rb = corpos[k]) {
            rb->setVelocity(engine::Vector3::zero);
            rb->setAngularVelocity(engine::Vector3::zero);
            rb->setIsKinematic(true);
        }
        if (bombas[k]) bombas[k]->setLocalPosition(lados[k]);
    }
}

void PreChefe2::DestroiBomba() {
    if (auto* pai = transBombaPai.get()) pai->gameObject().SetActive(false);
    RecolheBombas();
    // The next release is scheduled only while the pre-boss is active, so a bomb spent after it
    // has gone starts no new cycle.
    if (gameObject().activeInHierarchy()) Invoke("SoltaBomba", 2.0f);
}

void PreChefe2::GuardaBombas() {
    if (auto* pai = transBombaPai.get()) {
        // Unlike the release, this drops the world position, and the zero offset below centres the
        // pair on the pre-boss.
        pai->SetParent(&transform(), false);
        pai->setLocalPosition(engine::Vector3::zero);
        pai->gameObject().SetActive(false);
    }
    RecolheBombas();
}

void PreChefe2::Reinicia() {
    PadraoPreChefe::Reinicia();
    if (auto* l = laser.get()) l->SetActive(false);
    if (auto* c = carregando.get()) c->SetActive(false);
    GuardaBombas();
}

void PreChefe2::Destruido() {
    GuardaBombas();
    // Drops the pending release, beam, charge and lane calls, which could otherwise fire after
    // death.
    CancelInvoke();
    MorteComum();
}

/*
 * Flies a carrier up the road and drops bombs at set places. OnEnable takes the bombs back and
 * schedules Move, which centres the carrier and lets Update run. Update moves it at a speed set by
 * level and calls LancaBomba as z passes the next threshold, with lancadas_ as the index into the
 * table. Past kZFim, or when the player is dead at a drop, Reseta brings bombs and carrier home
 * and ends.
 */
#include "game/specials/Especial6.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "game/enemy/CarroInimigo.h"
#include "game/run/ControlaObjetos.h"

namespace {
// Drop thresholds (carrier z) in drop order, by level: a slower carrier drops more bombs over the road.
constexpr float kLimites1[] = {1.0f, 5.0f};
constexpr float kLimites2[] = {-3.0f, -1.0f, 1.0f, 4.0f};
constexpr float kLimites3[] = {-4.5f, -3.0f, -1.5f, 0.0f, 2.0f, 4.0f};
}  // namespace

void Especial6::RegisterMethods(engine::MethodTable& m) {
    m.Add("Move", &Especial6::Move);
    m.Add("Reseta", &Especial6::Reseta);
}

// Levels below 1 count as 1 and those above 3 as 3, here and in Limite.
float Especial6::Velocidade(int32_t level) {
    if (level <= 1) return 7.0f;
    if (level == 2) return 5.0f;
    return 3.0f;
}

float Especial6::Limite(int32_t level, int i) {
    if (i < 0) return 0.0f;
    if (level <= 1) return i < 2 ? kLimites1[i] : kZFim;
    if (level == 2) return i < 4 ? kLimites2[i] : kZFim;
    return i < 6 ? kLimites3[i] : kZFim;
}

void Especial6::Start() {
    if (!posInicialLida_) {
        tiroPosInicial = transform().position();
        posInicialLida_ = true;
    }
}

void Especial6::OnEnable() {
    PegaLinks();
    // A special stopped from outside left its count behind.
    disparos = 0;
    lancadas_ = 0;
    RecolheBombas();
    Carrega(true);
    Invoke("Move", 1.0f);
}

void Especial6::OnDisable() {
    CancelInvoke();
    move = false;
}

void Especial6::Move() {
    auto& t = transform();
    engine::Vector3 p = t.position();
    t.setPosition({0.0f, p.y, p.z});
    move = true;
}

void Especial6::Update() {
    if (!move) return;
    auto& t = transform();
    t.setPosition(t.position() + t.forward() * (Velocidade(levelEspecial) * engine::Time::deltaTime()));
    float z = t.position().z;
    // At most one drop a frame. At level 2 the first falls past z -3 and the next waits for -1.
    if (lancadas_ < Bombas(levelEspecial) && z > Limite(levelEspecial, lancadas_)) {
        // The highest-numbered bomb drops first.
        LancaBomba(Bombas(levelEspecial) - 1 - lancadas_);
        // The drop may have reset the carrier; the z read above is old and could call Reseta
        // again.
        if (!move) return;
    }
    if (z > kZFim) Reseta();
}

void Especial6::LancaBomba(int i) {
    if (!JogadorVivo()) {
        Reseta();
        return;
    }
    // Counted before the checks, so a missing bomb uses up its threshold instead of being tried
    // every frame.
    ++lancadas_;
    ++disparos;
    if (i < 0 || i >= static_cast<int>(explosao.size())) return;
    auto* bomba = explosao[static_cast<size_t>(i)].get();
    if (!bomba) return;
    if (auto* o = objetos.get())
        if (auto* container = o->missilContainer.get()) bomba->transform().SetParent(container, true);
    float x = engine::Random::Range(-4.0f, 4.0f);
    bomba->transform().setPosition({x, 0.0f, transform().position().z - 1.0f});
    bomba->SetActive(true);
    if (auto* a = explosaoAudio[static_cast<size_t>(i)].get()) a->Play();
}

void Especial6::RecolheBombas() {
    for (auto& b : explosao)
        if (auto* bomba = b.get()) bomba->transform().SetParent(&transform(), true);
}

void Especial6::Reseta() {
    move = false;
    // Before the jump, so that the bombs move home with the carrier.
    RecolheBombas();
    Carrega(false);
    transform().setPosition(tiroPosInicial);
    Termina();
}

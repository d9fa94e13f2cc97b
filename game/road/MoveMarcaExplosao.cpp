/*
 * Gives a scorch mark one random turn in Start, then carries it along its stored forward axis
 * until the rear zone hides it.
 */
#include "game/road/MoveMarcaExplosao.h"

#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "game/road/Rolagem.h"

void MoveMarcaExplosao::Start() {
    variaveis = VariaveisUsuario::Instance;
    gameplay = ControlaGameplay::Instance;
    trans = &transform();
    forward = transform().forward();
    // Each mark lies at its own angle; a look only, so a cosmetic draw.
    auto angulo = static_cast<float>(engine::Random::Cosmetic().RangeInclusive(0, 359));
    // Travel uses the forward stored above, so the random angle does not steer the mark.
    if (auto* m = marca.get()) m->setEulerAngles({90.0f, 0.0f, angulo});
    iniciado_ = true;
}

void MoveMarcaExplosao::Update() {
    // Death or the end of the run freezes the mark in place.
    if (!iniciado_ || !Rolagem::Vivo(variaveis.get()) || Rolagem::Acabou(variaveis.get())) return;
    transform().setPosition(transform().position() + forward * Rolagem::Passo(gameplay.get(), -2.5f));
}

void MoveMarcaExplosao::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("DestroiTraseiro")) gameObject().SetActive(false);
}

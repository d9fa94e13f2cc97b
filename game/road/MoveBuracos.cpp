/*
 * Carries a hole along the up axis recorded in Start until the rear zone deactivates it.
 */
#include "game/road/MoveBuracos.h"

#include "engine/physics/Collider.h"
#include "game/road/Rolagem.h"

void MoveBuracos::Start() {
    variaveis = VariaveisUsuario::Instance;
    gameplay = ControlaGameplay::Instance;
    trans = &transform();
    up = transform().up();
    iniciado_ = true;
}

void MoveBuracos::Update() {
    if (!iniciado_ || !Rolagem::Vivo(variaveis.get()) || Rolagem::Acabou(variaveis.get())) return;
    // With velocidade 10 and a 0.02 s frame the step is 10 * 0.02 * -2.5 = -0.5, against up.
    transform().setPosition(transform().position() + up * Rolagem::Passo(gameplay.get(), -2.5f));
}

void MoveBuracos::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("DestroiTraseiro")) gameObject().SetActive(false);
}

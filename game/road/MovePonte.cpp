/*
 * Runs a reusable bridge: OnEnable places it, Update slides it along its up axis until death or
 * stage completion, and the rear zone hides it for the next enable.
 */
#include "game/road/MovePonte.h"

#include "engine/physics/Collider.h"
#include "game/road/Rolagem.h"

void MovePonte::Awake() {
    trans = &transform();
}

void MovePonte::OnEnable() {
    // Set here and not in Start because the position must be renewed at each appearance.
    transform().setPosition({0.0f, 0.0f, kZInicial});
}

void MovePonte::Start() {
    variaveis = VariaveisUsuario::Instance;
    gameplay = ControlaGameplay::Instance;
    up = transform().up();
    iniciado_ = true;
}

void MovePonte::Update() {
    if (!iniciado_ || !Rolagem::Vivo(variaveis.get()) || Rolagem::FaseCompleta(gameplay.get())) return;
    transform().setPosition(transform().position() + up * Rolagem::Passo(gameplay.get(), 2.5f));
}

void MovePonte::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("DestroiTraseiro")) return;
    transform().setPosition({0.0f, 0.0f, kZInicial});
    gameObject().SetActive(false);
}

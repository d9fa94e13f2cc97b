/*
 * Adds velocidade times the frame time to a texture offset on one axis, and holds the offset still
 * while vivo is false.
 */
#include "game/run/MoveMaterial.h"

#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "game/run/VariaveisUsuario.h"

void MoveMaterial::Start() {
    if (!variaveis) variaveis = VariaveisUsuario::Instance;
    // A material assigned beforehand is kept; otherwise the renderer's own is used.
    if (!material)
        if (auto* r = GetComponent<engine::Renderer>()) material = r->material();
}

void MoveMaterial::Update() {
    auto* v = variaveis.get();
    if (!v || !v->vivo || !material) return;
    float passo = velocidade * engine::Time::deltaTime();
    if (eixoX)
        valorRolamento.x += passo;
    else
        valorRolamento.y += passo;
    material->setMainTextureOffset(valorRolamento);
}

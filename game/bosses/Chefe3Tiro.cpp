/*
 * Flies the shell forward until its z reaches kZExplode, then settles its damage and parks it for
 * the next shot. The trigger callbacks just record whether the player is inside, and Explode reads
 * that record, so touching the shell does no harm before the burst. The boss starts a new flight
 * by activating the object, which makes OnEnable move it to the shots' container.
 */
#include "game/bosses/Chefe3Tiro.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/bosses/PadraoChefe.h"
#include "game/car/MoveCarro.h"
#include "game/run/ControlaGameplay.h"
#include "game/run/ControlaObjetos.h"
#include "game/run/ControleFases.h"
#include "game/run/VariaveisUsuario.h"

void Chefe3Tiro::OnEnable() {
    if (!ligado_) {
        ligado_ = true;
        variaveis = VariaveisUsuario::Instance;
        fase = ControleFases::Instance;
        objetos = ControlaObjetos::Instance;
        gameplay = ControlaGameplay::Instance;
        carro = MoveCarro::Instance;
        trans = &transform();
    }
    // It flies free along the aim it had on the turret.
    if (auto* o = objetos.get())
        if (auto* c = o->tirosContainer.get()) transform().SetParent(c, true);
}

void Chefe3Tiro::Start() {
    posicaoIncial = {0.0f, 0.2f, 2.45f};
    // Scaled in Start, which runs once; in OnEnable the damage would be scaled again with each
    // shot.
    dano = PadraoChefe::EscalaDoEstagio(dano);
}

void Chefe3Tiro::Update() {
    auto& t = transform();
    t.setPosition(t.position() + t.forward() * (velocidade * engine::Time::deltaTime()));
    if (t.position().z <= kZExplode) Explode();
}

void Chefe3Tiro::Explode() {
    auto& t = transform();
    if (auto* o = objetos.get()) o->CriaExplosaoGrande(t.position());
    if (auto* s = tiroSom.get()) s->Play();
    gameObject().SetActive(false);
    // The holder comes back first, because the resting position and rotation set next are local to
    // it.
    if (auto* p = pai.get()) t.SetParent(p, false);
    t.setLocalPosition(posicaoIncial);
    t.setLocalRotation(engine::Quaternion::identity);
    auto* v = variaveis.get();
    const bool vivo = v && v->vivo;
    const bool escudo = PadraoChefe::Escudo(carro.get());
    // Inside both zones the player takes both.
    if (zonaMorte && vivo && !escudo) v->Dano(dano, false);
    if (zonaDano && vivo && !escudo) v->Dano(avaria, false);
    // Cleared so the next flight doesn't start with the player still marked as inside.
    zonaMorte = false;
    zonaDano = false;
}

void Chefe3Tiro::OnTriggerEnter(engine::Collider& outro) {
    if (outro.gameObject().tag() == "Player") zonaMorte = true;
}

void Chefe3Tiro::OnTriggerExit(engine::Collider& outro) {
    if (outro.gameObject().tag() == "Player") zonaMorte = false;
}

/*
 * Keeps a beam lined up with the gun mount and burns what it overlaps. The first OnEnable finds
 * the links and scales the damage; each one restarts the sound, the collider and the movement.
 * FixedUpdate then copies the mount's x and scrolls the texture, while both trigger callbacks pass
 * through Queima.
 */
#include "game/car/TiroHovercraft.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/car/ControleCarro.h"
#include "game/car/Tiro.h"
#include "game/enemy/CarroInimigo.h"
#include "game/run/ControleFases.h"
#include "game/run/VariaveisUsuario.h"

void TiroHovercraft::OnEnable() {
    if (!iniciado_) {
        iniciado_ = true;
        controleCarro = ControleCarro::Instance;
        variaveis = VariaveisUsuario::Instance;
        fase = ControleFases::Instance;
        trans = &transform();
        // Done once, as dano is overwritten. The division truncates: 2 with factor 49 stays 2,
        // with factor 50 it becomes 3.
        if (!col) col = GetComponent<engine::BoxCollider>();
        // Scaled by the car's power in every mode.
        if (auto* f = fase.get()) dano = Tiro::DanoComFator(dano, f->fatorPoderTiroAtual);
    }
    if (auto* s = som.get())
        if (s->isActiveAndEnabled()) s->Play();
    setEnabled(true);
    if (auto* c = col.get()) c->setEnabled(true);
    move = true;
}

void TiroHovercraft::FixedUpdate() {
    if (!move) return;
    auto* t = trans.get();
    auto* rig = controleCarro.get();
    if (t && rig)
        if (auto* mira = rig->armaEspecialTiro.get()) {
            auto p = t->position();
            // Only x follows the mount; y and z stay as they are.
            p.x = mira->position().x;
            t->setPosition(p);
        }
    valorRolamento.y -= 3.0f * engine::Time::deltaTime();
    if (auto* r = materialTiro.get())
        if (auto m = r->material()) m->setMainTextureOffset(valorRolamento);
}

// Damage is dealt per callback, not per second, so a change of the physics step changes how fast
// the beam kills.
void TiroHovercraft::Queima(engine::Collider& other) {
    if (!other.CompareTag("Inimigo")) return;
    auto* alvo = CarroInimigo::DoObjeto(other.gameObject());
    // Boss bodies shrug the beam off.
    if (alvo && !alvo->chefe) alvo->Dano(dano);
}

void TiroHovercraft::OnTriggerEnter(engine::Collider& other) {
    Queima(other);
}

void TiroHovercraft::OnTriggerStay(engine::Collider& other) {
    Queima(other);
}

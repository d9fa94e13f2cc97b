/*
 * Holds a burning beam at the gun's mouth for a time set by level. OnEnable sets the damage, opens
 * the collider and starts the timer; FixedUpdate moves the beam and ends it early if the player
 * dies; both triggers feed Queima. Reseta undoes the setup and closes the special itself, without
 * Termina.
 */
#include "game/specials/Especial4.h"

#include "engine/core/GameObject.h"
#include "game/enemy/CarroInimigo.h"
#include "game/run/ControleFases.h"

void Especial4::RegisterMethods(engine::MethodTable& m) {
    m.Add("Reseta", &Especial4::Reseta);
}

void Especial4::OnEnable() {
    PegaLinks();
    // A special stopped from outside left its count behind.
    disparos = 0;
    if (auto* f = fase.get()) dano = DanoPorPoder(f->fatorPoderTiroAtual, 100, dano);
    if (auto* s = som.get()) s->Play();
    if (auto* c = col.get()) c->setEnabled(true);
    move = true;
    Invoke("Reseta", DuracaoFeixe(levelEspecial));
    if (auto* a = anim.get()) a->PlayForward();
    if (auto* l = audioLoop.get()) l->Play();
}

void Especial4::OnDisable() {
    CancelInvoke();
    move = false;
    // A stop from outside does not pass through Reseta, so the animation is rewound here too.
    if (auto* a = anim.get()) {
        a->ResetToBeginning();
        a->setEnabled(false);
    }
}

void Especial4::FixedUpdate() {
    if (!move) return;
    engine::Vector3 boca = PosicaoBoca();
    auto& t = transform();
    t.setPosition({boca.x, t.position().y, boca.z});
    if (!JogadorVivo()) Reseta();
}

void Especial4::OnTriggerEnter(engine::Collider& outro) {
    Queima(outro);
}
void Especial4::OnTriggerStay(engine::Collider& outro) {
    Queima(outro);
}

void Especial4::Queima(engine::Collider& outro) {
    // A trigger arriving after the end must do no damage.
    if (!move) return;
    if (auto* alvo = Alvo(outro)) alvo->Dano(dano);
}

void Especial4::Reseta() {
    if (auto* a = anim.get()) {
        a->ResetToBeginning();
        a->setEnabled(false);
    }
    if (auto* l = audioLoop.get()) l->Stop();
    move = false;
    if (auto* c = col.get()) c->setEnabled(false);
    // An early end (the player died) must not leave the timer to cut the next beam short.
    CancelInvoke();
    disparos = 0;
    VoltaCarro();
    // The root, where set, is switched off in place of this object.
    if (auto* raiz = especialPai.get())
        raiz->SetActive(false);
    else
        gameObject().SetActive(false);
}

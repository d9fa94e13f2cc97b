/*
 * Holds a damaging beam on the gun's x until a timer or the player's death ends it. OnEnable sets
 * the damage, opens the collider and raises move, which gates both FixedUpdate and the contacts.
 * Both endings go through Reseta, whose Termina cancels a timer still pending.
 */
#include "game/specials/Especial8.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/TweenPosition.h"
#include "game/car/ControleCarro.h"
#include "game/enemy/CarroInimigo.h"
#include "game/run/ControleFases.h"

void Especial8::RegisterMethods(engine::MethodTable& m) {
    m.Add("Reseta", &Especial8::Reseta);
}

void Especial8::TweenArma(bool ligado) {
    auto* rig = controleCarro.get();
    auto* arma = rig ? rig->armaEspecialArma.get() : nullptr;
    auto* tween = arma ? arma->GetComponent<engine::ui::TweenPosition>() : nullptr;
    if (!tween) return;
    // Stopping only disables the tween; it does not play it back.
    if (ligado)
        tween->PlayForward();
    else
        tween->setEnabled(false);
}

void Especial8::OnEnable() {
    PegaLinks();
    // A special stopped from outside left its count behind.
    disparos = 0;
    // A power of 250 gives 250 / 50 = 5; 100 or less keeps the damage already set.
    if (auto* f = fase.get()) dano = DanoPorPoder(f->fatorPoderTiroAtual, 50, dano);
    TweenArma(true);
    if (auto* s = som.get()) s->Play();
    if (auto* c = col.get()) c->setEnabled(true);
    move = true;
    // Level 2 lasts 2 * 2 + 4 = 8 s.
    Invoke("Reseta", DuracaoFeixe(levelEspecial));
    TweenArma(true);
}

void Especial8::OnDisable() {
    CancelInvoke();
    move = false;
    TweenArma(false);
}

void Especial8::FixedUpdate() {
    if (!move) return;
    auto& t = transform();
    engine::Vector3 p = t.position();
    t.setPosition({PosicaoBoca().x, p.y, p.z});
    valorRolamento.y -= 3.0f * engine::Time::deltaTime();
    if (materialTiro) materialTiro->setMainTextureOffset(valorRolamento);
    if (!JogadorVivo()) Reseta();
}

void Especial8::OnTriggerEnter(engine::Collider& outro) {
    Queima(outro);
}
void Especial8::OnTriggerStay(engine::Collider& outro) {
    Queima(outro);
}

void Especial8::Queima(engine::Collider& outro) {
    // Contacts that arrive while the beam is off do no damage.
    if (!move) return;
    if (auto* alvo = Alvo(outro)) alvo->Dano(dano);
}

void Especial8::Reseta() {
    if (auto* s = som.get()) s->Stop();
    TweenArma(false);
    move = false;
    if (auto* c = col.get()) c->setEnabled(false);
    Termina();
}

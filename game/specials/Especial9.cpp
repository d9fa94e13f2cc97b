/*
 * Fires one animated projectile per level, each ending in an impact that clears the road. OnEnable
 * waits 1 s for Dispara, which starts the flight; Explode ends it, and Reseta schedules either the
 * next shot or the shutdown. disparos counts the shots, and tiroVoando tells Update when the light
 * must follow the projectile.
 */
#include "game/specials/Especial9.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/enemy/CarroInimigo.h"
#include "game/road/ControlaInimigos.h"

void Especial9::RegisterMethods(engine::MethodTable& m) {
    m.Add("Dispara", &Especial9::Dispara);
    m.Add("AtivaTrail", &Especial9::AtivaTrail);
    m.Add("Reseta", &Especial9::Reseta);
    m.Add("Desabilita", &Especial9::Desabilita);
}

void Especial9::Start() {
    // Read once, so a later call cannot take a moved position for the starting one.
    if (!posInicialLida_) {
        tiroPosInicial = transform().position();
        posInicialLida_ = true;
    }
}

void Especial9::OnEnable() {
    PegaLinks();
    // A special stopped from outside left its count behind.
    disparos = 0;
    Carrega(true);
    if (auto* t = tiro.get()) t->SetActive(true);
    if (auto* l = luz.get()) l->gameObject().SetActive(false);
    // The flight runs only from a shot on, never left over from a special that was stopped in the air.
    if (auto* a = anim.get()) a->setEnabled(false);
    Invoke("Dispara", 1.0f);
}

void Especial9::OnDisable() {
    CancelInvoke();
    tiroVoando = false;
}

void Especial9::Update() {
    auto& t = transform();
    // Until Dispara sets ativo, the special stays with the car at its starting height.
    if (!ativo) {
        engine::Vector3 c = PosicaoCarro();
        t.setPosition({c.x, tiroPosInicial.y, c.z});
    }
    if (!tiroVoando) return;
    auto* l = luz.get();
    auto* projetil = tiro.get();
    if (!l || !projetil) return;
    engine::Vector3 p = projetil->transform().position();
    engine::Vector3 q = l->position();
    l->setPosition({p.x, q.y, p.z});
}

void Especial9::Dispara() {
    // With the player dead no shot is fired: the car is told at once and the object goes off 1.5 s
    // later.
    if (!JogadorVivo()) {
        disparos = 0;
        Invoke("Desabilita", 1.5f);
        VoltaCarro();
        return;
    }
    if (auto* s = som.get()) s->Play();
    if (auto* t = tiro.get()) t->SetActive(true);
    ++disparos;
    engine::Vector3 c = PosicaoCarro();
    auto& t = transform();
    t.setPosition({c.x, t.position().y, c.z});
    ativo = true;
    tiroVoando = true;
    if (auto* a = anim.get()) a->setEnabled(true);
    if (disparos >= levelEspecial) Carrega(false);
    if (auto* l = luz.get()) l->gameObject().SetActive(true);
    Invoke("AtivaTrail", 0.2f);
}

void Especial9::AtivaTrail() {
    if (auto* tr = trail.get()) {
        tr->setEnabled(true);
        // Cleared so that the trail starts from the projectile's present place.
        tr->Clear();
    }
}

void Especial9::OnTriggerEnter(engine::Collider& outro) {
    if (auto* alvo = Alvo(outro)) alvo->Dano(kDanoFatal);
}

void Especial9::Explode() {
    auto* a = anim.get();
    if (a) a->setEnabled(false);
    tiroVoando = false;
    if (auto* e = explosao.get()) {
        // Placed before playing, so the blast appears where the projectile is.
        if (auto* t = tiro.get()) e->transform().setPosition(t->transform().position());
        e->Play();
    }
    ChuteCamera();
    if (auto* i = inimigos.get()) i->Destroi();
    if (a) a->Play("", 0, 0.0f);
    Invoke("Reseta", 1.0f);
    if (auto* l = luz.get()) l->gameObject().SetActive(false);
    if (auto* tr = trail.get()) {
        tr->Clear();
        tr->setEnabled(false);
    }
}

void Especial9::Reseta() {
    if (auto* a = anim.get()) a->Play("", 0, 0.0f);
    transform().setPosition(tiroPosInicial);
    // At level 2 the first impact leads to a second shot 1 s later; after the second, 2 < 2 fails
    // and the special shuts down.
    if (disparos < levelEspecial) {
        Invoke("Dispara", 1.0f);
        return;
    }
    disparos = 0;
    Invoke("Desabilita", 1.5f);
    VoltaCarro();
}

void Especial9::Desabilita() {
    // The effect is still on here if the player died before the last shot.
    Carrega(false);
    gameObject().SetActive(false);
}

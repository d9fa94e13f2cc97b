/*
 * Takes a bomb through rest, release and hit. Once Solta has set solto, Update slides the holder
 * and the bomb is carried along as its child. Guarda and Destroi both bring the holder back to
 * local zero, ready for the next release.
 */
#include "game/enemy/Bomba.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/car/MoveCarro.h"
#include "game/enemy/CarroInimigo.h"
#include "game/run/ControlaGameplay.h"
#include "game/run/ControlaObjetos.h"
#include "game/run/ControleFases.h"
#include "game/run/VariaveisUsuario.h"

void Bomba::RegisterMethods(engine::MethodTable& m) {
    // Invoke and CancelInvoke refer to Solta by this string, so the three must stay the same.
    m.Add("Solta", &Bomba::Solta);
}

void Bomba::PegaLinks() {
    if (ligado_) return;
    ligado_ = true;
    objetos = ControlaObjetos::Instance;
    variaveis = VariaveisUsuario::Instance;
    carro = MoveCarro::Instance;
    fase = ControleFases::Instance;
    gameplay = ControlaGameplay::Instance;
}

void Bomba::Start() {
    PegaLinks();
    if (auto* pai = transform().parent()) up = pai->up();
    if (!som) som = GetComponent<engine::AudioSource>();
}

void Bomba::OnEnable() {
    Guarda();
}

void Bomba::OnDisable() {
    CancelInvoke("Solta");
}

void Bomba::Guarda() {
    trans = transform().parent();
    solto = false;
    if (auto* t = tween.get()) t->setEnabled(false);
    transform().setLocalPosition(engine::Vector3::zero);
    if (auto* h = trans.get()) h->setLocalPosition(engine::Vector3::zero);
}

void Bomba::SoltaBomba() {
    Invoke("Solta", 1.0f);
}

void Bomba::Solta() {
    if (auto* s = som.get()) s->Play();
    solto = true;
    if (auto* t = tween.get()) t->setEnabled(true);
}

void Bomba::Update() {
    auto* h = trans.get();
    if (!h) return;
    auto* v = variaveis.get();
    if (solto && !(v && v->acabou)) {
        float estrada = gameplay ? gameplay->velocidade : 0.0f;
        // With velocidade 20 and a step of 0.02 s the holder moves 20 x 0.02 x 0.5 = 0.2 units
        // against up.
        h->setPosition(h->position() + up * (estrada * engine::Time::deltaTime() * -0.5f));
    }
    if (auto* s = sombra.get()) {
        engine::Vector3 p = s->position();
        s->setPosition({p.x, p.y, h->position().z});
    }
}

void Bomba::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    // A hit needs the links whether or not Start has taken them; ligado_ makes a repeated call do
    // nothing.
    PegaLinks();
    auto* v = variaveis.get();
    // Bombs grow with the stage in every mode.
    if (v && v->vivo && !CarroInimigo::JogadorEscudado())
        v->Dano(CarroInimigo::Escala(dano, CarroInimigo::FatorInimigo()), false);
    // The bomb ends on contact even when a shield or a dead player means no damage.
    Destroi();
}

void Bomba::Destroi() {
    if (!gameObject().activeSelf()) return;
    auto* h = trans.get();
    // The blast is placed before the holder goes back to local zero; the other way round it would
    // appear at the rest position.
    if (auto* o = objetos.get()) o->CriaExplosaoPequena(h ? h->position() : transform().position());
    solto = false;
    if (h) h->setLocalPosition(engine::Vector3::zero);
    if (auto* t = tween.get()) t->setEnabled(false);
    gameObject().SetActive(false);
}

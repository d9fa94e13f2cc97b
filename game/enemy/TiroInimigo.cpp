/*
 * Flies a pooled bullet along its forward until it meets the rear trigger or a living player, then
 * disables it for reuse. OnEnable picks the speed by difficulty on each firing, while Start scales
 * the damage.
 */
#include "game/enemy/TiroInimigo.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/car/MoveCarro.h"
#include "game/enemy/CarroInimigo.h"
#include "game/run/ControlaGameplay.h"
#include "game/run/ControlaObjetos.h"
#include "game/run/ControleFases.h"
#include "game/run/VariaveisUsuario.h"

void TiroInimigo::PegaLinks() {
    if (ligado_) return;
    ligado_ = true;
    variaveis = VariaveisUsuario::Instance;
    fase = ControleFases::Instance;
    carro = MoveCarro::Instance;
    objetos = ControlaObjetos::Instance;
    gameplay = ControlaGameplay::Instance;
    trans = &transform();
}

void TiroInimigo::Start() {
    PegaLinks();
    // Start runs once per copy, so reuse does not compound the scaling: 10 with a factor of 50
    // becomes 15 and stays 15.
    if (CarroInimigo::ModoNormal()) dano = CarroInimigo::Escala(dano, CarroInimigo::FatorInimigo());
}

void TiroInimigo::OnEnable() {
    PegaLinks();
    int32_t dificuldade = gameplay ? gameplay->fatorDificuldade : 0;
    if (dificuldade == 3)
        velocidade = velocidade3;
    else if (dificuldade == 2)
        velocidade = velocidade2;
}

void TiroInimigo::Update() {
    auto& t = transform();
    t.setPosition(t.position() + t.forward() * (velocidade * engine::Time::deltaTime()));
}

void TiroInimigo::OnTriggerEnter(engine::Collider& other) {
    // One physics step can report several contacts; after the first has disabled the bullet, the
    // rest do nothing.
    if (!gameObject().activeSelf()) return;
    if (other.CompareTag("DestroiTraseiro")) {
        gameObject().SetActive(false);
        return;
    }
    if (!other.CompareTag("Player")) return;
    auto* v = variaveis.get();
    if (!v || !v->vivo) return;  // a dead car lets the bullet fly through
    // The impact shows on a shielded car too; only the damage is withheld.
    if (auto* o = objetos.get()) o->CriaImpacto(transform().position(), &other.transform());
    if (!CarroInimigo::JogadorEscudado()) v->Dano(dano, false);
    gameObject().SetActive(false);
}

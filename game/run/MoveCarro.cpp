/*
 * Watches for the first touch of a run and starts the run's clock from it. The primeiroToque flag
 * in ControlaGameplay is shared state: once it is set, Update and PrimeiroToque do nothing more.
 */
#include "game/run/MoveCarro.h"

#include "engine/input/Input.h"
#include "game/run/ControlaGameplay.h"
#include "game/run/ControlaObjetos.h"
#include "game/run/VariaveisUsuario.h"

engine::Ref<MoveCarro> MoveCarro::Instance;

void MoveCarro::Awake() {
    if (!Instance) Instance = this;
}

void MoveCarro::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void MoveCarro::Update() {
    auto* gameplay = ControlaGameplay::Instance.get();
    if (!gameplay || gameplay->primeiroToque) return;
    for (const auto& toque : engine::Input::touches()) {
        if (toque.phase == engine::TouchPhase::Began) {
            PrimeiroToque();
            return;
        }
    }
}

void MoveCarro::PrimeiroToque() {
    auto* gameplay = ControlaGameplay::Instance.get();
    // The flag is tested here as well as in Update, so a direct call cannot schedule Tempo twice.
    if (!gameplay || gameplay->primeiroToque) return;
    gameplay->primeiroToque = true;
    tocando = true;
    if (auto* objetos = ControlaObjetos::Instance.get()) objetos->InvokeRepeating("Tempo", 1.0f, 1.0f);
    // "battle_play" and the boosters belong to the steering issue's first-touch handler.
}

// The spent count rises even when the stock is already 0; the stock itself is kept from going
// negative.
void MoveCarro::ParaDroneEscudo() {
    ++qtdDroneEscudoGasto;
    if (qtdDroneEscudo > 0) --qtdDroneEscudo;
    if (auto* v = VariaveisUsuario::Instance.get()) v->droneEscudo = false;
}

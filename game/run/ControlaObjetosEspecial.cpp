/*
 * Builds the run's single special-weapon copy and later shows it; PreencheEspecial has to succeed
 * before CriaEspecial can return anything but null.
 */
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/foundation/GameCatalog.h"
#include "game/foundation/SaveGame.h"
#include "game/foundation/VariaveisDeJogo.h"
#include "game/run/ControlaObjetos.h"
#include "game/run/VariaveisUsuario.h"

// The special weapon: one copy of the car's special template, parked under the shots until a pick-up fires
// it.
void ControlaObjetos::PreencheEspecial() {
    auto* v = VariaveisUsuario::Instance.get();
    // A copy that already exists is kept, so a repeated call does not build a second one.
    if (!v || v->levelEspecial <= 0 || especial) return;
    const auto& lista = GameCatalog::Cars();
    std::shared_ptr<const CarData> dados;
    // With tutorial below 1 the special comes from the catalog's last car, not from idCarroEmUso.
    if (VariaveisDeJogo::Instance && tutorial < 1) {
        dados = lista.GetLastCar();
    } else {
        lista.TryGetCarWithID(idCarroEmUso, dados);
    }
    if (!dados) return;
    const engine::Template* modelo = dados->LoadSpecialPrefab();
    if (!modelo) return;
    especial = &modelo->Instantiate(tirosContainer.get(), false);
}

engine::GameObject* ControlaObjetos::CriaEspecial(const engine::Vector3& posicao) {
    auto* e = especial.get();
    // With one copy only, a request made while it is still active gives null.
    if (!e || e->activeSelf()) return nullptr;
    e->transform().setPosition(posicao);
    e->SetActive(true);
    return e;
}

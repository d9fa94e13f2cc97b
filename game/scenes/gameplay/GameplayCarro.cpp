#include <memory>
#include <string>

#include "engine/physics/Rigidbody.h"
#include "game/foundation/GameCatalog.h"
#include "game/run/ControlaObjetos.h"
#include "game/run/ControleCarro.h"
#include "game/scenes/gameplay/GameplayCommon.h"
#include "game/scenes/gameplay/GameplayParts.h"

namespace game::gameplay {

namespace {

constexpr int kCarros = 10;
constexpr int kNiveisDeTiro = 10;
constexpr int kNiveisDeTiroLateral = 10;

void CarroModelo(engine::GameObject& raiz, int id) {
    auto& rig = raiz.AddComponent<ControleCarro>();
    std::shared_ptr<const CarData> dados;
    if (GameCatalog::Cars().TryGetCarWithID(id, dados)) rig.DadosCarro = dados;
    rig.temMaterial = true;
    auto& corpo = Filho(raiz, "Corpo");
    corpo.setTag("Player");
    auto& col = corpo.AddComponent<engine::BoxCollider>();
    col.setSize({1.6f, 1.0f, 3.2f});
    rig.colliderExplosao = &col;
    auto& rb = corpo.AddComponent<engine::Rigidbody>();
    rb.setUseGravity(false);
    rig.rigidyExplosao = &rb;
    for (int i = 0; i < 3; ++i)
        rig.armaFrente.emplace_back(&Filho(corpo, "ArmaFrente" + std::to_string(i), false));
    for (int i = 0; i < 6; ++i)
        rig.armaLados.emplace_back(&Filho(corpo, "ArmaLados" + std::to_string(i), false));
    for (int i = 0; i < 10; ++i)
        rig.armadura.emplace_back(&Filho(corpo, "Armadura" + std::to_string(i), false));
    rig.disparoEsquerda = &Filho(corpo, "DisparoEsquerda", false);
    rig.disparoDireita = &Filho(corpo, "DisparoDireita", false);
    rig.armaEspecial = &Filho(corpo, "ArmaEspecial", false);
    rig.armaEspecialCarrega = &Filho(corpo, "ArmaEspecialCarrega", false);
    rig.farol = &Filho(corpo, "Farol", false);
    rig.sombra = &Filho(raiz, "Sombra");
}

}  // namespace

void RegistraCarro() {
    for (int id = 1; id <= kCarros; ++id)
        engine::Resources::Register("Carros/Carro-" + std::to_string(id),
                                    [id](engine::GameObject& raiz) { CarroModelo(raiz, id); });
    for (int n = 1; n <= kNiveisDeTiro; ++n)
        engine::Resources::Register("Run/Tiro-" + std::to_string(n),
                                    Objeto("TiroPlayer", {0.3f, 0.3f, 0.8f}));
    for (int n = 1; n <= kNiveisDeTiroLateral; ++n)
        engine::Resources::Register("Run/TiroLateral-" + std::to_string(n),
                                    Objeto("TiroPlayer", {0.3f, 0.3f, 0.8f}));
}

void MontaCarro(Cena& cena) {
    auto& objetos = cena.objetos;
    for (int n = 1; n <= kNiveisDeTiro; ++n)
        objetos.tirosLevel.push_back(engine::Resources::Load("Run/Tiro-" + std::to_string(n)));
    for (int n = 1; n <= kNiveisDeTiroLateral; ++n)
        objetos.tirosLateraisLevel.push_back(engine::Resources::Load("Run/TiroLateral-" + std::to_string(n)));
}

}  // namespace game::gameplay

#include <string>

#include "game/run/ControlaObjetos.h"
#include "game/scenes/gameplay/GameplayCommon.h"
#include "game/scenes/gameplay/GameplayParts.h"

namespace game::gameplay {

void RegistraInimigos() {
    engine::Resources::Register("Run/TiroInimigo", Objeto("Obstaculos", {0.3f, 0.3f, 0.6f}));
    engine::Resources::Register("Run/TiroInimigoMaisLento", Objeto("Obstaculos", {0.3f, 0.3f, 0.6f}));
    for (int k = 0; k < 12; ++k)
        engine::Resources::Register("Inimigos/Transito-" + std::to_string(k),
                                    Objeto("Inimigo", {1.6f, 1.0f, 3.2f}));
    engine::Resources::Register("Inimigos/Rival", Objeto("Inimigo", {1.6f, 1.0f, 3.2f}));
    for (const char* especial : {"Bomba", "Ambulancia", "XP", "Missao", "Exercito"})
        engine::Resources::Register(std::string("Inimigos/") + especial,
                                    Objeto("Inimigo", {1.6f, 1.0f, 3.2f}));
}

void MontaInimigos(Cena& cena) {
    auto& objetos = cena.objetos;
    objetos.tiroInimigo = engine::Resources::Load("Run/TiroInimigo");
    objetos.tiroInimigoMaisLento = engine::Resources::Load("Run/TiroInimigoMaisLento");
    for (int k = 0; k < 12; ++k)
        objetos.inimigo[static_cast<size_t>(k)] =
            engine::Resources::Load("Inimigos/Transito-" + std::to_string(k));
    objetos.inimigoRival = engine::Resources::Load("Inimigos/Rival");
    objetos.inimigoBomba = engine::Resources::Load("Inimigos/Bomba");
    objetos.inimigoAmbulancia = engine::Resources::Load("Inimigos/Ambulancia");
    objetos.inimigoXP = engine::Resources::Load("Inimigos/XP");
    objetos.inimigoMissao = engine::Resources::Load("Inimigos/Missao");
    objetos.inimigoExercito = engine::Resources::Load("Inimigos/Exercito");
}

}  // namespace game::gameplay

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Label.h"
#include "engine/ui/TapArea.h"
#include "engine/ui/Texture.h"

class ResourceLoader;

// The home's gang badge: the current stage's gang, its level inside the gang and the score the stage asks;
// in the post-game, the trophy and the player's best score.
class GangueAtual : public engine::Behaviour {
  public:
    static constexpr float kAlturaFim = 740.0f;
    static constexpr float kNomeFimY = -88.0f;
    static engine::Ref<GangueAtual> Instance;

    engine::Ref<engine::ui::Label> faseAtualNivel;
    engine::Ref<engine::ui::Label> nomeAtual;
    engine::Ref<engine::ui::Texture> logotipo;
    const ResourceLoader* resourceLoader = nullptr;  // the catalog's when unset
    int32_t faseAtual = 1;
    int32_t logoAtual = 0;
    std::vector<engine::Color> cores;
    std::vector<std::string> nomes;
    engine::Ref<engine::ui::Label> varskTexto;
    engine::Ref<engine::ui::Label> varskNecessario;
    engine::Ref<engine::ui::TapArea> col;
    engine::Ref<engine::GameObject> iconeTaca;
    engine::Color corFim{1.0f, 0.84f, 0.25f, 1.0f};
    engine::Ref<engine::GameObject> qualGangue;
    std::string texturaFim;
    bool fim = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void SetaTextura();

    // The level label of stage n (1-based): 1, 2 or 3 inside its gang.
    static int32_t Nivel(int32_t n);
    // The best score as the badge writes it: "12M" from ten million, "250K" from a hundred thousand.
    static std::string FormataRecorde(double recorde);
};

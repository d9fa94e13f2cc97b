#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TapArea.h"

class RankingDataController;

// The season prize: content of the menu's dialog frame, shown over the ranking when a finished season's
// prize waits. It pays premios[place] gems for a place in last season's group top 20, else 1.
class ControlaTelaTemporada : public engine::Behaviour {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    engine::Ref<engine::ui::Sprite> fotoNovo;
    engine::Ref<engine::ui::Label> posicaoNovo;
    engine::Ref<engine::ui::Label> varskNovo;
    engine::Ref<engine::ui::Label> meuPremioTexto;
    engine::Ref<engine::GameObject> balaoNovo;
    engine::Ref<engine::Transform> premio;
    engine::Ref<engine::ui::TapArea> col;
    engine::Ref<engine::Transform> iconeGema;
    int32_t meuPremio = 1;

    void PreencheDadosAntes(std::optional<int> position, const std::vector<int32_t>& premios);
    void PreencheDadosDepois(const RankingDataController& controller);
    void RecolhePremio();
    void Fechar();
};

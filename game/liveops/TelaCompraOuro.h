#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

class GerenciaCompraEmGemas;

// The confirmation card of a gold pack: shows the pack last tapped and hands its price to its own confirm
// button, so that the next confirm pays for that pack.
class TelaCompraOuro : public engine::Behaviour {
  public:
    static engine::Ref<TelaCompraOuro> Instance;

    engine::Ref<engine::ui::Label> ganhoOuroTexto, valorGemasTexto;
    engine::Ref<engine::ui::Sprite> iconeOuro;
    engine::Ref<GerenciaCompraEmGemas> botao;

    void Awake() override;
    void Atualiza(int32_t ouro, int32_t gemas, const std::string& icone);
};

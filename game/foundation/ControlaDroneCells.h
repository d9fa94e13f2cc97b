#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

// Drone cells, key "droneCells": two bars and two labels scaled to the 50 cells of one drone chest.
class ControlaDroneCells : public engine::Behaviour {
  public:
    static constexpr int kCelulasPorBau = 50;
    static constexpr float kLarguraPorCelula = 7.0f;
    static constexpr float kLarguraMaxima = 350.0f;

    static engine::Ref<ControlaDroneCells> Instance;

    engine::Ref<engine::ui::Sprite> barra;
    engine::Ref<engine::ui::Label> qtdTexto;
    engine::Ref<engine::ui::Sprite> barra2;
    engine::Ref<engine::ui::Label> qtdTexto2;
    int32_t droneCellsAtual = 0;

    void Awake() override;
    void Start() override;
    void AtualizaDroneCells(int qtdDroneCells);

  private:
    void Mostra();
};

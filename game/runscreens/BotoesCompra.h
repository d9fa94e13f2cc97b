#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Label.h"

class ControlaGUIGP;
class ControlaGameplay;

// One pre-run booster button of the start screen ("ultra", "tiro" or "dunveld"). Selecting it takes a unit
// of its stock at once and sets the run's flag, applied at the first touch; releasing it gives the unit back.
class BotoesCompra : public engine::Behaviour {
  public:
    engine::Ref<ControlaGUIGP> gui;
    engine::Ref<ControlaGameplay> gameplay;
    std::string qualCompra;  // scene: the booster kind
    engine::Ref<engine::ui::Label> info;
    int32_t qtdUltra = 0, qtdTiro = 0, qtdDunveld = 0;  // last stock read of each kind
    int32_t qtdAtual = 0;                               // this kind's
    engine::Ref<engine::Transform> check;               // the "in use" mark
    bool emUso = false;

    static constexpr int32_t kEstoqueInicial = 5;

    void Start() override;
    void Atualiza();
    void Seleciona();

    // The stock key of a kind ("qtdBoosterUltra", ...); empty for no kind.
    static std::string ChaveDoEstoque(std::string_view qualCompra);

  private:
    bool* Flag() const;
};

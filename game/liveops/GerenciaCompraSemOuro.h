#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Label.h"
#include "engine/ui/TapArea.h"
#include "game/liveops/PaineisDeCompra.h"

// The body of the not-enough-gold dialog: the garage or the power-ups screen asked for a gold price the
// player cannot pay; this converts the missing gold into gems and completes the purchase there.
class GerenciaCompraSemOuro : public engine::Behaviour {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    static constexpr float kPainelFora = PaineisDeCompra::kFora;
    static constexpr float kEsperaFechar = 0.4f;

    // Gold worth one gem; editor data, expected positive.
    int32_t proporcaoUmGemaEmOuro = 100;

    // Read when the dialog opens.
    int32_t ouroAtual = 0;
    int32_t custoEmOuro = 0;
    int32_t faltaOuro = 0;
    // 0 while there is nothing to exchange (no pending price, or no usable ratio).
    int32_t emGemas = 0;
    int32_t qtdGemasAtual = 0;

    engine::Ref<engine::ui::Label> custoGema;
    engine::Ref<engine::Transform> tela1, tela2;
    engine::Ref<engine::ui::TapArea> col;

    void OnEnable() override;
    void Confirmar();
    void Fechar();

    // The gem price of the gold missing for `custo` with `ouro` held: the missing gold over the ratio,
    // truncated, and never below 1 gem. 0 when there is no price to pay or the ratio is not positive.
    static int32_t PrecoEmGemas(int32_t custo, int32_t ouro, int32_t proporcao);
    // The gold the exchange takes: all that is held, but never more than the price.
    static int32_t OuroTomado(int32_t custo, int32_t ouro);
};

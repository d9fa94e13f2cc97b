#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Label.h"
#include "engine/ui/TapArea.h"
#include "game/liveops/PaineisDeCompra.h"

class ControlaPromocoes;

// A gold pack paid in gems, in two roles: a shop button (Comprar), which hands its pack to the confirmation
// card, and the card's confirm button (Confirmar), which pays. The card of offer set 4 uses the first role
// and pays at once: gold and drone cells for gems.
class GerenciaCompraEmGemas : public engine::Behaviour {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    static constexpr int kFilaOferta = 4;
    static constexpr int kCelulasOferta = 50;
    static constexpr float kPainelFora = PaineisDeCompra::kFora;
    static constexpr float kEsperaFechar = 1.0f;

    int32_t valorGemas = 0;
    int32_t ganhoOuro = 0;
    // kFilaOferta on the card of offer set 4; any other value is an ordinary gold pack.
    int fila = 0;
    // The shop page (the card of set 4); the page of the menu when not set, as in the offer popup's copy.
    engine::Ref<ControlaPromocoes> promocoes;
    // The gold-pack icon the confirmation card shows.
    std::string sprite;
    engine::Ref<engine::ui::TapArea> col;
    engine::Ref<engine::Transform> origemOuro, origemDrone;
    // The confirmation dialog's panels: confirm, and not enough gems.
    engine::Ref<engine::Transform> tela1, tela2;
    engine::Ref<engine::ui::Label> textoDado, textoGema;
    int32_t qtdGemasAtual = 0;

    void OnEnable() override;
    void Start() override;
    void Comprar();
    void Confirmar();
    void Fechar();

  private:
    // The gem wallet's count when it is there, else the last one read.
    int32_t Gemas();
    // Set 4 pays once: only while it is the live card and nothing of it was taken.
    void PagaOferta();
};

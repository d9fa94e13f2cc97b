#pragma once

#include "engine/core/MethodTable.h"

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/liveops/BauMenu.h"

// The gem chest of the home screen: it fills with the gems picked up in runs (ten bars) and, full and past
// its 12-hour cooldown on the trusted clock, opens for gold, gems and fuel. Its lasting state is
// "tempoBauGemas" (end of the cooldown) and "qtdGemasBau" (gems counted in, 0 to 10).
class BauGemas : public BauMenu {
  public:
    static constexpr int32_t kCapacidade = 10;
    static constexpr double kHorasDeEspera = 12.0;

    static engine::Ref<BauGemas> Instance;

    // Gold is an editor-set base scaled once when the scene starts; gems and fuel are paid as set.
    int32_t premioOuro = 300;
    int32_t premioGemas = 5;
    int32_t premioGasol = 3;
    int32_t qtdGemasBau = 0;
    // Decided once, when the chest is created: the game clock had already reached "tempoBauGemas". A menu
    // that opened while the chest cooled down (or offline) counts no gems, even after the cooldown ends
    // during that visit; kept as the game has it.
    bool podeContar = false;

    std::vector<engine::Ref<engine::ui::Sprite>> barras;
    engine::Color barraCompleta = engine::Color::white;
    engine::Color barraIncompleta = engine::Color::white;
    engine::Ref<engine::GameObject> blocoBarras;
    engine::Ref<engine::Transform> premio1, premio2, premio3, iconeGema;
    engine::Ref<engine::ui::Label> textoOuro, textoGemas, textoGasol;

    static void RegisterMethods(engine::MethodTable& m);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ContaGemas(int32_t qtdGemas);
    void ChecaBau(bool contado);
    void Cronometro();
    void AbreBau();
    void AbreTampa();
    void PegaPremio();

    // "qtdGemasBau" as the chest reads it: a saved value outside 0 to 10 is logged and clamped, since it
    // says how many of the ten bars are coloured.
    static int32_t GemasSalvas();
    // The countdown's text: "05h 03m " with hours left, else "45m 09s" (two digits each).
    static std::string TextoCronometro(engine::TimeSpan tempo);

  private:
    void PintaBarras(int32_t completas);
};

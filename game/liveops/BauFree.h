#pragma once

#include "engine/core/MethodTable.h"

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "game/liveops/BauMenu.h"

class BuscaAdPrompt;

// The free chest of the home screen: each 8-hour cycle of the trusted clock offers a ladder of three
// rewarded videos, and the third opens the chest for gold scaled by the stage. Its lasting state is
// "tempoBauGratis" (end of the cycle) and "adsVistos" (videos watched in it).
class BauFree : public BauMenu {
  public:
    static constexpr int32_t kBaseIndefinida = -1;
    static constexpr double kHorasDoCiclo = 8.0;
    static constexpr const char* kLogVideo = "Show free chest rewarded video (if available)";

    static engine::Ref<BauFree> Instance;

    // Editor-set base, scaled once when the scene starts.
    int32_t premioDado = 100;
    bool pegouTodos = false;
    bool viuAd = false;

    engine::Ref<engine::Transform> premio;
    engine::Ref<engine::GameObject> promptAds, premioBau;
    engine::Ref<BuscaAdPrompt> promptBuscaAd;
    engine::Ref<engine::ui::Label> cronometroPequeno, cronometroGrande, textoPremio;

    static void RegisterMethods(engine::MethodTable& m);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ChecaBau();
    void Cronometro();
    void OpenFreeCasePrompt();
    void AbreEvolucao();
    void AbreBau();
    void AbreTampa();
    void PegaPremio();

  private:
    void Abre();
    void MostraLadder(bool comSom);
};

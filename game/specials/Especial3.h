#pragma once

#include <vector>

#include "engine/render/TrailRenderer.h"
#include "game/specials/EspecialComum.h"

// Lane missiles: each volley sends four missiles into four different lanes, one lane left free at random.
class Especial3 : public EspecialComum {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    engine::Ref<engine::Transform> pai;
    std::vector<engine::Ref<engine::GameObject>> tiros;
    int qualTiro = 0;
    std::vector<int> pos;
    int qtdDestruidos = 0;

    void OnEnable() override;
    void OnDisable() override;

    void NovoDisparo();
    void Dispara();
    void Reseta();
    // A missile is back under its holder.
    void MissilVoltou();

  private:
    void RecolheMisseis();
};

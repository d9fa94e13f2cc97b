#pragma once

#include "game/specials/EspecialComum.h"

// Triple shots: three shots fly ahead along their own headings and kill every visible car they cross.
class Especial2 : public EspecialComum {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    engine::Ref<engine::GameObject> tiro1, tiro2, tiro3;
    engine::Vector3 tiro1pos, tiro2pos, tiro3pos;
    bool tiro1Destruido = false, tiro2Destruido = false, tiro3Destruido = false;

    void OnEnable() override;
    void OnDisable() override;

    void Dispara();
    // A shot (1 to 3) reached the line ahead.
    void TiroVoltou(int qualTiro);

  private:
    void MarcaTiros(bool voltou);
    void LigaTiros(bool ligado);
    bool posLidas_ = false;
};

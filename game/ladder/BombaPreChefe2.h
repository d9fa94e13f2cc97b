#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class ControlaObjetos;
class VariaveisUsuario;
class MoveCarro;
class ControleFases;
class PreChefe2;
class Chefe4;

// A bomb of the second pre-boss or of the fourth boss. It never stows itself: its owner does, told by the
// first bomb of the pair.
class BombaPreChefe2 : public engine::Behaviour {
  public:
    engine::Ref<ControlaObjetos> objetos;
    engine::Ref<VariaveisUsuario> variaveis;
    engine::Ref<MoveCarro> carro;
    engine::Ref<ControleFases> fase;
    engine::Ref<PreChefe2> preChefe;
    engine::Ref<Chefe4> chefe;
    bool primeira = false;

    void OnTriggerEnter(engine::Collider& other) override;

  private:
    void PegaLinks();
    void AvisaDono();
    int32_t DanoDoDono() const;
    bool ligado_ = false;
};

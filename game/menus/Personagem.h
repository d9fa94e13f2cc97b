#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class ControlaEscolhaPersonagem;

// One picture tile of the characters dialog.
class Personagem : public engine::Behaviour {
  public:
    int qualPersonagem = 1;
    engine::Ref<engine::Transform> check;
    engine::Ref<ControlaEscolhaPersonagem> controle;

    void Escolhe();
};

#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine::ui {
class Label;
}

// On a label: in Arabic its text is shaped, its lines put back in reading order and it is aligned right;
// in Hindi its text gets the Hindi correction. The fix runs 0.01 s after each activation, once the
// label's localised text is in.
class Arabe : public engine::Behaviour {
  public:
    static void RegisterMethods(engine::MethodTable& m);

    engine::Ref<engine::ui::Label> label;
    // Keep the label's alignment.
    bool naoAlinhar = false;
    std::vector<std::string> quebra;
    // Fix this label only once in the component's life.
    bool consertar = false;
    bool consertado = false;

    void OnEnable() override;
    void Corretor();
};

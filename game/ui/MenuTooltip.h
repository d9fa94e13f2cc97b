#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class AudioSource;
}

// A balloon that pops up with a spring and shrinks away.
class MenuTooltip : public engine::Behaviour {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    static constexpr float kAbre = 0.3f;
    static constexpr float kFecha = 0.2f;

    engine::Ref<engine::AudioSource> _audioSource;
    bool _isOpening = false;

    void Popup();
    void Close();
    // The end of the closing: the balloon goes away unless it was opened again meanwhile.
    void Encerra();
};

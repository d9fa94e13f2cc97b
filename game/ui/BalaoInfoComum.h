#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

// Information balloons of a screen: each button names the balloon it opens ("1" to "N"); the balloons share
// one container, which stays up while another balloon of the same screen is opening. Self names the
// screen's class, so that each screen has its own opening flag.
template <typename Self, size_t N>
class BalaoInfoComum : public engine::Behaviour {
  public:
    // A balloon of this screen is opening, on any of its buttons.
    static inline bool abrindo = false;

    std::string qualBalao;
    std::array<engine::Ref<engine::Transform>, N> balao;
    engine::Ref<engine::GameObject> container;

    void Abre() {
        if (auto* c = container.get()) c->SetActive(true);
        abrindo = true;
        if (auto* b = Balao()) engine::Tweens::Scale(*b, 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
    }

    void Fecha() {
        abrindo = false;
        auto* b = Balao();
        if (!b) return;
        engine::Tweens::Scale(*b, 0.0f, 0.2f).SetEase(engine::Ease::InBack).OnComplete([c = container] {
            if (abrindo) return;
            if (auto* go = c.get()) go->SetActive(false);
        });
    }

  private:
    // Any other name shows no balloon.
    engine::Transform* Balao() const {
        for (size_t i = 0; i < N; ++i)
            if (qualBalao == std::to_string(i + 1)) return balao[i].get();
        return nullptr;
    }
};

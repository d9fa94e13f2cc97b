#pragma once

#include <string>

#include "engine/async/SubscriptionToken.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/foundation/CarListData.h"
#include "game/garage/CarroMiniatura.h"

// A miniature of the car in use wherever the menu shows one; rebuilt when the garage changes the car and
// repainted when a colour is chosen.
class SetaCarroMiniatura : public engine::Behaviour {
  public:
    const CarListData* CarListData_ = nullptr;  // the game's catalog when unset
    bool temAsas = false;
    engine::Ref<CarroMiniatura> setagem;
    float carScale = 90.0f;
    bool _useCustomLayer = false;
    std::string _customLayerName;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetaCarroMini();

  private:
    engine::SubscriptionToken mudou_{}, cor_{};
};

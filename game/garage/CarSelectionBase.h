#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/foundation/CarData.h"
#include "game/garage/CarroMiniatura.h"

// What the carousel's and the grid's car tiles share: the selection frame, the owned mark, the price and the
// tile's miniature.
class CarSelectionBase : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> _selectionActiveObject;
    engine::Ref<engine::GameObject> _ownedObject;
    engine::Ref<engine::GameObject> _carPrice;
    engine::Ref<engine::ui::Label> _carPriceLabel;
    engine::Ref<engine::ui::Sprite> _bgSprite;

    std::shared_ptr<const CarData> CarData_;
    engine::Ref<CarroMiniatura> CarPreview;

    int32_t CarID() const { return CarData_ ? CarData_->CarID : 0; }
    // A price above 0 shows the price block; none or 0 hides it.
    void SetPrice(std::optional<int32_t> price);
};

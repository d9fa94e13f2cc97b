#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/foundation/CarData.h"

// The garage's cars in their order. A slot may be empty (a record that did not load); look-ups skip it.
class CarListData {
  public:
    std::vector<std::shared_ptr<const CarData>> Cars;

    // The first car in list order with that id; nullptr when there is none.
    std::shared_ptr<const CarData> GetCarWithID(int32_t id) const;
    bool TryGetCarWithID(int32_t id, std::shared_ptr<const CarData>& car) const;
    // The last slot of the list; nullptr (logged) when the list is empty.
    std::shared_ptr<const CarData> GetLastCar() const;

    // The save key "histCarro" + id exists, whatever its value.
    static bool PlayerHasCar(int32_t id);
};

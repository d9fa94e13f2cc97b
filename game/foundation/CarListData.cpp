/*
 * Finds cars in the garage list by id or by position, and answers ownership from the save alone,
 * so an id missing from the list can still count as owned.
 */
#include "game/foundation/CarListData.h"

#include <string>

#include "engine/core/Log.h"
#include "game/foundation/SaveGame.h"

std::shared_ptr<const CarData> CarListData::GetCarWithID(int32_t id) const {
    for (const auto& car : Cars) {
        if (car && car->CarID == id) return car;
    }
    return nullptr;
}

// The output is overwritten even on failure: an unknown id leaves it null.
bool CarListData::TryGetCarWithID(int32_t id, std::shared_ptr<const CarData>& car) const {
    car = GetCarWithID(id);
    return car != nullptr;
}

std::shared_ptr<const CarData> CarListData::GetLastCar() const {
    if (Cars.empty()) {
        engine::Log::Info("CARLISTDATA: Cars[Cars.Count - 1] NAO EXISTE");
        return nullptr;
    }
    // This slot may itself be empty, so null does not prove an empty list.
    return Cars.back();
}

bool CarListData::PlayerHasCar(int32_t id) {
    try {
        return SaveGame::Instance().KeyExists("histCarro" + std::to_string(id));
    } catch (const std::exception& e) {
        // The boot repairs a broken save; until then no car counts as owned.
        engine::Log::Warning(std::string("CARLISTDATA: SaveGame.KeyExists COM PROBLEMA ") + e.what());
        return false;
    }
}

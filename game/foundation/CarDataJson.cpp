// The car record's enum names in JSON, apart from the rest of the car so that a fuzzer can build the
// catalog's records without the engine.
#include <string>
#include <utility>

#include "game/foundation/CarData.h"

namespace engine::json_detail {

namespace {

constexpr std::pair<const char*, CarData::CarUnlockType> kUnlockTypes[] = {
    {"MainBoss", CarData::CarUnlockType::MainBoss}, {"SubBoss", CarData::CarUnlockType::SubBoss}};
constexpr std::pair<const char*, CarData::CarCurrencyType> kCurrencyTypes[] = {
    {"HardCurrency", CarData::CarCurrencyType::HardCurrency}};

}  // namespace

void Codec<CarData::CarUnlockType>::Read(const Json& j, CarData::CarUnlockType& out) {
    ReadEnum(j, out, kUnlockTypes, "unlock type");
}
Json Codec<CarData::CarUnlockType>::Write(CarData::CarUnlockType v) {
    return WriteEnum(v, kUnlockTypes);
}

void Codec<CarData::CarCurrencyType>::Read(const Json& j, CarData::CarCurrencyType& out) {
    ReadEnum(j, out, kCurrencyTypes, "currency type");
}
Json Codec<CarData::CarCurrencyType>::Write(CarData::CarCurrencyType v) {
    return WriteEnum(v, kCurrencyTypes);
}

}  // namespace engine::json_detail

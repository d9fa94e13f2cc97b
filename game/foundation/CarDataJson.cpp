// The car record's enum names in JSON, apart from the rest of the car so that a fuzzer can build the
// catalog's records without the engine.
#include <string>
#include <utility>

#include "engine/text/StringUtil.h"
#include "game/foundation/CarData.h"

namespace engine::json_detail {

namespace {

template <typename Enum, size_t N>
void ReadEnum(const Json& j, Enum& out, const std::pair<const char*, Enum> (&names)[N], const char* what) {
    if (j.is_string()) {
        for (const auto& [name, value] : names) {
            if (j.get_ref<const std::string&>() == name) {
                out = value;
                return;
            }
        }
        throw JsonMappingError({},
                               std::string("unknown ") + what + " '" + Excerpt(j.get<std::string>()) + "'");
    }
    if (!j.is_number_integer()) Mismatch(j, std::string("the name of a ") + what);
    for (const auto& [name, value] : names) {
        if (j.get<int64_t>() == static_cast<int64_t>(value)) {
            out = value;
            return;
        }
    }
    throw JsonMappingError({}, std::string("unknown ") + what + " " + std::to_string(j.get<int64_t>()));
}

template <typename Enum, size_t N>
Json WriteEnum(Enum v, const std::pair<const char*, Enum> (&names)[N]) {
    for (const auto& [name, value] : names) {
        if (value == v) return name;
    }
    return static_cast<int64_t>(v);
}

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

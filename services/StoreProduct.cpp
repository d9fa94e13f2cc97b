/*
 * Writes a purchased product as JSON for journals, with its type as a name.
 */
#include "services/StoreProduct.h"

#include "engine/storage/JsonText.h"

namespace services {

const char* ToString(StoreProductType type) {
    switch (type) {
        case StoreProductType::Consumable:
            return "Consumable";
        case StoreProductType::NonConsumable:
            return "NonConsumable";
        case StoreProductType::Subscription:
            return "Subscription";
    }
    // Reached only by a value outside the enum, such as a cast number.
    return "Consumable";
}

nlohmann::ordered_json StoreProduct::ToJson() const {
    // The ordered type writes the keys in this order. Mind the names: "price" is the store's
    // formatted text, while "localizedPrice" is the number.
    return nlohmann::ordered_json{{"id", id},
                                  {"title", localizedTitle},
                                  {"price", localizedPriceString},
                                  {"currency", isoCurrencyCode},
                                  {"transactionId", transactionId},
                                  {"localizedPrice", engine::JsonText::DoubleToJson(localizedPrice)},
                                  {"type", ToString(type)}};
}

}  // namespace services

#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace services {

enum class StoreProductType { Consumable, NonConsumable, Subscription };

const char* ToString(StoreProductType type);

// A completed store purchase as the store platform describes its product; billing fills it, analytics reads
// it.
struct StoreProduct {
    std::string id;  // the store's product identifier
    std::string localizedTitle;
    std::string localizedPriceString;
    std::string isoCurrencyCode;
    std::string transactionId;
    double localizedPrice = 0.0;
    StoreProductType type = StoreProductType::Consumable;

    // For journals: every field, the type by name.
    nlohmann::ordered_json ToJson() const;
};

}  // namespace services

#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>

#include "services/StoreProduct.h"

namespace services {

// The attribution client's ad-revenue record: platform, currency and revenue, the caller's extra parameters,
// and the optional details.
struct AttributionAdRevenue {
    std::string adPlatform;
    std::string currency;
    double revenue = 0.0;
    nlohmann::ordered_json extra = nlohmann::ordered_json::object();
    std::optional<std::string> impressionId;
    std::optional<std::string> adType;
    std::optional<std::string> placementName;
    std::optional<std::string> networkName;
    std::optional<std::string> adUnitName;
    std::optional<std::string> adUnitId;
    std::optional<std::string> precision;

    nlohmann::ordered_json ToJson() const;
};

// The attribution and measurement client: tells which campaign brought the player and receives events,
// purchases and ad revenue. It initialises itself some time after start; until then the SDK keeps its events.
// Called from the main thread. The attribution answer comes on the client's own thread.
class IAttributionService {
  public:
    // attributionInfo is a JSON object of the answer's entries (text, number, boolean or null values).
    using DeviceAttributionHandler = std::function<void(const nlohmann::ordered_json& attributionInfo)>;

    virtual ~IAttributionService() = default;

    virtual bool IsInitialized() const = 0;
    virtual void Event(const std::string& name) = 0;
    // parameters: a JSON object.
    virtual void Event(const std::string& name, const nlohmann::ordered_json& parameters) = 0;
    // parameters: a JSON object, or null when there are none.
    virtual void InAppPurchase(const StoreProduct& product, const nlohmann::ordered_json& parameters,
                               bool isRestore) = 0;
    virtual void AdRevenue(const AttributionAdRevenue& record) = 0;
    virtual void SetCustomUserId(const std::string& userId) = 0;
    virtual void UnsetCustomUserId() = 0;
    virtual void SetGlobalProperty(const std::string& name, const std::string& value,
                                   bool overrideExisting) = 0;
    virtual void UnsetGlobalProperty(const std::string& name) = 0;
    // The handler receives every attribution answer, on the client's thread.
    virtual void RegisterDeviceAttributionHandler(DeviceAttributionHandler handler) = 0;
};

}  // namespace services

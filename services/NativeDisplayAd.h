#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"

namespace services {

// What a paid impression of the native display SDK earned.
struct NativeAdValue {
    enum class Precision { Unknown, Estimated, PublisherProvided, Precise };
    int64_t valueMicros = 0;
    std::string currencyCode;
    Precision precision = Precision::Unknown;
    static const char* PrecisionName(Precision precision);
};

struct NativeAdError {
    int code = 0;
    std::string message;
    std::string ToString() const;
};

// A placement of the in-game native display ad SDK: the component on the surface's object. Its three
// reports are bound by the scene and may be called on any thread, as the real SDK does.
class NativeDisplayAd : public engine::Behaviour {
  public:
    std::string adUnitId;
    std::function<void()> onAdLoaded;
    std::function<void(const NativeAdError&)> onAdFailedToLoad;
    std::function<void(const NativeAdValue&)> onAdPaid;

    // Asks the SDK for an ad; the answer comes through the reports.
    void Load();
};

}  // namespace services

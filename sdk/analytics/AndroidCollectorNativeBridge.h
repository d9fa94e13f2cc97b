#pragma once

#include <memory>
#include <thread>

#include "sdk/analytics/ICollectorNativeBridge.h"
#include "services/ICollectorNative.h"

namespace Zendrel::Analytics::Collector {

// Calls the collector helper's Java class through the Java bridge. A call from a thread other than the one
// that created the bridge (the main thread) attaches that thread to the Java side first.
class AndroidCollectorNativeBridge : public ICollectorNativeBridge {
  public:
    // The helper class from services::AnalyticsServices.
    AndroidCollectorNativeBridge();
    explicit AndroidCollectorNativeBridge(std::shared_ptr<services::ICollectorNative> bridge);

    // Intervals go over as whole milliseconds, rounded half to even (15 s and 30 min: 15000 and 1800000).
    bool Setup(const CollectorNativeConfig& config) override;
    void LogEvent(const std::string& name, const std::optional<std::string>& paramsJson) override;
    void SetUserId(const std::optional<std::string>& userId) override;
    void SetUserProperty(const std::string& name, const std::optional<std::string>& value) override;
    std::string DeviceId() override;

    void AttachIfNeeded();

  private:
    services::ICollectorNative& Bridge() const;

    std::shared_ptr<services::ICollectorNative> _bridge;
    std::thread::id _mainThreadId;
};

}  // namespace Zendrel::Analytics::Collector

#pragma once

#include <nlohmann/json.hpp>

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "services/INativeDisplayAdsService.h"
#include "services/NativeDisplayAd.h"
#include "services/SimOutcome.h"

namespace services {

// The simulated native display ad SDK. Section "nativeDisplay":
//   {"initialize": outcome, "module": outcome,   // "never" keeps it waiting
//    "defaultLoad": load, "units": {"<ad unit>": {"loads": [load, ...]}}}
// A load answer: {"answer": "fill" | "error", "latency": 1.0, "errorCode": 3, "error": "No fill",
//   "paidMicros": 2500, "currency": "USD", "precision": "Precise" | "Estimated" | "PublisherProvided" |
//   "Unknown"}. A fill reports loaded and then, when paidMicros is given, paid; an error reports failed. The
// answers of a unit are used in order and the last one repeats; units the section does not name fill
// without a paid report. Reports come from a thread of their own, as the real SDK's may.
// Journal: "nativeads.initialize", "nativeads.initialized", "nativeads.module", "nativeads.module_ready",
// "nativeads.camera" {camera}, "nativeads.load" {unit}, "nativeads.loaded" {unit},
// "nativeads.load_failed" {unit, error}, "nativeads.paid" {unit, micros}.
class SimNativeDisplayAdsService final : public INativeDisplayAdsService,
                                         public std::enable_shared_from_this<SimNativeDisplayAdsService> {
  public:
    struct LoadAnswer {
        bool fill = true;
        double latencySeconds = 1.0;
        int errorCode = 3;
        std::string error = "No fill";
        std::optional<int64_t> paidMicros;
        std::string currency = "USD";
        NativeAdValue::Precision precision = NativeAdValue::Precision::Precise;
        static LoadAnswer FromJson(const nlohmann::ordered_json& json, const LoadAnswer& fallback,
                                   const std::string& where);
    };
    struct Script {
        SimOutcome initialize = SimOutcome::Success(0.5);
        SimOutcome module = SimOutcome::Success(0.5);
        LoadAnswer defaultLoad;
        std::map<std::string, std::deque<LoadAnswer>> units;
        static Script FromJson(const nlohmann::ordered_json& section);
    };

    static std::shared_ptr<SimNativeDisplayAdsService> Create();
    static std::shared_ptr<SimNativeDisplayAdsService> Create(Script script);
    static std::shared_ptr<SimNativeDisplayAdsService> FromConfig();

    void Initialize(std::function<void(const NativeAdsInitializationStatus&)> done) override;
    void InitializeImmersiveModule(std::function<void()> done) override;
    void SetCamera(engine::Camera* camera) override;
    void Load(NativeDisplayAd& placement) override;

    // Tests.
    void QueueLoad(const std::string& adUnit, LoadAnswer answer) {
        _script.units[adUnit].push_back(std::move(answer));
    }
    int InitializeCalls() const { return _initializeCalls; }
    int ModuleCalls() const { return _moduleCalls; }
    int LoadCalls(const std::string& adUnit) const;
    engine::Camera* Camera() const { return _camera; }

  private:
    explicit SimNativeDisplayAdsService(Script script) : _script(std::move(script)) {}
    LoadAnswer NextLoad(const std::string& adUnit);

    Script _script;
    int _initializeCalls = 0;
    int _moduleCalls = 0;
    std::map<std::string, int> _loadCalls;
    engine::Camera* _camera = nullptr;
};

}  // namespace services

#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "services/BillboardAd.h"
#include "services/IBillboardAdsService.h"
#include "services/SimOutcome.h"

namespace services {

// The simulated billboard ad SDK. Section "billboard":
//   {"start": outcome,   // "throw" makes Start fail
//    "channels": {"<channel>": {"playAt": 2.0, "emptyAt": 40.0,
//                               "paid": {"price": "0.004", "currency": "USD", "country": "BR",
//                                        "campaign_id": "c-1"}}}}
// Once started, every billboard whose channel the section names starts playing playAt seconds after it
// joined (or after the start, when later) and runs empty at emptyAt (never without it). At playback the
// URI-scheme hooks (one a scheme) receive "paid" as their arguments, with "channel" added. Billboards of
// other channels never play. Journal: "billboard.start", "billboard.main_component", "billboard.hook"
// {scheme}, "billboard.camera" {camera}, "billboard.playback" {channel}, "billboard.empty" {channel},
// "billboard.paid" {channel, scheme}, "billboard.interact" {channel, index}.
class SimBillboardAdsService final : public IBillboardAdsService,
                                     public std::enable_shared_from_this<SimBillboardAdsService> {
  public:
    struct Channel {
        std::optional<double> playAt;
        std::optional<double> emptyAt;
        std::optional<std::map<std::string, std::string>> paid;
    };
    struct Script {
        SimOutcome start;
        std::map<std::string, Channel> channels;
        static Script FromJson(const nlohmann::ordered_json& section);
    };

    static std::shared_ptr<SimBillboardAdsService> Create();
    static std::shared_ptr<SimBillboardAdsService> Create(Script script);
    static std::shared_ptr<SimBillboardAdsService> FromConfig();

    bool IsCoreInInitialState() override { return !_started; }
    bool HasMainComponent() override { return static_cast<bool>(_mainHost); }
    void AddMainComponent(engine::GameObject& host) override;
    void Start() override;
    void RegisterUriSchemeHook(const std::string& scheme, Hook hook) override;
    void SetManualCamera(engine::Camera* camera) override;
    void ResetManualCamera() override;
    void Register(BillboardAd& billboard) override;
    void Unregister(BillboardAd& billboard) override;
    void Interacted(BillboardAd& billboard, int index) override;

    // Tests.
    int StartCount() const { return _startCount; }
    engine::Camera* ManualCamera() const { return _camera; }
    int Interactions() const { return _interactions; }
    void SetChannel(const std::string& name, Channel channel) { _script.channels[name] = std::move(channel); }
    // Sends the hooks of the scheme these arguments now (absent: a call without data).
    void SendHook(const std::string& scheme, const HookData& data);

  private:
    explicit SimBillboardAdsService(Script script) : _script(std::move(script)) {}
    void Schedule(BillboardAd& billboard);

    Script _script;
    bool _started = false;
    int _startCount = 0;
    int _interactions = 0;
    engine::Ref<engine::GameObject> _mainHost;
    engine::Camera* _camera = nullptr;
    std::map<std::string, Hook> _hooks;  // one a scheme: a later registration replaces it
    std::vector<engine::Ref<BillboardAd>> _billboards;
};

}  // namespace services

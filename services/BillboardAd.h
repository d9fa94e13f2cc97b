#pragma once

#include <optional>
#include <string>

#include "engine/async/Event.h"
#include "engine/core/Behaviour.h"

namespace services {

// What a billboard's channel asset says about the channel.
struct BillboardChannelData {
    std::string channelName;
    bool allowsInteraction = false;
};
struct BillboardChannelAsset {
    std::optional<BillboardChannelData> data;
};

// A billboard of the in-game billboard ad SDK: the component on the billboard's object that the SDK fills
// with its channel's ads. It joins the SDK when it starts; the SDK plays the channel once it has started
// itself. Main thread.
class BillboardAd : public engine::Behaviour {
  public:
    std::optional<BillboardChannelAsset> channelAsset;
    bool isClickable = false;
    engine::Event<> OnEmptyChannel;
    engine::Event<> OnPlaybackStarted;

    bool renderingEnabled() const { return rendering_; }
    void SetRenderingEnabled(bool enabled) { rendering_ = enabled; }
    // A tap on the billboard (the index of the touched ad, 0 for a single one).
    void Interact(int index);
    // The channel's name, or empty.
    std::string ChannelName() const;

    void Start() override;
    void OnDestroy() override;

  private:
    bool rendering_ = true;
};

}  // namespace services

#pragma once

#include <cstdint>

#include "engine/async/SubscriptionToken.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class ControlaAds;

// A booster-by-video button of the run's start screen: one per booster kind (editor-set). The last one to
// start is the one registered with the ad bridge. Hidden at start for want of a video, it comes back when a
// rewarded video loads while the start screen is still up.
class AdBooster : public engine::Behaviour {
  public:
    engine::Ref<ControlaAds> ads;
    bool searchEnabled = false;
    bool viuAd = false;
    bool ultra = false, tiro = false, varsk = false;

    void Start() override;
    void OnDestroy() override;
    void Ver();
    // A rewarded video has loaded.
    void VideoCarregado();
    // 1 Ultra, 2 Tiro, 3 Dunveld.
    int32_t QualBooster() const { return ultra ? 1 : tiro ? 2 : 3; }

  private:
    void Desinscreve();
    engine::SubscriptionToken _carregado;
    bool _esperaVideo = false;
};

#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class BuscaAdPrompt;

// The video button of a waiting achievement slot: a rewarded video ("Unlock_Mission") draws the slot's next
// achievement at once. Without the ad bridge it does nothing; with ad search on and no video ready it opens
// the ad-search panel in the dialog frame.
class AbreAdAchiev : public engine::Behaviour {
  public:
    static constexpr int kAlturaBusca = 600;

    int32_t qualAchiev = 0;
    engine::Ref<BuscaAdPrompt> promptBuscaAd;

    void Ver();
};

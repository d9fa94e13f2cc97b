#pragma once

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/text/DateTime.h"
#include "engine/ui/TweenAlpha.h"
#include "game/liveops/SpecialOfferTimer.h"

// The offer popup: a copy of a shop card with its countdown. Closing it clears "promoCapa", so the same set
// does not open it again at the next menu start, and lets the queue check itself.
class ControlaPromptPromo : public engine::Behaviour {
  public:
    // The names are analytics values.
    enum class ShowType { open = 0, click_home = 1, after_gameplay = 2 };
    static const char* Nome(ShowType tipo);

    // The popup while it is enabled.
    static engine::Ref<ControlaPromptPromo> OpenedInstance;

    engine::Ref<engine::ui::TweenAlpha> tween;
    engine::Ref<engine::Transform> container;
    // The copy's top edge goes here.
    engine::Ref<engine::Transform> cardPosition;
    engine::Ref<engine::Transform> personagem;
    engine::Ref<engine::AudioSource> _openSfx;
    engine::Ref<SpecialOfferTimer> _timer;

    void OnEnable() override;
    void OnDisable() override;

    // Logs "special_offer_show", copies the card and opens with the countdown to `end`.
    void Show(engine::GameObject& card, ShowType showType, engine::DateTime end);
    // Show, then a wait that lasts while the popup is open.
    std::shared_ptr<engine::CustomYieldInstruction> ShowCoroutine(engine::GameObject& card, ShowType showType,
                                                                  engine::DateTime end);
    // Logs "special_offer_close", saves "promoCapa" 0, lets the queue check itself and closes.
    void Close();
    // The copy made again from the card being shown.
    void RefreshPromoVisual();
    // After an item was taken: the open popup shows the card's new state, or closes when no card is live.
    static void UpdatePromptAfterPromoBought(bool haveNextPromo);

    engine::GameObject* promoClone() const { return _promoClone.get(); }
    engine::GameObject* promoSource() const { return _promoSourceObject.get(); }

  private:
    engine::Ref<engine::GameObject> _promoSourceObject;
    engine::Ref<engine::GameObject> _promoClone;
    engine::Vector3 _containerScale = engine::Vector3::one;
    engine::Vector3 _personagemPosition;
    bool _capturado = false;
};

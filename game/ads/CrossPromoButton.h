#pragma once

#include "engine/async/SubscriptionToken.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/ui/IAndroidBackButtonListener.h"
#include "sdk/crosspromo/CrossPromoController.h"

// Keeps the menu's fingers off the menu while the cross-promotion panel is open: every interface root but
// the panel's stops taking touches and the lock shows; both come back one frame after the panel closes, so
// the tap that closed it does not land on the menu. While it is open the back key belongs to the panel (its
// own Escape handler closes it), not to the menu's quit question.
class CrossPromoButton : public engine::Behaviour, public IAndroidBackButtonListener {
  public:
    engine::Ref<Zendrel::CrossPromo::CrossPromoController> _crossPromoController;
    engine::Ref<engine::GameObject> _trava;

    void Awake() override;
    void OnDestroy() override;

    void UpdateEventSystemState(bool enabled);

    int Priority() const override { return 1000; }
    void OnBackButtonPressed() override {}

  private:
    void OnPanelOpened();
    void OnPanelClosed();
    engine::Coroutine OnPanelClosedEventRoutine();

    engine::SubscriptionToken _opened;
    engine::SubscriptionToken _closed;
    bool _holdsBackKey = false;
};

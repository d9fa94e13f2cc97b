/*
 * Blocks the rest of the interface between the cross-promotion controller's opened and closed
 * events. Opening cuts the touches and takes the back key; closing releases the key at once but
 * returns the touches a frame later, through a coroutine. _holdsBackKey pairs each subscribe with
 * one unsubscribe, even if the button is destroyed while the panel is open.
 */
#include "game/ads/CrossPromoButton.h"

#include "engine/ui/Root.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/doc/UIDocument.h"

void CrossPromoButton::Awake() {
    auto* controller = _crossPromoController.get();
    if (!controller) return;
    engine::Ref<CrossPromoButton> self(this);
    // Both handlers go through a tested Ref, so an event raised after the button is gone does
    // nothing.
    _opened = controller->OnPanelOpenedEvent.Subscribe([self] {
        if (auto* button = self.get()) button->OnPanelOpened();
    });
    _closed = controller->OnPanelClosedEvent.Subscribe([self] {
        if (auto* button = self.get()) button->OnPanelClosed();
    });
}

void CrossPromoButton::OnDestroy() {
    if (auto* controller = _crossPromoController.get()) {
        controller->OnPanelOpenedEvent.Unsubscribe(_opened);
        controller->OnPanelClosedEvent.Unsubscribe(_closed);
    }
    if (_holdsBackKey) UnsubscribeBackButton();
    _holdsBackKey = false;
}

void CrossPromoButton::OnPanelOpened() {
    UpdateEventSystemState(false);
    if (!_holdsBackKey) SubscribeBackButton();
    _holdsBackKey = true;
}

void CrossPromoButton::OnPanelClosed() {
    if (_holdsBackKey) UnsubscribeBackButton();
    _holdsBackKey = false;
    StartCoroutine(OnPanelClosedEventRoutine());
}

engine::Coroutine CrossPromoButton::OnPanelClosedEventRoutine() {
    co_await engine::WaitForFrame{};
    UpdateEventSystemState(true);
}

void CrossPromoButton::UpdateEventSystemState(bool enabled) {
    // The panel draws through a root of its own, which keeps its touches.
    const engine::Transform* panelRoot = nullptr;
    if (auto* controller = _crossPromoController.get()) {
        if (auto* document = controller->_uiDocument.get())
            panelRoot = engine::ui::UiSystem::FindUiRoot(document->transform());
    }
    // Roots are looked up afresh on each call. If no panel root was found, panelRoot is null and
    // every root found is switched.
    for (auto* root : engine::GameObject::FindObjectsOfType<engine::ui::Root>()) {
        if (&root->transform() != panelRoot) root->setTouchesEnabled(enabled);
    }
    if (auto* trava = _trava.get()) trava->SetActive(!enabled);
}

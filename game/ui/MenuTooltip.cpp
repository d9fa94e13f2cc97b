/*
 * Popup and Close start opposite scale tweens, and _isOpening remembers which was asked for last.
 * Encerra reads it when a closing ends, so the object is deactivated only if no Popup came after.
 */
#include "game/ui/MenuTooltip.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

void MenuTooltip::RegisterMethods(engine::MethodTable& m) {
    m.Add("Popup", &MenuTooltip::Popup);
    m.Add("Close", &MenuTooltip::Close);
    m.Add("Encerra", &MenuTooltip::Encerra);
}

void MenuTooltip::Popup() {
    _isOpening = true;
    gameObject().SetActive(true);
    // The newest scale tween wins, so a closing in progress stops here and never ends the balloon.
    engine::Tweens::Scale(transform(), 1.0f, kAbre).SetEase(engine::Ease::OutBack);
    if (auto* audio = _audioSource.get()) {
        // A second Popup lets a sound still playing run on instead of restarting it.
        if (!audio->isPlaying()) audio->Play();
    }
}

void MenuTooltip::Close() {
    _isOpening = false;
    // The tween's end comes later, when the tooltip may have been destroyed; the ref then gives
    // null, where a captured this would dangle.
    engine::Ref<MenuTooltip> self(this);
    engine::Tweens::Scale(transform(), 0.0f, kFecha).SetEase(engine::Ease::InBack).OnComplete([self] {
        if (auto* tooltip = self.get()) tooltip->Encerra();
    });
}

void MenuTooltip::Encerra() {
    if (!_isOpening) gameObject().SetActive(false);
}

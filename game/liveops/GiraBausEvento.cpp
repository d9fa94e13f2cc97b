/*
 * Keeps a chest icon moving in an endless coroutine: two full turns with a swell to 1.2 and back.
 */
#include "game/liveops/GiraBausEvento.h"

#include "engine/tween/Tweens.h"

void GiraBausEvento::Start() {
    StartCoroutine(Gira());
}

engine::Coroutine GiraBausEvento::Gira() {
    for (;;) {
        // The tweens are not awaited, so the period stays 7 s and delay just shifts the motion
        // within it.
        co_await engine::WaitForSeconds(7.0f);
        auto& t = transform();
        engine::Tweens::RotateLocal(t, {0.0f, -720.0f, 0.0f}, 1.0f, engine::RotateMode::LocalAxisAdd)
            .SetDelay(delay)
            .SetEase(engine::Ease::OutBack);
        engine::Tweens::Scale(t, 1.2f, 0.6f)
            .SetDelay(delay)
            .OnComplete([self = engine::Ref<GiraBausEvento>(this)] {
                // The icon may be gone when the swell ends, hence the check through the Ref.
                if (auto* s = self.get())
                    engine::Tweens::Scale(s->transform(), 1.0f, 0.6f).SetEase(engine::Ease::OutBack);
            });
    }
}

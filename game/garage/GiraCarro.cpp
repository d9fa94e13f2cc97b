/*
 * Turns a drag on this object's own collider into giro, a spin applied to the container's z axis
 * on each update. Once no finger is down, giro shrinks by kAtrito per frame and gira lets the
 * automatic turn join in.
 */
#include "game/garage/GiraCarro.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Screen.h"

void GiraCarro::Update() {
    if (engine::Input::touchCount() == 1) {
        const auto toque = engine::Input::GetTouch(0);
        if (toque.phase == engine::TouchPhase::Moved)
            if (auto* c = cam.get()) {
                ray = c->ScreenPointToRay({toque.position.x, toque.position.y, 0.0f});
                if (engine::Physics::Raycast(ray, hit) && hit.collider &&
                    &hit.collider->gameObject() == &gameObject()) {
                    gira = false;
                    // A dpi of zero or less becomes 1 to keep the division valid. At 160 dpi and
                    // speed 3, a 32 pixel move gives -(32 * 3) / 160 = -0.6.
                    const float dpi = engine::Screen::dpi() > 0.0f ? engine::Screen::dpi() : 1.0f;
                    giro = -(toque.deltaPosition.x * speed) / dpi;
                }
            }
    }
    if (engine::Input::touchCount() == 0) {
        gira = true;
        if (giro != 0.0f) giro *= kAtrito;
    }
    auto* t = container.get();
    if (!t) return;
    if (gira && giro < 0.5f)
        t->Rotate({0.0f, 0.0f, kGiroAutomatico * float(engine::Time::deltaTime())}, engine::Space::Self);
    t->Rotate({0.0f, 0.0f, giro}, engine::Space::Self);
}

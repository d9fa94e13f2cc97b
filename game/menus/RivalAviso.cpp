/*
 * Start adds a click handler to the button on the same object, and a click opens the shared notice
 * if there is one.
 */
#include "game/menus/RivalAviso.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/menus/Aviso.h"

void RivalAviso::Start() {
    if (auto* b = GetComponent<engine::ui::Button>())
        b->onClick.Add([self = engine::Ref<RivalAviso>(this)] {
            if (auto* s = self.get()) s->Avisar(s->gameObject());
        });
}

void RivalAviso::Avisar(engine::GameObject& /*tocado*/) {
    if (auto* a = Aviso::Instance.get()) a->Abrir();
}

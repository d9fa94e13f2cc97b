/*
 * Registers one instance and stores the size of the widget on its object as whole numbers. The
 * first instance to wake stays; a later one destroys its own object without registering.
 */
#include "game/ui/TamanhoDaTela.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Widget.h"

engine::Ref<TamanhoDaTela> TamanhoDaTela::Instance;

void TamanhoDaTela::Awake() {
    if (Instance && Instance.get() != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    Instance = this;
    Mede();
}

void TamanhoDaTela::Start() {
    // Measures again to pick up a size the widget received after Awake.
    Mede();
}

void TamanhoDaTela::OnDestroy() {
    // A destroyed duplicate must not clear the reference to the instance that stayed.
    if (Instance.get() == this) Instance.reset();
}

void TamanhoDaTela::Mede() {
    if (const auto* widget = GetComponent<engine::ui::Widget>()) {
        largura = static_cast<int32_t>(widget->width());
        altura = static_cast<int32_t>(widget->height());
    }
}

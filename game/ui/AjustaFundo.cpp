/*
 * Records the screen's size and gives the sprite the fixed layout width, whatever that size is.
 */
#include "game/ui/AjustaFundo.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Sprite.h"

void AjustaFundo::Awake() {
    largura = engine::Screen::width();
    altura = engine::Screen::height();
    if (auto* sprite = GetComponent<engine::ui::Sprite>()) sprite->setWidth(kLargura);
}

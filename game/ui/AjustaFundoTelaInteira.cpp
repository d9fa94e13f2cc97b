/*
 * Sizes the sprite beside it to the layout's width and the screen widget's height.
 */
#include "game/ui/AjustaFundoTelaInteira.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Sprite.h"
#include "game/ui/AjustaFundo.h"
#include "game/ui/TamanhoDaTela.h"

void AjustaFundoTelaInteira::Awake() {
    auto* sprite = GetComponent<engine::ui::Sprite>();
    if (sprite) sprite->setWidth(AjustaFundo::kLargura);
    auto* tela = TamanhoDaTela::Instance.get();
    // Without the screen widget the width is set but the height stays.
    if (!tela) return;
    largura = tela->largura;
    altura = tela->altura;
    if (sprite) sprite->setHeight(static_cast<float>(altura));
}

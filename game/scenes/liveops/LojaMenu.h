#pragma once

#include <cstdint>
#include <functional>

class ControlaPromptPromo;

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game::menu {
struct TelasDoMenu;
}

namespace game {

// The shop's editor values (README beside this file).
inline constexpr int32_t kFila1GemaGratis = 3;
inline constexpr int32_t kFila3GemaGratis = 5;
inline constexpr int32_t kFila7GemaGratis = 10;
inline constexpr int32_t kFila5OuroGratis = 1000;
inline constexpr int32_t kFila4Ouro = 3000;
inline constexpr int32_t kFila4Drones = 50;
// The set-4 item's price in gems.
inline constexpr int32_t kFila4Gemas = 20;
// The countdowns blink in their last ten minutes.
inline constexpr const char* kBlinkStartTime = "10m";

// What the shop's buttons add to the item of a set card: `botao` is the item's button (sprite, tap area and
// button with an empty click; its parent holds the check, glow and particles), `fila` its set (1, 3, 5 and 7
// free, 4 paid in gems). Called as each card is built, on the shop page and for every copy the offer popup
// shows, so both take taps alike. Register before the menu scene is built (with its templates).
using BotaoDeItemDaLoja = std::function<void(engine::GameObject& botao, int fila)>;
void RegistraBotaoDeItemDaLoja(BotaoDeItemDaLoja botao);

// The set cards' templates "Loja/Fila1" to "Loja/Fila7".
void RegisterLojaTemplates();

// The shop page on the pager's fifth screen: the queue's header and its countdown, the seven set cards in a
// scrolled column with the gold host "Ouro" below them, and the offline lock; the home's offer button and the
// shop tab's countdown; the offer popup "Menu/PromptPromo"; and the hooks of the settlement, the tab bar, the
// back key and the clock into them. The chests of sets 3 and 7 are "Menu/BauPromo3" and "Menu/BauPromo7".
ControlaPromptPromo& BuildLojaMenu(engine::Transform& menu, menu::TelasDoMenu& telas);

}  // namespace game

#pragma once

namespace engine {
class Transform;
}
class ControlaTelaCarros;
class Prompt;

// The garage, the menu's cars screen: the car on show and its upgrade or purchase panel, the arrows, the
// carousel and the grid of every car, the colour button and its palette.
namespace game::garage {

// Draw order: the screen over the menu's background, the grid popup over the screen, below the dialogs (50+).
inline constexpr int kProfundidadeGaragem = 10;
inline constexpr int kProfundidadeGrade = 30;
inline constexpr const char* kTileCarrossel = "Garagem/CarSelection";
inline constexpr const char* kTileGrade = "Garagem/CarSelectionGarage";
// The miniatures' layer in the tiles.
inline constexpr const char* kCamadaMiniaturas = "UI";

// The car models and the tile templates.
void RegistraModelos();
// Builds the screen under `tela` (its centre), with its dialogs in the frame's collection.
ControlaTelaCarros& ConstroiGaragem(engine::Transform& tela, Prompt& prompt);
// The car in use on the home screen, between the characters and power-ups buttons.
void ConstroiCarroDoInicio(engine::Transform& inicio);

}  // namespace game::garage

#pragma once

namespace game {

// The menu scene: wallets, fuel, reward trails, the dialog frame, the dialog stack and the back key.
void BuildMenuScene();

// A launch straight into the menu (no boot scene before it): the game variables, kept across scenes, and a
// usable save made sure of, as the boot scene would. Call it before loading "Menu".
void PrepareMenu();

// The dialog templates loaded by name from "GUI/Prompts/".
void RegisterPrompts();

// The dialog templates, and an empty "Gameplay" standing in until the run scene is built. "Menu" itself is
// registered by RegisterScenes with BuildMenuScene.
void RegisterMenuScenes();

}  // namespace game

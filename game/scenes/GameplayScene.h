#pragma once

#include <cstdint>

namespace game {

// Registers the "Gameplay" scene and the run's templates (cars, shots, explosions, traffic, pick-ups,
// drones).
void RegisterGameplayScenes();

// For a run started straight into "Gameplay" (--scene Gameplay --mode M --stage N): makes sure the kept
// game-variables and stage-state objects exist, sets the mode (0 Normal ... 5 Heavy, anything else Normal,
// logged) and, for a stage 1-30, the stage and its goal without touching the save (0 keeps the saved stage).
// When it has to make the game variables (a launch straight into the run), it first makes sure the save
// exists, as the boot scene would, and that the first car is owned, as the garage would give it, so that a
// new player's event run has a car. Call it before loading "Gameplay".
void PrepareRun(int32_t mode, int32_t stage);

}  // namespace game

/*
 * Switches its own object off at start unless the game runs on iOS.
 */
#include "game/liveops/ConectaGCConfig.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

void ConectaGCConfig::Start() {
    if (engine::Application::platform() != engine::RuntimePlatform::IPhonePlayer)
        gameObject().SetActive(false);
}

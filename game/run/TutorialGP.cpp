/*
 * Loads the tutorial value once in Awake, so later saves do not show in this copy.
 */
#include "game/run/TutorialGP.h"

#include "game/foundation/SaveGame.h"

engine::Ref<TutorialGP> TutorialGP::Instance;

void TutorialGP::Awake() {
    if (!Instance) Instance = this;
    tutorial = SaveGame::Instance().Load<int32_t>("tutorial", 0);
}

void TutorialGP::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

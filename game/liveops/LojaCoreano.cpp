/*
 * At start reads the saved language and, only for Korean, swaps the text sets, skipping empty
 * references.
 */
#include "game/liveops/LojaCoreano.h"

#include "engine/storage/Preferences.h"

void LojaCoreano::Start() {
    if (engine::Preferences::Instance().GetString("lingua") != "Korean") return;
    for (auto& c : coreano)
        if (auto* go = c.get()) go->SetActive(true);
    for (auto& t : texto)
        if (auto* go = t.get()) go->SetActive(false);
}

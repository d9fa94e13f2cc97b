/*
 * Opens the map dialog, logs the showing and settles the tutorial's step for it. Other screens
 * reach it through a hook in ServicosDoRetorno, which lives as long as this object.
 */
#include "game/menus/AbreMapa.h"

#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/foundation/ServicosDoMenu.h"
#include "game/menus/TutorialMenu.h"
#include "game/runscreens/ServicosDoRetorno.h"
#include "game/ui/AbrePromptUI.h"
#include "game/ui/PromptInstance.h"
#include "sdk/analytics/AnalyticsManager.h"

engine::Ref<AbreMapa> AbreMapa::Instance;

void AbreMapa::Awake() {
    if (Instance && Instance.get() != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    Instance = this;
    // Filled only when empty: a hook set by someone else stays theirs.
    if (!ServicosDoRetorno::abreMapa) {
        ServicosDoRetorno::abreMapa = [] {
            // Looks the instance up at call time, so a call made without one does nothing.
            if (auto* a = Instance.get()) a->Abre();
        };
        ligouGancho_ = true;
    }
}

void AbreMapa::OnDestroy() {
    // A second copy destroyed by Awake comes through here too and must leave the first one's
    // instance and hook alone.
    if (Instance.get() != this) return;
    Instance.reset();
    if (ligouGancho_) ServicosDoRetorno::abreMapa = nullptr;
}

void AbreMapa::Abre() {
    // A dialog still referenced from an earlier call is not opened again.
    if (!prompt) {
        PromptInstance* aberto = nullptr;
        if (auto* a = abrePromptUI.get(); a && a->TryOpen(aberto)) prompt = aberto;
    }
    // A failing log call must not keep the tutorial from moving on.
    try {
        Zendrel::Analytics::AnalyticsManager::Instance().LogEvent("boss_screen_show");
    } catch (const std::exception& e) {
        engine::Log::Info(std::string("ABREMAPA: boss_screen_show COM PROBLEMA ") + e.what());
    }
    const int passo = ServicosDoMenu::PassoTutorial();
    if (passo == 30 || passo == 31)
        if (auto* t = TutorialMenu::Instance.get()) {
            // Step 30 is raised to 31 first, so TiraTutorial starts from 31 in both cases.
            t->tutorial = 31;
            t->TiraTutorial();
        }
}

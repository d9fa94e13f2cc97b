// The bot in the menu: it follows the tutorial as a new player would, tapping what the hand points at or the
// tutorial's tap area.

#include <string>

#include <nlohmann/json.hpp>

#include "app/AutoPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Journal.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Root.h"
#include "engine/ui/TapArea.h"
#include "engine/ui/UiDriver.h"
#include "game/foundation/SaveGame.h"
#include "game/menus/MaoTutorial.h"
#include "game/menus/TutorialMenu.h"

namespace app {

namespace {

// The hand is shown and done growing.
bool Mostrada(const engine::Transform* mao) {
    return mao && mao->gameObject().activeInHierarchy() && mao->localScale().x > 0.95f;
}

// The tappable object under a point of the interface, by path.
std::string Sob(engine::Vector3 ponto) {
    const auto pixel = engine::ui::Root::VirtualToScreen({ponto.x, ponto.y});
    const auto hit = engine::ui::EventSystem::HitTest(pixel);
    if (!hit || !hit.interactable) return {};
    return engine::ui::UiDriver::PathOf(*hit.object);
}

}  // namespace

std::string AutoPlayer::TutorialTarget() {
    auto* t = TutorialMenu::Instance.get();
    if (!t) return {};
    // The main hand rests with its fingertip on the control.
    if (auto* mao = t->mao.get(); Mostrada(mao)) {
        const std::string path = Sob(mao->position() - TutorialMenu::kPontaDaMao);
        // The overlay itself is no control: the hand is still on its way.
        if (!path.empty() && path.find("/Overlay/") == std::string::npos) return path;
    }
    for (const auto* m : {t->maoJogar.get(), t->maoCorrida.get(), t->maoPersonagem.get()}) {
        if (!m || !Mostrada(&m->transform())) continue;
        const std::string path = Sob(m->transform().position());
        if (!path.empty()) return path;
    }
    if (auto* col = t->col.get(); col && col->enabled() && col->gameObject().activeInHierarchy())
        return engine::ui::UiDriver::PathOf(col->gameObject());
    return {};
}

void AutoPlayer::Tutorial(double now, const ScriptTargets& targets) {
    // Play was pressed: the run loads in a moment, and a second press would spend fuel again.
    if (runAsked_ || now - lastTutorialTap_ < kLookAtTutorial) return;
    const std::string path = TutorialTarget();
    if (path.empty()) {
        if (followTutorial_ && now - lastTutorialTap_ >= kTutorialStuck) {
            engine::Journal::Record("autoplay", nlohmann::ordered_json{{"event", "tutorial_stuck"}});
            followTutorial_ = false;
            Quit();
        }
        return;
    }
    const int passo = TutorialMenu::Instance ? int(TutorialMenu::Instance->tutorial) : -1;
    if (!targets.tap || !targets.tap(path)) return;
    lastTutorialTap_ = now;
    runAsked_ = path.size() >= 6 && path.compare(path.size() - 6, 6, "/Jogar") == 0;
    engine::Journal::Record(
        "autoplay", nlohmann::ordered_json{{"event", "tutorial_tap"}, {"path", path}, {"step", passo}});
}

}  // namespace app

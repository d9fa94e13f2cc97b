#pragma once

class ControlaAchievsGUI;
class ControlaAchievsMenu;
class Prompt;

namespace engine {
class Transform;
}

namespace game::menu {
struct TelasDoMenu;
}

namespace game {

// The achievements' editor data (targets, icons, the three pools, the rewards; README beside this file).
void ConfiguraAchievs(ControlaAchievsGUI& achievs);

// The kept slots "ControlaAchievsGUI" with their data, when no copy exists yet.
void CriaAchievs();

// The achievements panel on the missions screen, under the mission block: three slots with their collect
// and video buttons, and the missions tab's badge count.
ControlaAchievsMenu& BuildAchievsMenu(engine::Transform& menu, const menu::TelasDoMenu& telas,
                                      Prompt& prompt);

}  // namespace game

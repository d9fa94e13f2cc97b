#pragma once

#include <array>
#include <cstdint>

class ControlaMissoesGUI;

namespace engine {
class Transform;
}

namespace game::menu {
struct TelasDoMenu;
}

namespace game {

// The ten stages of every mission (README beside this file): items asked, base gold, gems, drone cells.
inline constexpr std::array<int32_t, 10> kQtdPorEtapa{5, 8, 10, 12, 15, 17, 19, 25, 30, 35};
inline constexpr std::array<int32_t, 10> kOuroPorEtapa{60, 70, 80, 90, 100, 120, 140, 160, 180, 250};
inline constexpr std::array<int32_t, 10> kGemasPorEtapa{1, 1, 2, 2, 3, 3, 4, 4, 5, 10};
inline constexpr std::array<int32_t, 10> kDronePorEtapa{0, 5, 0, 5, 0, 10, 0, 10, 0, 20};

// The mission block on top of the missions screen, with its collect button, and the mission dialog's
// two pages in the frame's content "Missao" that the tab bar opens.
ControlaMissoesGUI& BuildMissoesMenu(engine::Transform& menu, const menu::TelasDoMenu& telas);

}  // namespace game

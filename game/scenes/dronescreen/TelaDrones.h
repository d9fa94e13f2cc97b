#pragma once

class ControlaTelaDrones;

namespace engine {
class Transform;
}

namespace game::menu {

struct TelasDoMenu;

// The drones screen on tab 2: nine drone panels with their balloons and the chest button on the screen's
// host, the controller and the chest scene "Menu/TelaDrones" over the whole menu, the tab's badge count.
// Sets the chest button as the control the tutorial lifts at its drones step.
ControlaTelaDrones& ConstroiTelaDrones(engine::Transform& menu, TelasDoMenu& telas);

}  // namespace game::menu

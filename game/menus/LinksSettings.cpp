#include "game/menus/LinksSettings.h"

#include "engine/storage/Settings.h"

LinksSettings LinksSettings::Load() {
    // Each address is checked where it is opened (OpenURL), so a bad one in the file is refused there.
    return engine::Settings::Load<LinksSettings>(kName);
}

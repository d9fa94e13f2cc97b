/*
 * Derives a banner shape from width and height, and turns a panel's reference resolution to match
 * a wanted shape.
 */
#include "sdk/crosspromo/OrientationUtils.h"

#include <utility>

#include "engine/render/Screen.h"

namespace Zendrel::CrossPromo {

Orientation OrientationUtils::CurrentScreenOrientation() {
    return GetOrientation(engine::Screen::width(), engine::Screen::height());
}

Orientation OrientationUtils::GetOrientation(int width, int height) {
    return height < width ? Orientation::Landscape : Orientation::Portrait;
}

void OrientationUtils::SetReferenceResolution(engine::ui::doc::PanelSettings& panelSettings,
                                              Orientation orientation) {
    // A 1080x1920 reference asked for Landscape becomes 1920x1080; asked for Portrait it stays.
    // Swapping a square one changes nothing.
    if (GetOrientation(panelSettings.referenceWidth, panelSettings.referenceHeight) != orientation)
        std::swap(panelSettings.referenceWidth, panelSettings.referenceHeight);
}

}  // namespace Zendrel::CrossPromo

#pragma once

#include "engine/ui/doc/VisualTreeAsset.h"
#include "sdk/crosspromo/Orientation.h"

namespace Zendrel::CrossPromo {

class OrientationUtils {
  public:
    // Landscape when the screen is less tall than wide; a square screen is portrait.
    static Orientation CurrentScreenOrientation();
    static Orientation GetOrientation(int width, int height);
    // Swaps the reference resolution's sides when its shape differs from the given one.
    static void SetReferenceResolution(engine::ui::doc::PanelSettings& panelSettings,
                                       Orientation orientation);
};

}  // namespace Zendrel::CrossPromo

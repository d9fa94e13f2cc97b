/*
 * Keeps a canvas text registered with UiSystem from construction to destruction.
 */
#include "engine/ui/Text.h"

#include "engine/ui/UiSystem.h"

namespace engine::ui {

Text::Text() {
    UiSystem::Install();
    UiSystem::RegisterGraphic(this);
}

Text::~Text() {
    UiSystem::UnregisterGraphic(this);
}

}  // namespace engine::ui

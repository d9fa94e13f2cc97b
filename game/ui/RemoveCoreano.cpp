/*
 * Asks for the current language at each activation and, when it is Korean, deactivates the object
 * at once.
 */
#include "game/ui/RemoveCoreano.h"

#include "engine/core/GameObject.h"
#include "game/ui/Idiomas.h"

void RemoveCoreano::OnEnable() {
    if (Idiomas::AtualE(Idiomas::Coreano)) gameObject().SetActive(false);
}

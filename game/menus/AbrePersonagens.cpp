#include "game/menus/AbrePersonagens.h"

#include "game/foundation/ServicosDoMenu.h"
#include "game/menus/TutorialMenu.h"

void AbrePersonagens::Abre() {
    if (ServicosDoMenu::PassoTutorial() != 52) return;
    // Step 52 of the tutorial shrinks the characters hand and lets the dialog take over.
    if (auto* t = TutorialMenu::Instance.get()) t->MudaTutorial();
}

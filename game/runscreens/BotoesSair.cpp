/*
 * Links the quit dialog's buttons to the run's GUI, saving the results before either way out.
 */
#include "game/runscreens/BotoesSair.h"

#include "engine/core/Application.h"
#include "game/runscreens/ControlaGUIGP.h"

void BotoesSair::SairDoJogo() {
    if (auto* gui = ControlaGUIGP::Instance.get()) gui->SalvaDados();
    engine::Application::Quit();
}

void BotoesSair::Menu() {
    // Off before the save, so a second tap here does not repeat it.
    if (auto* col = colMenu.get()) col->setEnabled(false);
    auto* gui = ControlaGUIGP::Instance.get();
    if (!gui) return;
    gui->SalvaDados();
    gui->Permite();
}

void BotoesSair::Cancel() {
    if (auto* gui = ControlaGUIGP::Instance.get()) gui->TiraTelaSair();
}

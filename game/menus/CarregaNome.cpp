/*
 * Shows the saved "nome" at start, or kPadrao without one. Atualiza changes only the label, not
 * the save.
 */
#include "game/menus/CarregaNome.h"

#include "game/foundation/SaveGame.h"

engine::Ref<CarregaNome> CarregaNome::Instance;

void CarregaNome::Awake() {
    Instance = this;
}

void CarregaNome::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void CarregaNome::Start() {
    Atualiza(SaveGame::Instance().Load<std::string>("nome", kPadrao));
}

void CarregaNome::Atualiza(const std::string& qualNome) {
    if (auto* n = nome.get()) n->setPlainText(qualNome);
}

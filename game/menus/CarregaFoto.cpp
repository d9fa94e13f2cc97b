/*
 * Shows the saved character's sprite at start and again on each Atualiza, which reads the save
 * afresh.
 */
#include "game/menus/CarregaFoto.h"

#include "game/foundation/PlayerData.h"
#include "game/foundation/SaveGame.h"
#include "game/menus/ControlaEscolhaPersonagem.h"

engine::Ref<CarregaFoto> CarregaFoto::Instance;

void CarregaFoto::Awake() {
    Instance = this;
}

void CarregaFoto::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void CarregaFoto::Start() {
    Atualiza();
}

void CarregaFoto::Atualiza() {
    // With nothing saved this is UnknownPicture; NumeroValido handles every number before it
    // becomes a sprite name.
    const int numero = SaveGame::Instance().Load<int32_t>("personagem", PlayerData::UnknownPicture);
    if (auto* f = fotoPrincipal.get())
        f->setSpriteName(ControlaEscolhaPersonagem::Sprite(ControlaEscolhaPersonagem::NumeroValido(numero)));
}

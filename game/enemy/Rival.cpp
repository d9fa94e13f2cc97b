#include "game/enemy/Rival.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/bonus/BonusRival.h"
#include "game/car/MoveCarro.h"
#include "game/foundation/SaveGame.h"

void Rival::OnEnable() {
    if (!SaveGame::Instance().Load<bool>("fim", false)) return;
    // In the post-game the same car comes back for the next rival with its token.
    if (auto* b = bonusRivalObj.get())
        b->SetActive(true);
    else if (auto* br = bonusRival.get())
        br->gameObject().SetActive(true);
}

void Rival::Start() {
    carro = MoveCarro::Instance;
}

void Rival::OnBecameVisible() {
    if (mirou) return;
    mirou = true;
    if (auto* m = mira.get()) m->Play();
}

void Rival::Foto(int32_t qualFoto) {
    // A photo number past the list leaves the photo as it was.
    if (qualFoto < 0 || static_cast<size_t>(qualFoto) >= fotos.size()) return;
    qualFotoAtual = qualFoto;
    fotoAtual = fotos[static_cast<size_t>(qualFoto)];
    if (auto* f = foto.get()) f->setSprite(fotoAtual);
}

void Rival::Pinta(int32_t indice) {
    if (indice < 0 || static_cast<size_t>(indice) >= texturas.size()) return;
    pinturaAtual = texturas[static_cast<size_t>(indice)];
    if (auto* corpo = gameObject().GetComponent<engine::MeshRenderer>())
        corpo->material()->setMainTexture(pinturaAtual);
}

void Rival::LiberaFoto() {
    if (auto* b = bonusRival.get()) b->Libera();
}

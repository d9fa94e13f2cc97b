/*
 * Swaps the model under this object for the preview of a requested car and gives it either a new
 * car's look or the saved one. Start and MudaCarro both load through Carrega, which clears the old
 * model and keeps the new one in setagem; MudaCarroUpgrade dresses that same model again without
 * loading it.
 */
#include "game/garage/CarregaCarro.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/foundation/GameCatalog.h"
#include "game/foundation/SaveGame.h"
#include "game/foundation/ServicosDoMenu.h"
#include "game/foundation/VariaveisDeJogo.h"
#include "game/garage/ControlaTelaCarros.h"

namespace {

const CarListData& Catalogo(const ControlaTelaCarros* tela) {
    return tela ? tela->Catalogo() : GameCatalog::Cars();
}

// The children are collected before any is destroyed, since removing them while counting through
// the indices would skip some.
void DestroiFilhos(engine::Transform& t) {
    std::vector<engine::GameObject*> filhos;
    for (int i = 0; i < t.childCount(); ++i)
        filhos.push_back(&t.GetChild(i)->gameObject());
    // At once: the new model is looked up by the garage in the same frame.
    for (auto* f : filhos)
        engine::GameObject::DestroyImmediate(*f);
}

}  // namespace

CarroMiniatura* CarregaCarro::Carrega(int32_t qualCarro) {
    DestroiFilhos(transform());
    // Cleared before the lookup, so after an unknown id setagem is empty and MudaCarroUpgrade does
    // nothing.
    setagem.reset();
    auto car = Catalogo(telaCarros.get()).GetCarWithID(qualCarro);
    if (!car) return nullptr;
    auto* go = car->InstantiatePreviewCar(&transform());
    auto* m = go ? go->GetComponent<CarroMiniatura>() : nullptr;
    if (!m) return nullptr;
    go->transform().setLocalScale(engine::Vector3::one);
    go->transform().setLocalPosition(engine::Vector3::zero);
    go->transform().setLocalRotation(engine::Quaternion::identity);
    // Has to be set before the caller dresses the model, because Seta chooses its source of levels
    // and its animations by it.
    m->loja = loja;
    setagem = m;
    return m;
}

void CarregaCarro::Start() {
    auto* tela = telaCarros.get();
    int32_t id = 1;
    // Step 0 shows the catalogue's last car, or id 1 when there is none. Later steps show the
    // screen's current car if carroLiberado is set, else the validated car in use.
    if (ServicosDoMenu::PassoTutorial() == 0) {
        auto ultimo = Catalogo(tela).GetLastCar();
        id = ultimo ? ultimo->CarID : 1;
    } else if (tela && tela->carroLiberado) {
        id = tela->carroAtual;
    } else {
        id = ControlaTelaCarros::CarroEmUsoValido(Catalogo(tela));
    }
    auto* m = Carrega(id);
    if (!m) return;
    // A car for sale is shown as a new car, as a change to it shows it; the car in use's colour and levels
    // are not its own.
    if (!CarListData::PlayerHasCar(id))
        m->SetaZerado();
    else
        m->Seta(temAsas, true);
}

void CarregaCarro::MudaCarro(int32_t qualCarro, bool zerado) {
    auto* m = Carrega(qualCarro);
    if (!m) return;
    if (zerado) {
        m->SetaZerado();
        // The game-wide colour follows the new car, and SetaCor fades to that colour.
        if (auto* jogo = VariaveisDeJogo::Instance.get()) jogo->cor = m->corPreferencial();
    } else {
        m->Seta(temAsas, true);
    }
}

void CarregaCarro::MudaCarroUpgrade() {
    if (auto* m = setagem.get()) m->Seta(temAsas, true);
}

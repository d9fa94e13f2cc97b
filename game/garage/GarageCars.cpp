/*
 * Builds a carousel tile and a grid tile for each catalog car and keeps both lists in line with
 * what the player owns. Clicks from either list end in SelectCar or BuyCar, which pass the work to
 * the ControlaTelaCarros screen. That screen decides whether a change may start, through
 * podeMudar, and supplies prices and locked texts. After a selection UpdateCarPreviews redraws the
 * tiles, while Update switches off carousel miniatures that are scrolled out of view.
 */
#include "game/garage/GarageCars.h"

#include "engine/core/Log.h"
#include "game/foundation/GameCatalog.h"
#include "game/foundation/ServicosDoMenu.h"
#include "game/garage/ControlaTelaCarros.h"

namespace {

void Mostra(const engine::Ref<engine::GameObject>& go, bool ativo) {
    if (auto* g = go.get()) g->SetActive(ativo);
}

}  // namespace

// Both selecting and buying from the tiles are refused at these two tutorial steps.
bool GarageCars::IsTutorialBlockingCarChange() {
    const int passo = ServicosDoMenu::PassoTutorial();
    return passo == 13 || passo == 91;
}

// Even indices keep the starting x and odd ones mirror it; integer division gives the row. With a
// start of (-150, 300) and a step of -400, tile 5 is in row 2, at (150, -500).
engine::Vector3 GarageCars::PosicaoNaGrade(engine::Vector3 inicial, float passo, int32_t i) {
    return {i % 2 == 0 ? inicial.x : -inicial.x, inicial.y + float(i / 2) * passo, 0.0f};
}

const CarListData& GarageCars::Catalogo() const {
    return _carListData ? *_carListData : GameCatalog::Cars();
}

void GarageCars::Start() {
    StartCoroutine(Monta());
}

void GarageCars::OnDestroy() {
    if (aoDestruir) aoDestruir();
    // The subscription made in Constroi is removed by its stored id, so the scroll helper does not
    // keep a handler for a destroyed object.
    if (auto* c = _scrollCenterOnChild.get()) c->onFinished.Remove(centerId_);
}

engine::Coroutine GarageCars::Monta() {
    co_await engine::WaitForFrame{};
    Constroi();
}

// Returns null when the car has no preview or the preview has no CarroMiniatura; Desenha and
// Update both skip a null one.
CarroMiniatura* GarageCars::Miniatura(const CarData& car, engine::Transform& tile, float tamanho,
                                      engine::Vector3 offset) {
    auto* go = car.InstantiatePreviewCar(&tile);
    if (!go) return nullptr;
    go->transform().setLocalScale(engine::Vector3(tamanho, tamanho, tamanho));
    go->transform().setLocalPosition(offset);
    go->transform().setLocalEulerAngles(_carRotation);
    return go->GetComponent<CarroMiniatura>();
}

void GarageCars::Constroi() {
    const auto& cars = Catalogo().Cars;
    auto self = engine::Ref<GarageCars>(this);
    int32_t i = 0;
    for (const auto& car : cars) {
        // Skipped before the counter moves, so an empty catalog entry leaves no gap in the row or
        // the grid.
        if (!car) continue;
        const int32_t id = car->CarID;
        if (_carSelectionPrefab && _carHolder) {
            auto& go = _carSelectionPrefab->Instantiate(_carHolder.get(), true);
            // Named by car, so that every tile has a path of its own.
            go.setName("Carro" + std::to_string(id));
            // Tiles run along x: at the default spacing of 300, the fourth one (i = 3) sits 900
            // from the start.
            go.transform().setLocalPosition(_initialLocalPosition +
                                            engine::Vector3(_distanceBetweenCars * float(i), 0.0f, 0.0f));
            if (auto* tile = go.GetComponent<CarSelection>()) {
                if (auto* b = tile->UIEventTrigger.get())
                    b->onClick.Add([self, id] {
                        if (auto* s = self.get()) s->SelectCar(id, false);
                    });
                tile->CarData_ = car;
                tile->CarPreview = Miniatura(*car, go.transform(), _carSize, _carPositionOffset);
                _carSelectionList.emplace_back(tile);
                // Added even when null, so that this list keeps the same indices as the tile list.
                _carList.push_back(tile->CarPreview);
            }
        }
        if (_carSelectionGaragePrefab && _garageCarHolder) {
            auto& go = _carSelectionGaragePrefab->Instantiate(_garageCarHolder.get(), true);
            go.setName("Carro" + std::to_string(id));
            go.transform().setLocalPosition(
                PosicaoNaGrade(_initialLocalPositionGarage, _distanceBetweenCarsGarage, i));
            if (auto* tile = go.GetComponent<CarSelectionGarage>()) {
                if (auto* b = tile->SelectCarUIEventTrigger.get())
                    b->onClick.Add([self, id] {
                        if (auto* s = self.get()) s->SelectCar(id, true);
                    });
                if (auto* b = tile->BuyCarUIEventTrigger.get())
                    b->onClick.Add([self, id] {
                        if (auto* s = self.get()) s->BuyCar(id);
                    });
                tile->CarData_ = car;
                if (auto* l = tile->_carNameLabel.get()) l->setText(car->CarName);
                tile->CarPreview = Miniatura(*car, go.transform(), _garageCarSize, _garageCarPositionOffset);
                _garageCarSelectionList.emplace_back(tile);
                _carListGarage.push_back(tile->CarPreview);
            }
        }
        ++i;
    }
    if (auto* s = _scrollView.get()) s->ResetPosition();
    // The carousel shows only on the cars tab; the player may be there already (the tab's change came
    // before the screen woke).
    if (auto* h = _carHolder.get())
        h->gameObject().SetActive(!ServicosDoMenu::abaAtual || ServicosDoMenu::abaAtual() == 1);
    if (auto* s = _scrollView.get()) {
        _scrollCenterOnChild = s->centerOnChild;
        if (auto* c = _scrollCenterOnChild.get())
            centerId_ = c->onFinished.Add([self] {
                if (auto* g = self.get()) g->OnCenterFinished();
            });
    }
    pronto_ = true;
    // The screen already shows this car, so ChangeCar returns at once; what remains is marking its
    // tile, centring it and drawing the previews.
    if (auto* tela = _carScreen.get()) SelectCar(tela->carroAtual, true);
}

// Moves the selection to a car in the carousel and on the screen. It stops before touching a tile
// if a change is still running, the tutorial blocks it or the id is unknown, so the marker stays
// on the old car.
void GarageCars::SelectCar(int32_t carID, bool centerOnCar) {
    auto* tela = _carScreen.get();
    if ((tela && !tela->podeMudar) || IsTutorialBlockingCarChange()) return;
    if (!Catalogo().GetCarWithID(carID)) {
        engine::Log::Error("GARAGECARS: SelectCar " + std::to_string(carID) + " COM PROBLEMA");
        return;
    }
    for (auto& t : _carSelectionList) {
        auto* tile = t.get();
        if (!tile) continue;
        Mostra(tile->_selectionActiveObject, false);
        Mostra(tile->_ownedObject, tile->CarData_ && tile->CarData_->PlayerHasCar());
    }
    CarSelection* escolhido = nullptr;
    for (auto& t : _carSelectionList)
        if (auto* tile = t.get(); tile && tile->CarID() == carID) {
            Mostra(tile->_selectionActiveObject, true);
            escolhido = tile;
            break;
        }
    // Called before the redraw: it updates the car in use at once when the car is owned, and the
    // grid then marks the right tile.
    if (tela) tela->ChangeCar(carID);
    if (centerOnCar && escolhido) {
        // Ends any centring still under way before the helper is turned on again with the new
        // target.
        OnCenterFinished();
        if (auto* c = _scrollCenterOnChild.get()) {
            c->setEnabled(true);
            c->CenterOn(&escolhido->transform());
        }
    }
    UpdateCarPreviews();
}

// Runs when centring ends and also before a new one starts. It turns the helper off, drops its
// target and brings the scroll view back within bounds.
void GarageCars::OnCenterFinished() {
    if (auto* c = _scrollCenterOnChild.get()) {
        c->setEnabled(false);
        c->CenterOn(nullptr);
    }
    RestrictScrollView();
}

void GarageCars::RestrictScrollView() {
    if (auto* s = _scrollView.get()) s->RestrictWithinBounds(true);
}

void GarageCars::Desenha(CarroMiniatura* m) {
    if (!m) return;
    m->SetLayer(_layerMask);
    // Owned cars are drawn with Seta, the rest with SetaZerado; a miniature without car data
    // counts as not owned.
    if (m->DadosCarro && m->DadosCarro->PlayerHasCar())
        m->Seta(false, false);
    else
        m->SetaZerado();
    if (auto* s = m->Sombra.get()) s->setEnabled(false);
}

// Redraws every tile from the current save and screen. Tiles are reused, so each grid tile is
// first cleared of all its states and then given one.
void GarageCars::UpdateCarPreviews() {
    auto* tela = _carScreen.get();
    for (size_t i = 0; i < _carSelectionList.size(); ++i) {
        auto* tile = _carSelectionList[i].get();
        if (!tile) continue;
        Desenha(tile->CarPreview.get());
        Mostra(tile->_carPrice, false);
        if (tela) tile->SetPrice(tela->GetCarPrice(tile->CarID()));
    }
    for (size_t i = 0; i < _garageCarSelectionList.size(); ++i) {
        auto* tile = _garageCarSelectionList[i].get();
        if (!tile) continue;
        Desenha(tile->CarPreview.get());
        tile->SetSelected(false);
        Mostra(tile->_selectButton, false);
        Mostra(tile->_carPrice, false);
        if (auto* l = tile->_lockedText.get()) l->gameObject().SetActive(false);
        const int32_t id = tile->CarID();
        const bool tem = CarListData::PlayerHasCar(id);
        Mostra(tile->_ownedObject, tem);
        // An owned car gets either the selected mark, if it is the one in use, or the select
        // button. A car not owned shows its price when on sale, otherwise the locked text; without
        // a screen it counts as locked.
        if (tem) {
            if (tela && tela->MeuCarro() == id)
                tile->SetSelected(true);
            else
                Mostra(tile->_selectButton, true);
        } else if (!tela || !tela->IsCarForSale(id)) {
            if (auto* l = tile->_lockedText.get()) {
                if (tela) l->setText(tela->GetFraseTravado(id));
                l->gameObject().SetActive(true);
            }
        } else {
            tile->SetPrice(tela->GetCarPrice(id));
        }
    }
}

// Checks on each frame of the cars tab which carousel miniatures are in view, since scrolling
// moves the tiles at any time.
void GarageCars::Update() {
    if (ServicosDoMenu::abaAtual && ServicosDoMenu::abaAtual() != 1) return;
    auto* s = _scrollView.get();
    auto* painel = s ? engine::ui::Panel::Find(s->transform()) : nullptr;
    if (!painel) return;
    const auto regiao = painel->worldClipRect();
    for (auto& t : _carSelectionList) {
        auto* tile = t.get();
        auto* bg = tile ? tile->_bgSprite.get() : nullptr;
        auto* m = tile ? tile->CarPreview.get() : nullptr;
        if (!bg || !m) continue;
        const auto& c = bg->worldCorners();
        const float esq = c[0].x, dir = c[2].x;
        auto dentro = [&](float x) { return x > regiao.xMin() && x < regiao.xMax(); };
        // One side edge inside the clip is enough. With a clip from -400 to 400, a tile from 300
        // to 500 stays on and one from 500 to 700 goes off.
        const bool ativo = dentro(esq) || dentro(dir);
        // Switched only when the state differs, to spare a SetActive call per tile and frame.
        if (m->gameObject().activeSelf() != ativo) m->gameObject().SetActive(ativo);
    }
}

// Asks the screen to buy; the tile need not be the selected car, since HandleBuyCarEvent selects a
// newly bought one.
void GarageCars::BuyCar(int32_t carID) {
    if (IsTutorialBlockingCarChange()) return;
    if (auto* tela = _carScreen.get()) tela->BuyCar(carID);
}

void GarageCars::OpenGaragePopup() {
    Mostra(_garagePopup, true);
    // Ownership, prices and the car in use may have changed while the popup was closed.
    UpdateCarPreviews();
}

void GarageCars::CloseGaragePopup() {
    Mostra(_garagePopup, false);
}

// Only shows or hides the popup; unlike OpenGaragePopup, it does not refresh the tiles.
void GarageCars::SetGaragePopupActive(bool active) {
    Mostra(_garagePopup, active);
}

// Tab 1 is the cars tab: the carousel is shown, redrawn and brought within bounds there, and
// hidden on other tabs. The popup closes on any tab change, including one to tab 1.
void GarageCars::OnChangeMenu(int32_t menu) {
    if (menu == 1) {
        if (auto* h = _carHolder.get()) h->gameObject().SetActive(true);
        UpdateCarPreviews();
        RestrictScrollView();
    } else if (auto* h = _carHolder.get()) {
        h->gameObject().SetActive(false);
    }
    CloseGaragePopup();
}

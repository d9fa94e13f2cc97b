#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/ui/CenterOnChild.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "game/foundation/CarListData.h"
#include "game/garage/CarSelection.h"
#include "game/garage/CarSelectionGarage.h"
#include "game/garage/CarroMiniatura.h"

class ControlaTelaCarros;

// The garage's two ways to pick a car: a carousel of tiles under the car and a popup grid of every car. Both
// are built from the catalog one frame after the menu starts; every tile holds a miniature of its car.
class GarageCars : public engine::Behaviour {
  public:
    const engine::Template* _carSelectionPrefab = nullptr;
    engine::Ref<engine::Transform> _carHolder;
    engine::Vector3 _initialLocalPosition;
    float _distanceBetweenCars = 300.0f;
    float _carSize = 60.0f;
    engine::Vector3 _carPositionOffset;
    engine::Vector3 _carRotation;
    const engine::Template* _carSelectionGaragePrefab = nullptr;
    engine::Ref<engine::Transform> _garageCarHolder;
    engine::Vector3 _initialLocalPositionGarage;
    float _distanceBetweenCarsGarage = -400.0f;
    float _garageCarSize = 60.0f;
    engine::Vector3 _garageCarPositionOffset;
    engine::Ref<engine::GameObject> _garagePopup;
    engine::Ref<engine::ui::ScrollView> _scrollView;
    std::string _layerMask = "UI";
    engine::Ref<ControlaTelaCarros> _carScreen;
    const CarListData* _carListData = nullptr;  // the game's catalog when unset

    // Run when it goes: the builder's unsubscription from the menu bar's tab changes.
    std::function<void()> aoDestruir;

    engine::Ref<engine::ui::CenterOnChild> _scrollCenterOnChild;
    std::vector<engine::Ref<CarSelection>> _carSelectionList;
    std::vector<engine::Ref<CarroMiniatura>> _carList;
    std::vector<engine::Ref<CarSelectionGarage>> _garageCarSelectionList;
    std::vector<engine::Ref<CarroMiniatura>> _carListGarage;

    static bool IsTutorialBlockingCarChange();
    // Grid tile i's local position: two columns at +-x, a row per pair.
    static engine::Vector3 PosicaoNaGrade(engine::Vector3 inicial, float passo, int32_t i);

    void Start() override;
    void OnDestroy() override;
    void Update() override;

    void SelectCar(int32_t carID, bool centerOnCar);
    void BuyCar(int32_t carID);
    void UpdateCarPreviews();
    void OpenGaragePopup();
    void CloseGaragePopup();
    void SetGaragePopupActive(bool active);
    void OnChangeMenu(int32_t menu);
    // Built: the tiles exist.
    bool Pronto() const { return pronto_; }

  private:
    engine::Coroutine Monta();
    void Constroi();
    void OnCenterFinished();
    void RestrictScrollView();
    const CarListData& Catalogo() const;
    CarroMiniatura* Miniatura(const CarData& car, engine::Transform& tile, float tamanho,
                              engine::Vector3 offset);
    void Desenha(CarroMiniatura* m);

    bool pronto_ = false;
    engine::ui::DelegateList::Id centerId_ = 0;
};

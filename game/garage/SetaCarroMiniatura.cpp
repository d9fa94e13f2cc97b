/*
 * Keeps one preview car under this transform, rebuilding it from scratch at start and on each car
 * change. The colour event only repaints the miniature held in setagem. Both subscriptions last
 * from Awake to OnDestroy through the stored tokens.
 */
#include "game/garage/SetaCarroMiniatura.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "game/foundation/GameCatalog.h"
#include "game/foundation/ServicosDoMenu.h"
#include "game/garage/ControlaTelaCarros.h"
#include "game/garage/Cores.h"

void SetaCarroMiniatura::Awake() {
    auto self = engine::Ref<SetaCarroMiniatura>(this);
    // The handler holds a Ref and checks it, so a call that arrives after this component is gone
    // does nothing.
    mudou_ = ControlaTelaCarros::OnCarChangedEvent += [self] {
        if (auto* s = self.get()) s->SetaCarroMini();
    };
    cor_ = Cores::OnCarColorChangedEvent += [self] {
        if (auto* s = self.get())
            if (auto* m = s->setagem.get()) m->SetaCor();
    };
}

void SetaCarroMiniatura::OnDestroy() {
    ControlaTelaCarros::OnCarChangedEvent -= mudou_;
    Cores::OnCarColorChangedEvent -= cor_;
}

void SetaCarroMiniatura::Start() {
    SetaCarroMini();
}

void SetaCarroMiniatura::SetaCarroMini() {
    std::vector<engine::GameObject*> filhos;
    // The children are listed first because destroying them immediately would shift the indices of
    // a live loop.
    for (int i = 0; i < transform().childCount(); ++i)
        filhos.push_back(&transform().GetChild(i)->gameObject());
    for (auto* f : filhos)
        engine::GameObject::DestroyImmediate(*f);
    setagem.reset();

    const CarListData& cars = CarListData_ ? *CarListData_ : GameCatalog::Cars();
    // At tutorial step 0 the catalog's last car is shown instead of the one in use.
    std::shared_ptr<const CarData> car = ServicosDoMenu::PassoTutorial() == 0
                                             ? cars.GetLastCar()
                                             : cars.GetCarWithID(ControlaTelaCarros::CarroEmUsoValido(cars));
    // From here on, a failed step leaves setagem empty, and the colour handler then has nothing to
    // repaint.
    if (!car) return;
    auto* go = car->InstantiatePreviewCar(&transform());
    auto* m = go ? go->GetComponent<CarroMiniatura>() : nullptr;
    if (!m) return;
    go->transform().setLocalEulerAngles({0.0f, 180.0f, 0.0f});
    go->transform().setLocalScale(engine::Vector3(carScale, carScale, carScale));
    go->transform().setLocalPosition(engine::Vector3::zero);
    setagem = m;
    m->Seta(temAsas, true);
    m->SetLayer(_useCustomLayer ? _customLayerName : std::string("UI"));
}

#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/TweenScale.h"
#include "game/bosses/PadraoChefe.h"

// The seventh boss: glide moves, two guns firing slow bullets every second, and a beam that burns for 2 s in
// every 5 s, announced by a charging glow half a second ahead.
class Chefe7 : public PadraoChefe {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    engine::Ref<engine::GameObject> laser;       // scene: the beam (its own component hurts)
    engine::Ref<engine::GameObject> carregando;  // scene: the charging glow
    engine::Ref<engine::Transform> armaEsq, armaDir;
    engine::Ref<engine::ui::TweenScale> disparoDir, disparoEsq;

    Chefe7();

    void Tiro();
    void Carrega();
    void Laser();
    void DesativaLaser();

  protected:
    void Chegou() override;
    void Reinicia() override;
};

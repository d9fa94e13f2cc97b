/*
 * Declares one trail slot: flight times, the pieces, texts and tweens of each side, and the owner
 * whose icons the pieces fly to. The gold and gem sides share only that owner, so both can run at
 * the same time.
 */
#pragma once

#include <array>
#include <cstddef>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Label.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenPosition.h"

class Rastros;

// One trail slot: a gold side (five coins) and a gem side (two gems), each busy while its group is active.
class RastrosObjeto : public engine::Behaviour {
  public:
    // Flight times by index in rastrosOuro. The entry at kMoedaFinal must stay the largest, or the
    // group would be hidden while other coins are still flying.
    static constexpr std::array<float, 5> kDuracoesOuro{2.0f, 2.7f, 1.8f, 2.3f, 2.5f};
    // The coin whose arrival ends the gold trail.
    static constexpr size_t kMoedaFinal = 1;
    static constexpr float kDuracaoGema1 = 2.1f;
    // Must stay longer than kDuracaoGema1, since this gem's arrival ends the trail for both.
    static constexpr float kDuracaoGema2 = 2.3f;

    engine::Ref<Rastros> rastro;
    engine::Ref<engine::GameObject> rastroOuro;
    engine::Ref<engine::GameObject> rastroGema;
    std::array<engine::Ref<engine::Transform>, 5> rastrosOuro;  // rastroOuro1 .. rastroOuro5
    engine::Ref<engine::ui::Label> textoOuro;
    engine::Ref<engine::ui::TweenAlpha> alphaOuro;
    engine::Ref<engine::ui::TweenPosition> posOuro;
    engine::Ref<engine::Transform> rastroGema1;
    engine::Ref<engine::Transform> rastroGema2;
    engine::Ref<engine::ui::Label> textoGemas;
    engine::Ref<engine::ui::TweenAlpha> alphaGemas;
    engine::Ref<engine::ui::TweenPosition> posGemas;

    // True from the start of a trail until its closing piece lands.
    bool ouroOcupado() const;
    bool gemaOcupada() const;

    void RastroOuro(engine::Transform& origem, int valor);
    void RastroGema(engine::Transform& origem, int valor);
    void DesativaRastro(engine::GameObject& qualRastro);
    void DesativaOuro();
    void DesativaRastroGema(engine::GameObject& qualRastro);
    void DesativaGema();
    void Ajusta();
    void AjustaGemas();

  private:
    void BalancaIcone(engine::Transform& icone, bool gemas);
};

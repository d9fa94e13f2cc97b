#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/text/DateTime.h"
#include "engine/ui/Sprite.h"

namespace Zendrel::Core {
struct DateTimeRange;
}

// The seasons of the menu: Halloween and Christmas tint the menu and drop particles, Thanksgiving shows the
// chest button until its chest is collected. A season is on when the trusted clock lies in its remote window.
class DatasEspeciais : public engine::Behaviour {
  public:
    engine::Color corHalloween{0.42f, 0.16f, 0.55f, 1.0f};
    engine::Color corHalloweenMancha{1.0f, 0.52f, 0.10f, 1.0f};
    engine::Color corNatal{0.10f, 0.36f, 0.22f, 1.0f};
    engine::Color corNatalMancha{0.92f, 0.20f, 0.20f, 1.0f};
    engine::Ref<engine::GameObject> particulaHalloweenGO, particulaNatalGO;
    engine::Ref<engine::ui::Sprite> mancha, mancha2;
    std::vector<engine::Ref<engine::ui::Sprite>> fundos;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::GameObject> botaoThanks;

    // "corridasThanks": runs counted in the season (0-20), 100 past 20, 101 once the chest is collected.
    static constexpr const char* kCorridas = "corridasThanks";
    static constexpr int32_t kMeta = 20;
    static constexpr int32_t kPassou = 100;
    static constexpr int32_t kColetado = 101;

    static bool IsHalloween();
    static bool IsChristmas();
    static bool IsThanksGiving();
    // The season's window from remote configuration (an empty window, in no season, when it has none).
    static Zendrel::Core::DateTimeRange Janela(std::string_view chave);
    static bool NaJanela(std::string_view chave, engine::DateTime quando);

    void Start() override;

  private:
    void Tinge(const engine::Color& cor, const engine::Color& corMancha, engine::GameObject* particula);
};

#pragma once

#include <cstdint>

class BuscaAdPrompt;

namespace engine {
class Transform;
}

namespace game {

// The chests' editor values (README beside this file).
inline constexpr int32_t kBaseBauFree = 100;
inline constexpr int32_t kBaseOuroBauGemas = 300;
inline constexpr int32_t kGemasBauGemas = 5;
inline constexpr int32_t kGasolinaBauGemas = 3;

// The home screen's timed chests: the free chest's and the gem chest's blocks on the home screen `inicio`,
// their opening scenes over the whole `menu`, and the chests of the shop's sets 3 and 7 ("BauPromo3",
// "BauPromo7", switched on by their free items). The free
// chest's videos go through the ad-search panel `busca` of the dialog frame when none is ready.
void BuildBausMenu(engine::Transform& menu, engine::Transform& inicio, BuscaAdPrompt& busca);

}  // namespace game

#pragma once

namespace engine {
class Transform;
}
class BackAndroid;
class BuscaAdPrompt;
class ControlaTelaAdsBau;
class Jogar;
class ControlaXP;
class Prompt;
class RetornoGameplay;
class DatasEspeciais;
namespace engine {
class Camera;
}
namespace Zendrel::CrossPromo {
class CrossPromoController;
}

// The menu's screens of the run's return, a builder each, so that they can move onto the home tab with the
// main menu bar.
namespace game::menu {

// The Play button "Jogar" under the given parent (the home screen; with its lock, arrows, mask and the fuel
// icon "GasolinaJogar").
Jogar& ConstroiJogar(engine::Transform& menu, engine::Transform& semGasolina);
// The level badge and XP bar "XP" under the given parent (the home screen), with its input lock.
ControlaXP& ConstroiXP(engine::Transform& menu);
// The stage-clear content "FaseLimpa" in the dialog frame's collection.
engine::Transform& ConstroiFaseLimpa(Prompt& prompt);
// The settlement "Menu/RetornoGameplay": its lens and the end-of-battle offer (pictures, watch button,
// countdown).
RetornoGameplay& ConstroiRetorno(engine::Transform& menu, engine::Transform& botaoJogar,
                                 engine::Transform& faseLimpa);
// The seasons "Menu/DatasEspeciais": the tint, the flakes, the Thanksgiving chest button "Menu/BotaoThanks"
// and its screen "Menu/TelaThanks".
DatasEspeciais& ConstroiDatasEspeciais(engine::Transform& menu, engine::Camera* camera);
// The cross-promotion panel "CrossPromo" (a root of its own) and the menu's button "Menu/CrossPromo" that
// opens it, with its badge and input lock.
Zendrel::CrossPromo::CrossPromoController& ConstroiCrossPromo(engine::Transform& menu);
// The ad-search panel "BuscaAd" in the dialog frame's collection, which the settlement's video opens.
BuscaAdPrompt& ConstroiBuscaAd(Prompt& prompt);
// The five post-run video offers "Menu/RewardedOuro", "RewardedGemas", "RewardedDrone", "RewardedBoost",
// "RewardedBau", given to the settlement and to the back key, and the settlement's hooks into them.
void ConstroiRewarded(engine::Transform& menu, RetornoGameplay& retorno, BackAndroid& back);
// The free chest's video ladder "Menu/TelaAdsBau".
ControlaTelaAdsBau& ConstroiAdsBau(engine::Transform& menu);
// The level-up prompt "GUI/Prompts/Prompt-Passou-Nivel".
void RegistraPassouNivel();

}  // namespace game::menu

// The bot in the garage, between runs, as a player would with the screen's buttons: it buys its gang's car
// once that is for sale and its gems pay for it, else the cheapest gold upgrade of its car in use that its
// gold pays for, one purchase per look, on the cars tab. Gems go to cars (and revives), not to the special
// weapon: the next car is what lets the bot climb the stages.

#include <array>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/AutoPlayer.h"
#include "game/foundation/CarListData.h"
#include "game/foundation/ControlaGemas.h"
#include "game/foundation/ControlaOuro.h"
#include "game/foundation/ServicosDoMenu.h"
#include "game/garage/ControlaTelaCarros.h"
#include "game/garage/GarageCars.h"
#include "game/menus/ControlaMenu.h"

namespace app {

namespace {

constexpr const char* kCarsTab = "Menu/BarraMenu/Faixa/Botoes/Botao1";
constexpr const char* kBuyCar = "Menu/Paginas/Telas/Carros/Conteudo/Garagem/Compra/BotaoCompraCarro";

struct Upgrade {
    const char* path;
    const char* name;
    int32_t price;
};

// The cheapest gold upgrade of the car that the gold pays for, from its saved levels and the catalog.
std::optional<Upgrade> CheapestUpgrade(const CarData& car, int32_t gold) {
    const auto levels = ControlaTelaCarros::NiveisSalvos(car.CarID);
    constexpr int32_t kMax = ControlaTelaCarros::kNivelMaximo;
    const std::array<std::optional<Upgrade>, 3> tracks{{
        levels[0] < kMax ? std::optional<Upgrade>(
                               {"Menu/Paginas/Telas/Carros/Conteudo/Garagem/Upgrades/Arma/BotaoUpgradeArma",
                                "main_weapon", car.GetMainWeaponPrice(levels[0] - 1)})
                         : std::nullopt,
        levels[1] < kMax
            ? std::optional<Upgrade>(
                  {"Menu/Paginas/Telas/Carros/Conteudo/Garagem/Upgrades/Lateral/BotaoUpgradeLateral",
                   "side_weapon", car.GetSideWeaponPrice(levels[1])})
            : std::nullopt,
        levels[2] < kMax
            ? std::optional<Upgrade>(
                  {"Menu/Paginas/Telas/Carros/Conteudo/Garagem/Upgrades/Armadura/BotaoUpgradeArmadura",
                   "armor", car.GetArmorPrice(levels[2])})
            : std::nullopt,
    }};
    std::optional<Upgrade> best;
    for (const auto& t : tracks)
        if (t && t->price <= gold && (!best || t->price < best->price)) best = t;
    return best;
}

}  // namespace

bool AutoPlayer::Garage(double now, const ScriptTargets& targets) {
    auto* tela = ControlaTelaCarros::Instance.get();
    auto* ouro = ControlaOuro::Instance.get();
    auto* gemas = ControlaGemas::Instance.get();
    auto* bar = ControlaMenu::Instance.get();
    // The tutorial guides its own purchases.
    if (!tela || !ouro || !gemas || !bar || !tela->Iniciou() || ServicosDoMenu::PassoTutorial() < 50)
        return false;
    if (garageDone_) return false;
    auto note = [&](const char* event,
                    const nlohmann::ordered_json& fields = nlohmann::ordered_json::object()) {
        garageSince_ = now;
        Note(event, fields);
        return true;
    };
    const CarListData& catalog = tela->Catalogo();
    const int32_t gangCar = tela->Estagio() + 1;
    std::optional<int32_t> carPrice;
    if (!CarListData::PlayerHasCar(gangCar)) carPrice = tela->GetCarPrice(gangCar);
    const bool buyCar = carPrice && gemas->gemaAtual >= *carPrice;
    const int32_t inUse = ControlaTelaCarros::CarroEmUsoValido(catalog);
    const auto inUseData = catalog.GetCarWithID(inUse);
    const auto upgrade = buyCar || !inUseData ? std::nullopt : CheapestUpgrade(*inUseData, ouro->ouroAtual);
    if (!buyCar && !upgrade) return false;
    // A button that never comes (a change that does not end) does not keep it from playing.
    if (garageSince_ < 0.0) garageSince_ = now;
    if (now - garageSince_ > kGarageStuck) {
        garageDone_ = true;
        Note("garage_stuck");
        return false;
    }

    if (bar->qualBotaoAtual != kAbaCarros) {
        if (TapAfterLook(kCarsTab, now, targets)) note("garage");
        return true;
    }
    if (!tela->podeMudar) return true;  // a change is still running
    const int32_t wanted = buyCar ? gangCar : inUse;
    if (tela->carroAtual != wanted) {
        if (auto* cars = tela->garageCars.get())
            cars->SelectCar(wanted, true);
        else
            tela->ChangeCar(wanted);
        return note("show_car", {{"car", wanted}});
    }
    if (buyCar) {
        if (TapAfterLook(kBuyCar, now, targets)) note("buy_car", {{"car", gangCar}});
    } else if (TapAfterLook(upgrade->path, now, targets)) {
        note("upgrade", {{"car", inUse}, {"upgrade_type", upgrade->name}});
    }
    return true;
}

}  // namespace app

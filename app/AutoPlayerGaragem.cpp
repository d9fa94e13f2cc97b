// The bot in the garage, between runs: it buys the car of its gang once that is for sale and affordable, and
// otherwise the cheapest gold upgrade of its car that it can pay, one purchase per look, as a player would
// with the screen's buttons. Gems go to cars (and revives), not to the special weapon.

#include <array>
#include <limits>

#include <nlohmann/json.hpp>

#include "app/AutoPlayer.h"
#include "engine/core/Journal.h"
#include "game/foundation/CarListData.h"
#include "game/foundation/ControlaGemas.h"
#include "game/foundation/ControlaOuro.h"
#include "game/foundation/ServicosDoMenu.h"
#include "game/garage/ControlaTelaCarros.h"

namespace app {

bool AutoPlayer::Garage(double now) {
    auto* tela = ControlaTelaCarros::Instance.get();
    auto* ouro = ControlaOuro::Instance.get();
    auto* gemas = ControlaGemas::Instance.get();
    // The tutorial guides its own purchases.
    if (!tela || !ouro || !gemas || !tela->podeMudar || ServicosDoMenu::PassoTutorial() < 50) return false;
    if (now - lastGarageAction_ < kLookAtMenu) return true;  // still looking at what it bought
    auto note = [&](nlohmann::ordered_json fields) {
        lastGarageAction_ = now;
        engine::Journal::Record("autoplay", fields);
        return true;
    };
    using Tipo = ControlaTelaCarros::Tipo;

    const int32_t carroDoGrupo = tela->Estagio() + 1;
    if (!CarListData::PlayerHasCar(carroDoGrupo)) {
        const auto preco = tela->GetCarPrice(carroDoGrupo);
        if (preco && gemas->gemaAtual >= *preco) {
            tela->BuyCar(carroDoGrupo);
            return note({{"event", "buy_car"}, {"car", carroDoGrupo}});
        }
    }
    // Upgrades are for the car in use: back to it when the screen shows another.
    const int32_t emUso = ControlaTelaCarros::CarroEmUsoValido(tela->Catalogo());
    if (tela->carroAtual != emUso) {
        tela->ChangeCar(emUso);
        return note({{"event", "show_car"}, {"car", emUso}});
    }
    if (!tela->carroQueJaTem) return false;
    struct Trilha {
        Tipo tipo;
        int32_t nivel, preco;
        const char* nome;
    };
    const std::array<Trilha, 3> trilhas{{{Tipo::arma, tela->arma, tela->custoArma, "main_weapon"},
                                         {Tipo::lateral, tela->lateral, tela->custoLateral, "side_weapon"},
                                         {Tipo::armadura, tela->armadura, tela->custoArmadura, "armor"}}};
    const Trilha* melhor = nullptr;
    for (const auto& t : trilhas)
        if (t.nivel < ControlaTelaCarros::kNivelMaximo && t.preco <= ouro->ouroAtual &&
            (!melhor || t.preco < melhor->preco))
            melhor = &t;
    if (!melhor) return false;
    tela->CompraUpgrade(melhor->tipo);
    return note({{"event", "upgrade"}, {"car", emUso}, {"upgrade_type", melhor->nome}});
}

}  // namespace app

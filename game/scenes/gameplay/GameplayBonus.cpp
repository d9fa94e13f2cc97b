#include <array>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/TweenScale.h"
#include "game/bonus/Bonus.h"
#include "game/bonus/BonusColisao.h"
#include "game/bonus/Magneto.h"
#include "game/drones/Drone.h"
#include "game/drones/TiroDrone.h"
#include "game/drones/TiroDrone8.h"
#include "game/drones/TiroDroneEstatico.h"
#include "game/foundation/GameCatalog.h"
#include "game/run/ControlaObjetos.h"
#include "game/run/Destroi.h"
#include "game/run/GiraMaterial.h"
#include "game/run/Rebote.h"
#include "game/scenes/gameplay/GameplayCommon.h"
#include "game/scenes/gameplay/GameplayCores.h"
#include "game/scenes/gameplay/GameplayParts.h"

namespace game::gameplay {

namespace {

using Tipo = Bonus::Tipo;

// What each pick-up pool holds. The drop rules fix 0 coins, 4 drone, 6 special, 9 plane, 10 gems, 13
// hovercraft; pool 7 raises the Bullet flag and pool 8 the Ultra flag, so each holds the pick-up whose pass
// or end lowers that same flag (crossed, a flag would stick and those drops would stop for the run). Pool 5
// is the uncounted fallback of the rare kinds and the loot while flying: the 10-coin bag. Pool 11 is what the
// XP car drops (qualBonus 12) and pool 12 what the ambulance drops (qualBonus 13): XP and a heal. The
// random draws (0-4) give magnet, weapon and double score from pools 1-3.
struct Modelo {
    Tipo tipo;
    bool contaNaTela;  // the counted drops of the table; coins, gems and the bag never crowd the road
};
constexpr std::array<Modelo, 14> kBonus{{
    {Tipo::Ouro, false},
    {Tipo::Magneto, true},
    {Tipo::Tiro, true},
    {Tipo::Pontos, true},
    {Tipo::Drone, true},
    {Tipo::OuroExtra, false},
    {Tipo::Especial, true},
    {Tipo::Bullet, true},
    {Tipo::Ultra, true},
    {Tipo::Veiculo, true},
    {Tipo::Gema, false},
    {Tipo::XP, true},
    {Tipo::Vida, true},
    {Tipo::Hovercraft, true},
}};

// Mission items by mission number, as many as the menu has missions: 1 to 8 the seasonal ones, 9 to 17 the
// normal rotation. Each shows its mission's icon on its symbol, so the item on the road is the one the menu
// asked for.
constexpr int kMissoes = 17;

// A thrown pick-up: the pooled root carries the body physics, the collector trigger and the magnet's pull;
// the child "Corpo" is the spinning body that the coin and gem bursts hide.
void Visual(engine::GameObject& go, const std::string& malha, const engine::Vector3& tamanho, Cor cor) {
    Caixa(go, malha, tamanho, cor);
}

// Coins gold, gems cyan; the everyday power-ups green, the big ones (vehicles, special, drone, Ultra,
// Bullet) purple, mission items in the warning yellow.
Cor CorDoBonus(Tipo tipo) {
    switch (tipo) {
        case Tipo::Ouro:
        case Tipo::OuroExtra:
            return Cor::Moeda;
        case Tipo::Gema:
            return Cor::Gema;
        case Tipo::Ultra:
        case Tipo::Bullet:
        case Tipo::Veiculo:
        case Tipo::Especial:
        case Tipo::Drone:
        case Tipo::Hovercraft:
            return Cor::PowerUpRaro;
        case Tipo::Missao:
            return Cor::Aviso;
        default:
            return Cor::PowerUp;
    }
}

void Pickup(engine::GameObject& raiz, Tipo tipo, bool contaNaTela, int missao = 0) {
    raiz.setTag("Bonus");
    auto& rb = raiz.AddComponent<engine::Rigidbody>();
    // Mass 8 and drag 0.5 turn the 400-1000 forward and ±850 side pushes into 1-2.5 u/s ahead and at most
    // ~2 u/s sideways (a drift of a lane or two), while the road's gravity brings the pick-up back to the car
    // at up to ~20 u/s.
    rb.setMass(8.0f);
    rb.setDrag(0.5f);
    rb.setAngularDrag(1.0f);
    auto& col = raiz.AddComponent<engine::SphereCollider>();
    col.setRadius(0.8f);
    col.setIsTrigger(true);
    auto& coleta = raiz.AddComponent<BonusColisao>();
    coleta.col = &col;
    auto& ima = raiz.AddComponent<Magneto>();
    ima.rigid = &rb;
    auto& particulas = Filho(raiz, "ParticulaOuro").AddComponent<engine::ParticleSystem>();
    auto& sombra = Filho(raiz, "Sombra");
    auto& aura = Filho(raiz, "AuraOuro");
    auto& corpo = Filho(raiz, "Corpo");
    const bool moeda = tipo == Tipo::Ouro || tipo == Tipo::OuroExtra;
    if (moeda || tipo == Tipo::Gema) {
        // Coins and gems spin on their own inside the body, each at its own speed; the bag of ten is a big
        // coin.
        auto& giro = Filho(corpo, moeda ? "Moeda" : "Gema");
        Visual(giro, "Bonus-" + std::to_string(static_cast<int>(tipo)),
               moeda ? engine::Vector3{0.9f, 0.25f, 0.9f} : engine::Vector3{0.7f, 0.7f, 0.7f},
               CorDoBonus(tipo));
        giro.AddComponent<GiraMaterial>().moedaGrande = tipo == Tipo::OuroExtra;
    } else {
        Visual(corpo, "Bonus-" + std::to_string(static_cast<int>(tipo)), {0.9f, 0.9f, 0.9f},
               CorDoBonus(tipo));
    }
    auto& simbolo = Filho(corpo, "Simbolo");
    if (missao > 0) {
        simbolo.transform().setLocalPosition({0.0f, 0.46f, 0.0f});
        simbolo.AddComponent<engine::SpriteRenderer>().setSprite(
            GameCatalog::Resources().LoadMissionIcon(missao - 1));
    }
    auto& bonus = corpo.AddComponent<Bonus>();
    bonus.tipo = tipo;
    bonus.contaNaTela = contaNaTela;
    bonus.rigid = &rb;
    bonus.simbolo = &simbolo.transform();
    bonus.sombra = &sombra;
    bonus.auraOuro = &aura;
    bonus.particulaOuro = &particulas;
    coleta.bonus = &bonus;
}

engine::ui::TweenScale& Escala(engine::GameObject& go, engine::Vector3 de, engine::Vector3 para,
                               float duracao) {
    auto& t = go.AddComponent<engine::ui::TweenScale>();
    t.from = de;
    t.to = para;
    t.duration = duracao;
    t.ignoreTimeScale = false;
    t.setEnabled(false);  // idle until the drone plays it
    return t;
}

// Drone kinds: 1, 3 and 6 have a muzzle that kicks, 1 and 3 also recoil, 2 fires plainly; 5 and 9 carry a
// damage area ahead in their lane, 8 a pulse field around it; 4 (heal) and 7 (shield) act through the car.
void DroneModelo(engine::GameObject& raiz, int tipo) {
    raiz.setTag("Drone");
    Visual(raiz, "Drone-" + std::to_string(tipo), {0.8f, 0.4f, 0.8f}, Cor::Drone);
    auto& drone = raiz.AddComponent<Drone>();
    drone.qualDrone = tipo;
    drone.tween = &Escala(raiz, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, 0.4f);
    if (tipo == 1 || tipo == 3 || tipo == 6) {
        auto& arma = Filho(raiz, "Arma");
        drone.tweenDisparo = &Escala(arma, {1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.4f}, 0.1f);
        if (tipo != 6) drone.rebote = &arma.AddComponent<Rebote>();
    }
    if (tipo == 5 || tipo == 9) {
        auto& area = Filho(raiz, "Area");
        auto& col = Gatilho(
            area, tipo == 5 ? engine::Vector3{2.0f, 2.0f, 10.0f} : engine::Vector3{1.6f, 2.0f, 14.0f});
        // Kind 5 burns a short wide stretch slowly, kind 9 a long narrow one three times as often.
        col.setCenter({0.0f, 0.0f, tipo == 5 ? 5.0f : 7.0f});
        area.AddComponent<TiroDroneEstatico>().qualTiro = tipo;
    }
    if (tipo == 8) {
        auto& campo = Filho(raiz, "Campo");
        campo.AddComponent<engine::AudioSource>().setClip("drone8_pulso");
        campo.AddComponent<engine::ParticleSystem>();
        // A field about two lanes wide around the drone, reaching cars that pass beside the player.
        Gatilho(campo, {5.0f, 2.0f, 6.0f}).setEnabled(false);
        auto& pulso = campo.AddComponent<TiroDrone8>();
        pulso.rebote = &Filho(raiz, "Arma").AddComponent<Rebote>();
    }
}

// The shot of drones 1, 2, 3 and 6, flying straight down the road; base damage 10 as the player's own
// level-1 bullet. Kinds 1, 3 and 6 grow in and shrink away on a hit; kind 2 leaves a trail.
void TiroDroneModelo(engine::GameObject& raiz, int tipo) {
    raiz.setTag("TiroDrone");
    // Tall enough to reach the cars on the road from the drones' height beside the car.
    Gatilho(raiz, {0.3f, 2.4f, 0.6f});
    Visual(raiz, "TiroDrone-" + std::to_string(tipo), {0.3f, 0.3f, 0.5f}, Cor::Tiro);
    auto& tiro = raiz.AddComponent<TiroDrone>();
    tiro.qualTiro = tipo;
    if (tipo == 2) {
        tiro.trail = &raiz.AddComponent<engine::TrailRenderer>();
        SemCaixa(*tiro.trail);
    } else {
        tiro.tween = &Escala(raiz, {0.2f, 0.2f, 0.2f}, {1.0f, 1.0f, 1.0f}, 0.15f);
    }
}

// A hit effect that switches itself off once its particles are done.
void EfeitoModelo(engine::GameObject& raiz, float tempo) {
    raiz.AddComponent<engine::ParticleSystem>();
    raiz.AddComponent<Destroi>().tempo = tempo;
}

constexpr std::array<int, 4> kTiros{1, 2, 3, 6};
constexpr std::array<int, 6> kEfeitos{1, 3, 5, 6, 8, 9};

}  // namespace

void RegistraBonus() {
    for (int k = 0; k < 14; ++k) {
        auto m = kBonus[static_cast<size_t>(k)];
        engine::Resources::Register("Bonus/Bonus-" + std::to_string(k),
                                    [m](engine::GameObject& raiz) { Pickup(raiz, m.tipo, m.contaNaTela); });
    }
    for (int k = 1; k <= kMissoes; ++k)
        engine::Resources::Register("Bonus/Missao-" + std::to_string(k),
                                    [k](engine::GameObject& raiz) { Pickup(raiz, Tipo::Missao, false, k); });
    for (int k = 1; k <= 9; ++k)
        engine::Resources::Register("Drones/Drone-" + std::to_string(k),
                                    [k](engine::GameObject& raiz) { DroneModelo(raiz, k); });
    for (int k : kTiros)
        engine::Resources::Register("Drones/TiroDrone-" + std::to_string(k),
                                    [k](engine::GameObject& raiz) { TiroDroneModelo(raiz, k); });
    for (int k : kEfeitos)
        engine::Resources::Register(
            "Drones/ExplosaoDrone-" + std::to_string(k),
            [k](engine::GameObject& raiz) { EfeitoModelo(raiz, k == 5 || k == 9 ? 0.6f : 0.4f); });
}

void MontaBonus(Cena& cena) {
    auto& objetos = cena.objetos;
    for (int k = 0; k < 14; ++k)
        objetos.bonus[static_cast<size_t>(k)] = engine::Resources::Load("Bonus/Bonus-" + std::to_string(k));
    for (int k = 1; k <= kMissoes; ++k)
        objetos.missoes.push_back(engine::Resources::Load("Bonus/Missao-" + std::to_string(k)));
    for (int k = 1; k <= 9; ++k)
        objetos.drone.push_back(engine::Resources::Load("Drones/Drone-" + std::to_string(k)));
    auto tiro = [](int k) { return engine::Resources::Load("Drones/TiroDrone-" + std::to_string(k)); };
    objetos.tiroDrone1 = tiro(1);
    objetos.tiroDrone2 = tiro(2);
    objetos.tiroDrone3 = tiro(3);
    objetos.tiroDrone6 = tiro(6);
    auto efeito = [](int k) { return engine::Resources::Load("Drones/ExplosaoDrone-" + std::to_string(k)); };
    objetos.explosaoDrone1 = efeito(1);
    objetos.explosaoDrone3 = efeito(3);
    objetos.explosaoDrone5 = efeito(5);
    objetos.explosaoDrone6 = efeito(6);
    objetos.explosaoDrone8 = efeito(8);
    objetos.explosaoDrone9 = efeito(9);
}

}  // namespace game::gameplay

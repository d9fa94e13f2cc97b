#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "game/foundation/GameCatalog.h"
#include "tests/game/garage/GarageFixture.h"

namespace {

using Tela = ControlaTelaCarros;

// Stage index 5 is gang 1 (estagio 1); car k unlocks by main boss at gang k - 1 (data/README.md).
TEST_F(GarageTest, CarPricesFollowTheGangAndTheRemoteMultiplier) {
    Jogador(5, 100, 10);
    auto& tela = Garagem();
    struct Caso {
        int faseIndice;
        int carro;
        float multiplicador;
        std::optional<int32_t> preco;
    };
    const std::vector<Caso> casos{
        {5, 1, 3.0f, std::nullopt},  // owned
        {5, 2, 3.0f, 150},           // its gang is beaten: the buy price
        {5, 3, 3.0f, 750},           // the next gang's car: 3 x 250
        {5, 4, 3.0f, std::nullopt},  // two gangs ahead: locked
        {2, 2, 3.0f, 450},
        {5, 3, 2.5f, 625},
        {5, 3, 0.0f, 750},  // a multiplier that would make the car free falls back to 3
        {5, 3, -2.0f, 750},
        {5, 3, std::numeric_limits<float>::quiet_NaN(), 750},
        {5, 3, std::numeric_limits<float>::infinity(), 750},
        {29, 10, 3.0f, 2400},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(::testing::Message()
                     << "stage index " << c.faseIndice << ", car " << c.carro << ", x" << c.multiplicador);
        Multiplicador(c.multiplicador);
        tela.fase->faseAtual = c.faseIndice;
        tela.fase->estagio = c.faseIndice / 3;
        EXPECT_EQ(tela.GetCarPrice(c.carro), c.preco);
        EXPECT_EQ(tela.IsCarForSale(c.carro), c.preco.has_value());
        EXPECT_EQ(tela.IsCarLocked(c.carro), !c.preco && c.carro != 1);
    }
    EXPECT_EQ(Tela::PrecoDoProximoGrupo(2'000'000'000, 3.0f), std::numeric_limits<int32_t>::max());
}

TEST_F(GarageTest, SubBossCarsSellFromTheirStageIndexAndLockedCarsNameTheirGang) {
    Jogador(5, 100, 10);
    auto& tela = Garagem();
    EXPECT_EQ(tela.GetFraseTravado(4), "Beat the " + GameCatalog::Gangs().nomes[2] + " to unlock");

    CarListData lista = GameCatalog::Cars();
    auto sub = std::make_shared<CarData>(*lista.GetCarWithID(7));
    sub->UnlockType = CarData::CarUnlockType::SubBoss;
    sub->LevelToUnlock = 7;
    lista.Cars[6] = sub;
    tela.carListData = &lista;
    tela.fase->faseAtual = 6;
    EXPECT_FALSE(tela.IsCarForSale(7));
    EXPECT_EQ(tela.GetFraseTravado(7), "LOCKED");  // only a boss's car names the gang
    tela.fase->faseAtual = 7;
    EXPECT_EQ(tela.GetCarPrice(7), sub->GetBuyPrice());
    tela.carListData = nullptr;
}

// The old save lists move into per-car keys once; a new save owns car 1 fitted for the first runs.
TEST_F(GarageTest, MigrationOfTheCarLists) {
    struct Caso {
        const char* nome;
        std::vector<int32_t> carros, armas, laterais, armaduras, especiais;
        int carroAtual, armaAtual;
        // Expected levels (arma, lateral, armadura, especial) of a car, and the car in use.
        int carro;
        std::array<int32_t, 4> niveis;
        int emUso;
    };
    const std::vector<Caso> casos{
        {"new save", {}, {}, {}, {}, {}, 1, 1, 1, {3, 0, 2, 1}, 1},
        {"legacy lists", {1, 3}, {5, 2}, {4, 1}, {6, 0}, {2, 1}, 1, 1, 3, {2, 1, 0, 1}, 1},
        {"legacy lists, car 1", {1, 3}, {5, 2}, {4, 1}, {6, 0}, {2, 1}, 1, 1, 1, {5, 4, 6, 2}, 1},
        {"short lists give a new car's levels", {1, 2}, {4}, {3}, {}, {1, 0}, 1, 1, 2, {1, 0, 0, 0}, 1},
        {"current-car keys of an old save", {}, {}, {}, {}, {}, 4, 6, 4, {6, 0, 0, 0}, 4},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        SaveGame::ResetForTests();
        std::filesystem::remove(SavePath());
        auto& save = Save();
        if (!c.carros.empty()) {
            save.Save("historicoCarros", c.carros);
            save.Save("historicoArmas", c.armas);
            save.Save("historicoLaterais", c.laterais);
            save.Save("historicoArmaduras", c.armaduras);
            save.Save("historicoEspeciais", c.especiais);
        }
        save.Save<int32_t>("carroAtual", c.carroAtual);
        save.Save<int32_t>("armaAtual", c.armaAtual);
        Tela::Migra(GameCatalog::Cars());
        EXPECT_TRUE(save.KeyExists("histCarro" + std::to_string(c.carro)));
        EXPECT_EQ(Tela::NiveisSalvos(c.carro), c.niveis);
        EXPECT_EQ(save.Load<int32_t>("carroEmUso", 1), c.emUso);
        EXPECT_TRUE(save.KeyExists("histCarro1"));
        EXPECT_TRUE(save.Load<bool>("carrosUsaveis", false));
    }
    // Once done it is never redone: a level bought since stays.
    Save().Save<int32_t>("histArma1", 7);
    Tela::Migra(GameCatalog::Cars());
    EXPECT_EQ(Save().Load<int32_t>("histArma1", 0), 7);
}

// Values the catalog or the tracks cannot hold: car 1 and levels brought into range, each logged.
TEST_F(GarageTest, ASaveOutOfRangeOpensOnCarOneWithItsLevelsClamped) {
    Jogador(1, 100, 10);
    Save().Save<bool>("carrosUsaveis", true);
    Save().Save<int32_t>("histCarro1", 1);
    Save().Save<int32_t>("carroEmUso", 42);
    Save().Save<int32_t>("histArma1", 99);
    Save().Save<int32_t>("histLateral1", -3);
    Save().Save<int32_t>("histArmadura1", 4);
    Save().Save<int32_t>("histEspecial1", 7);
    auto& tela = Garagem();
    EXPECT_EQ(tela.carroAtual, 1);
    EXPECT_EQ(tela.MeuCarro(), 1);
    EXPECT_EQ((std::array{tela.arma, tela.lateral, tela.armadura, tela.especial}), (std::array{10, 0, 4, 3}));
    EXPECT_EQ(Texto("Upgrades/Arma/Nivel"), "Lvl 10");
    EXPECT_TRUE(Mostrado("Upgrades/Arma/Max"));
    EXPECT_FALSE(Mostrado("Upgrades/Arma/BotaoUpgradeArma"));
}

}  // namespace

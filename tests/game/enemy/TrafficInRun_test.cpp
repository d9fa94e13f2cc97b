#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/game/enemy/EnemyFixture.h"

namespace {

class TrafficInRunTest : public EnemyTest {};

// A stretch of a real stage run: traffic comes down the road, is shot, rams or passes the car and goes back
// to its pools, with no failure logged and no object made during play.
TEST_F(TrafficInRunTest, TrafficComesAndGoesThroughThePools) {
    auto captura = std::make_shared<engine::CaptureLogSink>();
    engine::ScopedLogSink escuta(captura);
    SaveDeJogador(7);
    Carrega(Tipo::Normal);
    size_t copias = Obj().TotalDeCopias();
    Toca();
    int maxNaTela = 0;
    for (int s = 0; s < 40; ++s) {
        Segundos(1.0);
        maxNaTela = std::max(maxNaTela, ControlaInimigos::Instance->qtdCarrosTela);
        if (!Vu().vivo) break;
    }
    EXPECT_GT(maxNaTela, 0);
    EXPECT_LE(maxNaTela, ControlaInimigos::Instance->qtdMaxCarros);
    // The lane-unique count follows the cars on the road: each counted once while it drives.
    int unicos = 0;
    for (auto* c : engine::GameObject::FindObjectsOfType<CarroInimigo>())
        if (c->unicoNaPista) ++unicos;
    EXPECT_EQ(Obj().qtdUnicosNaPista, unicos);
    EXPECT_EQ(Obj().TotalDeCopias(), copias);
    for (const auto& r : captura->Records())
        EXPECT_LT(static_cast<int>(r.level), static_cast<int>(engine::LogLevel::Error)) << r.message;
}

}  // namespace

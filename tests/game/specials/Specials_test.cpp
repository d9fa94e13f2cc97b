#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "game/road/ControlaInimigos.h"
#include "game/specials/Especial1.h"
#include "game/specials/Especial10.h"
#include "game/specials/Especial2.h"
#include "game/specials/Especial3.h"
#include "game/specials/Especial4.h"
#include "game/specials/Especial5.h"
#include "game/specials/Especial6.h"
#include "game/specials/Especial7.h"
#include "game/specials/Especial8.h"
#include "game/specials/Especial9.h"
#include "tests/game/specials/SpecialsFixture.h"

namespace {

struct Duracao {
    int tipo;
    int level;
    double segundos;
};

std::string NomeDuracao(const testing::TestParamInfo<Duracao>& p) {
    return "Tipo" + std::to_string(p.param.tipo) + "Level" + std::to_string(p.param.level);
}

// Kinds whose length does not depend on how far the road's front line is: shells (1 s, then L flights of
// 11/12 s plus a 0.5 s blast), beams and fields (2L + 4 s), the carrier (1 s, then 18 units at 7, 5 or 3 per
// second), the shock wave (1 s, then 2.5 s a wave) and the projectile (2.9 s a shot, off 1.5 s after the
// last).
class DurationTest : public SpecialsTest, public testing::WithParamInterface<Duracao> {};

TEST_P(DurationTest, EndsAfterItsLevelsVolleys) {
    const auto p = GetParam();
    Corrida(p.tipo, p.level);
    Dispara();
    EXPECT_NEAR(AteDesligar(30.0), p.segundos, 0.1);
    // Parked again with nothing left to fire.
    Segundos(3.0);
    EXPECT_FALSE(Especial().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Specials, DurationTest,
                         testing::Values(Duracao{1, 1, 1.0 + 1.417}, Duracao{1, 3, 1.0 + 3 * 1.417},
                                         Duracao{4, 1, 6.0}, Duracao{4, 3, 10.0},
                                         Duracao{6, 1, 1.0 + 18.0 / 7.0}, Duracao{6, 2, 1.0 + 18.0 / 5.0},
                                         Duracao{6, 3, 1.0 + 18.0 / 3.0}, Duracao{7, 1, 3.5},
                                         Duracao{7, 3, 8.5}, Duracao{8, 2, 8.0}, Duracao{9, 1, 2.9 + 1.5},
                                         Duracao{9, 2, 5.8 + 1.5}, Duracao{10, 1, 6.0}, Duracao{10, 3, 10.0}),
                         NomeDuracao);

// The shots of kinds 2, 3 and 5 fly to the road's front line; each kind fires L volleys and then ends.
class VolleysTest : public SpecialsTest, public testing::WithParamInterface<Duracao> {};

TEST_P(VolleysTest, FiresLevelVolleysThenEnds) {
    const auto p = GetParam();
    Corrida(p.tipo, p.level);
    auto* comum = Especial().GetComponent<EspecialComum>();
    ASSERT_NE(comum, nullptr);
    Dispara();
    int maximo = 0;
    double t = 0.0;
    while (Especial().activeSelf() && t < 60.0) {
        Frame();
        t += 1.0 / 60.0;
        maximo = std::max(maximo, comum->disparos);
    }
    EXPECT_FALSE(Especial().activeSelf());
    EXPECT_EQ(maximo, p.level);
    EXPECT_EQ(comum->disparos, 0);
}

INSTANTIATE_TEST_SUITE_P(Specials, VolleysTest,
                         testing::Values(Duracao{2, 1, 0}, Duracao{2, 3, 0}, Duracao{3, 2, 0},
                                         Duracao{3, 3, 0}, Duracao{5, 1, 0}, Duracao{5, 2, 0}),
                         NomeDuracao);

struct Dano {
    int tipo;
    int32_t poder;
    int32_t porPasso;
};

std::string NomeDano(const testing::TestParamInfo<Dano>& p) {
    return "Tipo" + std::to_string(p.param.tipo) + "Poder" + std::to_string(p.param.poder);
}

// Beams and fields: shot power above 100 sets the damage per physics step (power / 100 for kinds 4 and 10,
// power / 50 for kind 8); at 100 or below it stays 1.
class DamageTest : public SpecialsTest, public testing::WithParamInterface<Dano> {};

TEST_P(DamageTest, DealsItsDamageEveryPhysicsStep) {
    const auto p = GetParam();
    Corrida(p.tipo, 1);
    Poder(p.poder);
    // Just ahead of the gun: inside the beams and the field's front part.
    auto& alvo = Alvo({0.0f, 0.0f, -1.0f});
    Dispara();
    // One physics step a frame; the first steps let the car enter the beam.
    Segura({&alvo}, 5, 0.02);
    int32_t antes = alvo.vida;
    Segura({&alvo}, 10, 0.02);
    EXPECT_EQ(antes - alvo.vida, 10 * p.porPasso);
}

INSTANTIATE_TEST_SUITE_P(Specials, DamageTest,
                         testing::Values(Dano{4, 250, 2}, Dano{4, 80, 1}, Dano{8, 250, 5}, Dano{8, 100, 1},
                                         Dano{10, 250, 2}, Dano{10, 400, 4}),
                         NomeDano);

TEST(EspecialComum, DamageFromShotPower) {
    EXPECT_EQ(EspecialComum::DanoPorPoder(250, 100, 1), 2);
    EXPECT_EQ(EspecialComum::DanoPorPoder(250, 50, 1), 5);
    EXPECT_EQ(EspecialComum::DanoPorPoder(101, 100, 7), 1);
    // At 100 or below the damage keeps whatever it was.
    EXPECT_EQ(EspecialComum::DanoPorPoder(100, 100, 7), 7);
    EXPECT_EQ(EspecialComum::DanoPorPoder(80, 50, 3), 3);
    EXPECT_FLOAT_EQ(EspecialComum::DuracaoFeixe(1), 6.0f);
    EXPECT_FLOAT_EQ(EspecialComum::DuracaoFeixe(3), 10.0f);
}

TEST_F(SpecialsTest, LevelOutsideTheSaveRangePlaysAsTheNearest) {
    Corrida(4, 7);
    Dispara();
    EXPECT_NEAR(AteDesligar(30.0), 10.0, 0.1);
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning, "ESPECIALCOMUM: levelEspecial 7 COM PROBLEMA"));
}

TEST_F(SpecialsTest, NeverHurtsABossBody) {
    Corrida(4, 1);
    Poder(250);
    auto& chefe = Alvo({0.0f, 0.0f, 4.0f});
    chefe.chefe = true;
    auto& carro = Alvo({0.0f, 0.0f, 8.0f});
    Dispara();
    Segura({&chefe, &carro}, 20, 0.02);
    EXPECT_EQ(chefe.vida, 1000000);
    EXPECT_LT(carro.vida, 1000000);
}

TEST_F(SpecialsTest, BeamEndsEarlyWhenThePlayerDies) {
    Corrida(8, 3);
    Dispara();
    Segundos(1.0);
    Vu().vivo = false;
    Frames(3);
    EXPECT_FALSE(Especial().activeSelf());
    EXPECT_FALSE(Componente<Especial8>().IsInvoking("Reseta"));
}

TEST_F(SpecialsTest, ShellBlastKillsAnyCarNearIt) {
    Corrida(1, 1);
    // Far more life than any hit: only the blast's kill takes it.
    auto& alvo = Alvo({0.0f, 0.0f, 6.0f});
    auto& longe = Alvo({4.0f, 0.0f, 20.0f});
    Dispara();
    Segura({&alvo, &longe}, 132);
    EXPECT_FALSE(alvo.gameObject().activeSelf());
    EXPECT_TRUE(longe.gameObject().activeSelf());
}

TEST_F(SpecialsTest, TripleShotsKillEveryCarOnTheirWayButBosses) {
    Corrida(2, 1);
    auto& a = Alvo({0.0f, 0.0f, 10.0f}, 50);
    auto& b = Alvo({0.0f, 0.0f, 20.0f}, 50);
    auto& chefe = Alvo({0.0f, 0.0f, 30.0f});
    chefe.chefe = true;
    Dispara();
    Segura({&a, &b, &chefe}, 270);
    EXPECT_FALSE(a.gameObject().activeSelf());
    EXPECT_FALSE(b.gameObject().activeSelf());
    EXPECT_TRUE(chefe.gameObject().activeSelf());
    EXPECT_EQ(chefe.vida, 1000000);
}

TEST_F(SpecialsTest, LaneMissilesLeaveOneLaneFreeEachVolley) {
    Corrida(3, 2);
    auto& e = Componente<Especial3>();
    Dispara();
    for (int voleio = 0; voleio < 2; ++voleio) {
        // All four missiles are out 0.95 s after the volley starts.
        double t = 0.0;
        auto fora = [&] {
            int n = 0;
            for (auto& m : e.tiros)
                if (m->activeSelf()) ++n;
            return n;
        };
        while (fora() < 4 && t < 20.0) {
            Frame();
            t += 1.0 / 60.0;
        }
        ASSERT_EQ(fora(), 4) << "volley " << voleio;
        std::set<int> faixas;
        for (auto& m : e.tiros)
            faixas.insert(static_cast<int>(std::lround(m->transform().position().x)));
        EXPECT_EQ(faixas.size(), 4u);
        for (int x : faixas)
            EXPECT_TRUE(x == -4 || x == -2 || x == 0 || x == 2 || x == 4) << x;
        EXPECT_EQ(e.disparos, voleio + 1);
        while (fora() > 0 && t < 30.0) {
            Frame();
            t += 1.0 / 60.0;
        }
    }
    EXPECT_LT(AteDesligar(5.0), 1.0);
    EXPECT_FALSE(e.IsInvoking());
}

TEST_F(SpecialsTest, CarrierDropsTwoBombsALevel) {
    Corrida(6, 2);
    auto& e = Componente<Especial6>();
    Dispara();
    float zPrimeira = 0.0f;
    std::vector<float> xs;
    while (Especial().activeSelf() && xs.size() < 10) {
        int antes = e.bombasLancadas();
        Frame();
        if (e.bombasLancadas() > antes) {
            if (xs.empty()) zPrimeira = e.transform().position().z;
            for (auto& b : e.explosao)
                if (b->activeSelf() && b->transform().parent() == Obj().missilContainer.get())
                    xs.push_back(b->transform().position().x);
        }
        if (xs.size() > 20) break;
    }
    EXPECT_EQ(e.bombasLancadas(), 4);
    EXPECT_GT(zPrimeira, -3.0f);
    EXPECT_LT(zPrimeira, -3.0f + 5.0f / 60.0f + 1e-3f);
    for (float x : xs) {
        EXPECT_GE(x, -4.0f);
        EXPECT_LE(x, 4.0f);
    }
}

TEST(Especial6, ThresholdsAndSpeedsByLevel) {
    EXPECT_FLOAT_EQ(Especial6::Velocidade(1), 7.0f);
    EXPECT_FLOAT_EQ(Especial6::Velocidade(3), 3.0f);
    EXPECT_FLOAT_EQ(Especial6::Limite(1, 0), 1.0f);
    EXPECT_FLOAT_EQ(Especial6::Limite(1, 1), 5.0f);
    EXPECT_FLOAT_EQ(Especial6::Limite(3, 0), -4.5f);
    EXPECT_FLOAT_EQ(Especial6::Limite(3, 5), 4.0f);
    EXPECT_EQ(Especial6::Bombas(3), 6);
}

TEST_F(SpecialsTest, ShockWaveClearsTheRoadOnceAWave) {
    Corrida(7, 3);
    Dispara();
    std::vector<double> limpezas;
    double t = 0.0;
    engine::GameObject* carro = nullptr;
    while (Especial().activeSelf() && t < 15.0) {
        // One car on the road at a time, listed as the spawner lists it; each clearing takes it.
        if (carro && !carro->activeSelf()) {
            limpezas.push_back(t);
            carro = nullptr;
        }
        if (!carro) {
            carro = Obj().CriaInimigoDoTipo(0, {0.0f, 0.0f, 30.0f});
            ASSERT_NE(carro, nullptr);
            ControlaInimigos::Instance->inimigosNaTela.emplace_back(carro);
        }
        Frame();
        t += 1.0 / 60.0;
    }
    ASSERT_EQ(limpezas.size(), 3u);
    EXPECT_NEAR(limpezas[0], 2.0, 0.05);
    EXPECT_NEAR(limpezas[1] - limpezas[0], 2.5, 0.05);
    EXPECT_NEAR(limpezas[2] - limpezas[1], 2.5, 0.05);
}

// Stopping a special from outside (death, the boss ladder) leaves no timer behind: the next special runs
// its whole length.
class StopTest : public SpecialsTest, public testing::WithParamInterface<Duracao> {};

TEST_P(StopTest, StopCancelsPendingTimers) {
    const auto p = GetParam();
    Corrida(p.tipo, p.level);
    auto* comum = Especial().GetComponent<EspecialComum>();
    ASSERT_NE(comum, nullptr);
    Dispara();
    Segundos(1.6);
    Vu().ParaEspecial();
    EXPECT_FALSE(Especial().activeSelf());
    EXPECT_FALSE(comum->IsInvoking());
    Segundos(0.5);
    Dispara();
    EXPECT_NEAR(AteDesligar(30.0), p.segundos, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Specials, StopTest,
                         testing::Values(Duracao{1, 2, 1.0 + 2 * 1.417}, Duracao{4, 1, 6.0},
                                         Duracao{7, 2, 6.0}, Duracao{9, 1, 4.4}, Duracao{10, 2, 8.0}),
                         NomeDuracao);

}  // namespace

namespace {

// A special stopped with its shots in the air starts clean next time: no shot flies before the first volley
// and it fires its L volleys in full.
class StopInFlightTest : public SpecialsTest, public testing::WithParamInterface<int> {
  protected:
    int TirosNoAr() {
        std::vector<engine::GameObject*> tiros;
        if (auto* e2 = Especial().GetComponent<Especial2>())
            tiros = {e2->tiro1.get(), e2->tiro2.get(), e2->tiro3.get()};
        if (auto* e3 = Especial().GetComponent<Especial3>())
            for (auto& m : e3->tiros)
                tiros.push_back(m.get());
        if (auto* e5 = Especial().GetComponent<Especial5>())
            tiros = {e5->tiro1.get(), e5->tiro2.get(), e5->tiro3.get()};
        int n = 0;
        for (auto* t : tiros)
            n += t && t->activeInHierarchy() ? 1 : 0;
        return n;
    }
};

TEST_P(StopInFlightTest, StartsCleanAfterAStopInFlight) {
    Corrida(GetParam(), 2);
    auto* comum = Especial().GetComponent<EspecialComum>();
    ASSERT_NE(comum, nullptr);
    Dispara();
    Segundos(2.0);
    ASSERT_GT(TirosNoAr(), 0);
    Vu().ParaEspecial();
    Segundos(0.5);
    Dispara();
    for (int i = 0; i < 24; ++i) {
        Frame();
        EXPECT_EQ(TirosNoAr(), 0) << "frame " << i;
    }
    int maximo = 0;
    double t = 0.0;
    while (Especial().activeSelf() && t < 60.0) {
        Frame();
        t += 1.0 / 60.0;
        maximo = std::max(maximo, comum->disparos);
    }
    EXPECT_FALSE(Especial().activeSelf());
    EXPECT_EQ(maximo, 2);
}

INSTANTIATE_TEST_SUITE_P(Specials, StopInFlightTest, testing::Values(2, 3, 5),
                         testing::PrintToStringParamName());

// The shells' blast kicks the camera's field of view 7 degrees wider and back, in the top-down view only.
class KickTest : public SpecialsTest, public testing::WithParamInterface<bool> {};

TEST_P(KickTest, BlastKicksTheCameraInTheTopDownViewOnly) {
    const bool tresD = GetParam();
    Corrida(1, 1);
    MoveCarro::Instance->vendo3D(tresD);
    auto* cam = Obj().cam.get();
    ASSERT_NE(cam, nullptr);
    float base = Gp().campoDeVisao;
    cam->setFieldOfView(base);
    Dispara();
    float maior = base;
    for (int i = 0; i < 240; ++i) {
        Frame();
        maior = std::max(maior, cam->fieldOfView());
    }
    if (tresD) {
        EXPECT_FLOAT_EQ(maior, base);
    } else {
        EXPECT_GT(maior, base + 6.0f);
    }
    EXPECT_NEAR(cam->fieldOfView(), base, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Specials, KickTest, testing::Bool());

}  // namespace

namespace {

// Every kind on a driven road with real traffic: it fights without a failure and hands back to the car.
class OnTheRoadTest : public SpecialsTest, public testing::WithParamInterface<int> {};

TEST_P(OnTheRoadTest, FightsRealTrafficAndHandsBack) {
    Corrida(GetParam(), 2);
    Toca();
    Segundos(4.0);
    Dispara();
    AteDesligar(20.0);
    if (Especial().activeSelf()) Vu().ParaEspecial();
    EXPECT_FALSE(Especial().activeSelf());
    EXPECT_FALSE(Obj().especialNaTela);
    EXPECT_EQ(log_->Count(engine::LogLevel::Exception), 0u);
    Segundos(2.0);
    EXPECT_FALSE(Especial().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Specials, OnTheRoadTest, testing::Range(1, 11), testing::PrintToStringParamName());

}  // namespace

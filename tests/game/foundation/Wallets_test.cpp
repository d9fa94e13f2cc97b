/*
 * Runs the gold, gem and drone-cell counters over simulated time. The usual path is to seed the
 * save, attach a counter with its labels, run one frame so it picks up the saved amount, then
 * apply a change and compare the save, the in-memory count and the label. For gold and gems the
 * save moves at once while the label follows through a delayed count, so the label checks depend
 * on the time passed.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenPosition.h"
#include "game/foundation/CarteiraContada.h"
#include "game/foundation/ControlaDroneCells.h"
#include "game/foundation/ControlaGemas.h"
#include "game/foundation/ControlaOuro.h"
#include "game/foundation/MenuFixture.h"

namespace {

class WalletsTest : public MenuTest {
  protected:
    // Perdido starts inactive and its tweens disabled, so a test that later finds them on knows
    // the wallet did it. The labels must be wired before the caller's first Frame(), after which
    // the saved amount is expected on screen.
    template <typename Carteira>
    Carteira& Carteira_(const char* nome) {
        auto& go = Object(nome);
        auto& w = go.AddComponent<Carteira>();
        auto& texto = engine::GameObject::Create("Texto", true, &go.transform())
                          .template AddComponent<engine::ui::Label>();
        auto& perdidoGo = engine::GameObject::Create("Perdido", false, &go.transform());
        auto& perdido = perdidoGo.AddComponent<engine::ui::Label>();
        perdidoGo.AddComponent<engine::ui::TweenAlpha>().setEnabled(false);
        perdidoGo.AddComponent<engine::ui::TweenPosition>().setEnabled(false);
        w.texto = &texto;
        w.perdido = &perdido;
        return w;
    }
    static std::string Texto(const CarteiraContada& c) { return c.texto->text(); }
};

TEST_F(WalletsTest, GoldGainSavesAtOnceAndCountsUpAfterItsDelay) {
    Save().Save<int32_t>("ouro", 250);
    auto& ouro = Carteira_<ControlaOuro>("Ouro");
    Frame();
    EXPECT_EQ(ControlaOuro::Instance.get(), &ouro);
    EXPECT_EQ(Texto(ouro), "250");

    ouro.AtualizaOuro(100);
    EXPECT_EQ(Save().Load<int32_t>("ouro", 0), 350);
    EXPECT_EQ(ouro.ouroAtual, 350);
    // A gain waits 1.6 s, then counts for 0.6 s. The checks fall at 1.55 s (still 250), 1.9 s
    // (midway, so only bounds are tested) and 2.3 s (past the end at 2.2 s).
    Seconds(1.55);
    EXPECT_EQ(Texto(ouro), "250");
    Seconds(0.35);  // halfway through the 0.6-s count
    const int meio = std::stoi(Texto(ouro));
    EXPECT_GT(meio, 250);
    EXPECT_LT(meio, 350);
    Seconds(0.4);
    EXPECT_EQ(Texto(ouro), "350");
    EXPECT_FALSE(ouro.perdido->gameObject().activeSelf());
}

TEST_F(WalletsTest, GemSpendShowsTheSpentAmountShakesAndCountsDown) {
    Save().Save<int32_t>("gemas", 50);
    auto& gemas = Carteira_<ControlaGemas>("Gemas");
    Frame();

    gemas.AtualizaGemas(-40);
    EXPECT_EQ(Save().Load<int32_t>("gemas", 0), 10);
    EXPECT_EQ(gemas.perdido->text(), "-40");
    EXPECT_FALSE(gemas.perdido->gameObject().activeSelf());
    Seconds(0.25);
    EXPECT_EQ(Texto(gemas), "50");
    Seconds(0.1);
    EXPECT_TRUE(gemas.perdido->gameObject().activeSelf());
    EXPECT_TRUE(gemas.alpha->enabled());
    EXPECT_TRUE(gemas.pos->enabled());
    EXPECT_TRUE(engine::Tweens::IsTweening(&gemas.transform()));
    // Now 0.7 s after the spend, the gem count is over, whereas a gold spend runs until 1.0 s: the
    // two wallets do not share timings.
    Seconds(0.35);
    EXPECT_EQ(Texto(gemas), "10");

    gemas.DesativaPerdido();
    EXPECT_FALSE(gemas.perdido->gameObject().activeSelf());
}

TEST_F(WalletsTest, ASpendBeyondTheHoldingIsSavedNegativeAndAZeroChangeAnimatesNothing) {
    Save().Save<int32_t>("ouro", 30);
    auto& ouro = Carteira_<ControlaOuro>("Ouro");
    Frame();
    // No floor is applied: 30 - 50 is stored and shown as -20. The wait covers a gold spend's 0.4
    // s delay and 0.6 s count.
    ouro.AtualizaOuro(-50);
    EXPECT_EQ(Save().Load<int32_t>("ouro", 0), -20);
    Seconds(1.2);
    EXPECT_EQ(Texto(ouro), "-20");

    // A count would overwrite this marker. The 2.5 s wait outlasts even a gain's 2.2 s, so finding
    // it intact shows that none ran.
    ouro.texto->setText("marca");
    ouro.AtualizaOuro(0);
    EXPECT_EQ(Save().Load<int32_t>("ouro", 0), -20);
    Seconds(2.5);
    EXPECT_EQ(Texto(ouro), "marca");
}

TEST_F(WalletsTest, OverlappingCountsEachEndOnTheirOwnValueAndTheLastToEndStays) {
    Save().Save<int32_t>("ouro", 0);
    auto& ouro = Carteira_<ControlaOuro>("Ouro");
    Frame();
    ouro.AtualizaOuro(100);  // counts 0 -> 100 from 1.6 s to 2.2 s
    Seconds(0.1);
    ouro.AtualizaOuro(-30);  // counts 100 -> 70 from 0.5 s to 1.1 s
    Seconds(1.2);
    // At 1.3 s the spend's count is over and the gain's has not begun. At 2.3 s the gain has ended
    // on the 100 fixed when it started, while the holding and the save stay at 70.
    EXPECT_EQ(Texto(ouro), "70");
    Seconds(1.0);
    EXPECT_EQ(Texto(ouro), "100");
    EXPECT_EQ(ouro.ouroAtual, 70);
    EXPECT_EQ(Save().Load<int32_t>("ouro", 0), 70);
}

TEST_F(WalletsTest, WalletsCallTheScreensThatExist) {
    // Starting powerUps at -1 tells a call that passes 0 from no call at all.
    int ouroBadges = 0, gemaBadges = 0, powerUps = -1;
    ServicosDoMenu::atualizaNotificacoesOuro = [&] { ++ouroBadges; };
    ServicosDoMenu::atualizaNotificacoesGema = [&] { ++gemaBadges; };
    ServicosDoMenu::powerUpsSeta = [&](int soOuro) { powerUps = soOuro; };
    auto& ouro = Carteira_<ControlaOuro>("Ouro");
    auto& gemas = Carteira_<ControlaGemas>("Gemas");
    Frame();
    ouro.AtualizaOuro(5);
    gemas.AtualizaGemas(-1);
    EXPECT_EQ(ouroBadges, 1);
    EXPECT_EQ(powerUps, 1);
    EXPECT_EQ(gemaBadges, 1);
}

TEST_F(WalletsTest, ASecondWalletDoesNotTakeTheInstance) {
    Save().Save<int32_t>("gemas", 7);
    auto& primeira = Carteira_<ControlaGemas>("Gemas");
    auto& segunda = Carteira_<ControlaGemas>("GemasDoRun");
    Frame();
    // Both wallets start in the same frame, but Instance stays with the one added first.
    EXPECT_EQ(ControlaGemas::Instance.get(), &primeira);
    EXPECT_EQ(segunda.gemaAtual, 7);
    // The run's pick-ups change the in-memory count only.
    segunda.gemaAtual += 1;
    EXPECT_EQ(Save().Load<int32_t>("gemas", 0), 7);
}

TEST_F(WalletsTest, DroneCellBarsAndLabelsFollowTheCount) {
    auto& go = Object("DroneCells");
    auto& drones = go.AddComponent<ControlaDroneCells>();
    auto& barra =
        engine::GameObject::Create("Barra", true, &go.transform()).AddComponent<engine::ui::Sprite>();
    auto& texto =
        engine::GameObject::Create("Texto", true, &go.transform()).AddComponent<engine::ui::Label>();
    auto& barra2 =
        engine::GameObject::Create("Barra2", true, &go.transform()).AddComponent<engine::ui::Sprite>();
    auto& texto2 =
        engine::GameObject::Create("Texto2", true, &go.transform()).AddComponent<engine::ui::Label>();
    drones.barra = &barra;
    drones.qtdTexto = &texto;
    drones.barra2 = &barra2;
    drones.qtdTexto2 = &texto2;
    int refrescos = 0;
    ServicosDoMenu::dronesAtualizaPossibilidade = [&] { ++refrescos; };
    Frame();
    EXPECT_FLOAT_EQ(barra.width(), 0.0f);
    EXPECT_EQ(texto.text(), "0/50");

    struct Caso {
        int delta;
        float largura;
        const char* texto;
        int salvo;
    };
    // The rows build on each other: 30, 60, 73, then 23. The bar gets 7 units per cell and stops
    // at 350, its width at 50 cells, so 23 gives 161. The label keeps the real count, as in 73/50.
    for (const Caso& c : {Caso{30, 210.0f, "30/50", 30}, Caso{30, 350.0f, "60/50", 60},
                          Caso{13, 350.0f, "73/50", 73}, Caso{-50, 161.0f, "23/50", 23}}) {
        drones.AtualizaDroneCells(c.delta);
        EXPECT_FLOAT_EQ(barra.width(), c.largura) << c.texto;
        EXPECT_FLOAT_EQ(barra2.width(), c.largura) << c.texto;
        EXPECT_EQ(texto.text(), c.texto);
        EXPECT_EQ(texto2.text(), c.texto);
        EXPECT_EQ(Save().Load<int32_t>("droneCells", -1), c.salvo);
    }
    EXPECT_EQ(refrescos, 3);  // gains only

    // 23 - 40 leaves -17 in memory, while the save and the bar stop at 0.
    drones.AtualizaDroneCells(-40);
    EXPECT_EQ(drones.droneCellsAtual, -17);
    EXPECT_EQ(Save().Load<int32_t>("droneCells", -1), 0);
    EXPECT_FLOAT_EQ(barra.width(), 0.0f);
}

}  // namespace

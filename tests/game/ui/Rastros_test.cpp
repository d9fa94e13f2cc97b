/*
 * Plays the reward trails of a menu scene on simulated time and checks slot use, landings and the
 * state left behind. The fixture finds the Rastros singleton and a starting transform; each test
 * launches a trail from there, advances the clock with Seconds() and reads the slots, icons and
 * texts directly. Times add up within a test, so the checks depend on the order of the waits.
 */
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "game/foundation/ControlaOuro.h"
#include "game/ui/MenuSceneFixture.h"
#include "game/ui/Rastros.h"

namespace {

class RastrosTest : public MenuSceneTest {
  protected:
    void SetUp() override {
        // The base set-up has to run first: the singleton and the "Bau" object are both looked up
        // right after it.
        MenuSceneTest::SetUp();
        rastros_ = Rastros::Instance.get();
        ASSERT_NE(rastros_, nullptr);
        origem_ = &Object("Bau").transform();
        origem_->setPosition({300, -200, 0});
    }
    int OuroOcupados() const {
        int n = 0;
        for (auto& r : rastros_->rastros)
            n += r->ouroOcupado();
        return n;
    }
    engine::Transform& IconeOuro() { return *rastros_->iconeOuro; }

    Rastros* rastros_ = nullptr;
    engine::Transform* origem_ = nullptr;
};

TEST_F(RastrosTest, FourGoldTrailsFlyAtOnceAndAFifthIsDroppedWhileTheWalletGetsAll) {
    auto* ouro = ControlaOuro::Instance.get();
    const int antes = ouro->ouroAtual;
    for (int i = 0; i < 5; ++i) {
        // No time passes inside the loop, so no slot frees up: calls 0 to 3 take the four slots
        // and call 4 returns false.
        const bool voou = rastros_->RastroOuro(*origem_, 10);
        EXPECT_EQ(voou, i < 4) << i;
        // The wallet is credited apart from the trail, so the dropped fifth launch still counts: 5
        // x 10 = 50.
        ouro->AtualizaOuro(10);
    }
    EXPECT_EQ(ouro->ouroAtual, antes + 50);
    EXPECT_EQ(OuroOcupados(), 4);
    EXPECT_EQ(rastros_->rastros[0]->textoOuro->text(), "+10");
    // The gem side of a busy slot is free.
    EXPECT_TRUE(rastros_->RastroGema(*origem_, 3));
    EXPECT_TRUE(rastros_->rastros[0]->gemaOcupada());

    Seconds(2.6);
    EXPECT_EQ(OuroOcupados(), 4);  // coin 2 lands at 2.7 s
    Seconds(0.2);
    EXPECT_EQ(OuroOcupados(), 0);
    EXPECT_TRUE(rastros_->RastroOuro(*origem_, 1));
}

TEST_F(RastrosTest, CoinsLandOnTheIconWhichEndsAtRestAfterItsShakes) {
    const auto repouso = IconeOuro().localPosition();
    auto& slot = *rastros_->rastros[0];
    rastros_->RastroOuro(*origem_, 25);
    auto& moeda3 = *slot.rastrosOuro[2];
    EXPECT_FLOAT_EQ(moeda3.position().x, 300.0f);
    // Between two landings: the third coin is down while the first still flies. The next wait ends
    // at 3.35 s, after the last landing and its shakes.
    Seconds(1.85);
    EXPECT_FALSE(moeda3.gameObject().activeSelf());  // landed at 1.8 s
    EXPECT_TRUE(slot.rastrosOuro[0]->gameObject().activeSelf());
    EXPECT_TRUE(engine::Tweens::IsTweening(&IconeOuro()));
    Seconds(1.5);
    EXPECT_FALSE(engine::Tweens::IsTweening(&IconeOuro()));
    EXPECT_EQ(IconeOuro().localPosition(), repouso);
}

TEST_F(RastrosTest, AGemRewardOfOneFliesOneGem) {
    struct Caso {
        int valor;
        bool duas;
    };
    // Each round waits 2.95 s in all, so slot 0 is free again and the icon at rest before the next
    // value.
    for (const Caso& c : {Caso{1, false}, Caso{2, true}}) {
        auto& slot = *rastros_->rastros[0];
        ASSERT_TRUE(rastros_->RastroGema(*origem_, c.valor));
        EXPECT_EQ(slot.rastroGema1->gameObject().activeSelf(), c.duas) << c.valor;
        EXPECT_TRUE(slot.rastroGema2->gameObject().activeSelf());
        EXPECT_EQ(slot.textoGemas->text(), "+" + std::to_string(c.valor));
        Seconds(2.25);
        EXPECT_TRUE(slot.gemaOcupada());
        Seconds(0.1);
        EXPECT_FALSE(slot.gemaOcupada());
        Seconds(0.6);
        EXPECT_EQ(rastros_->iconeGema->localPosition(), rastros_->posIconeGemas);
    }
}

TEST_F(RastrosTest, TheDroneBurstShowsWhereTheCellsWereWon) {
    rastros_->RastroDrone(*origem_, 50);
    EXPECT_TRUE(rastros_->rastroDrone->activeSelf());
    EXPECT_EQ(rastros_->textoDrone->text(), "+50");
    EXPECT_EQ(rastros_->particulaDrones->transform().position(), origem_->position());
    EXPECT_TRUE(rastros_->particulaDrones->isPlaying());
    rastros_->DesativaDrone();
    EXPECT_FALSE(rastros_->rastroDrone->activeSelf());
}

}  // namespace

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/runscreens/MenuRetornoFixture.h"
#include "game/runscreens/PassouNivel.h"

namespace {

struct Regra {
    int32_t xpNecessario, nivel;
    int64_t xp, ganho;
    bool passa;
};

// The k-th level of a block (k = level mod 5) is passed above (k + 1) x xpNecessario, never at it.
TEST(XPRuleTest, ALevelIsPassedAboveItsThreshold) {
    const Regra casos[] = {
        {1000, 3, 3900, 100, false},  // 4,000 is not above 4,000
        {1000, 3, 3900, 101, true},
        {1000, 0, 0, 1000, false},
        {1000, 0, 0, 1001, true},
        {1000, 4, 4900, 600, true},  // the block's last level
        {1000, 5, 0, 1001, true},    // a new block starts at k = 0
        {1000, 9, 4999, 1, false},
        {25000, 0, 0, 110000, true},                     // the intro run passes level 1 ...
        {25000, 2, 2'000'000'000, 2'000'000'000, true},  // ... and a long post-game run does not wrap around
        {1000, -3, 0, 1001, true},                       // a broken level reads as 0
    };
    for (const auto& c : casos)
        EXPECT_EQ(ControlaXP::PassaNivel(c.xp, c.ganho, c.nivel, c.xpNecessario), c.passa)
            << c.nivel << " " << c.xp << "+" << c.ganho;
}

TEST(XPRuleTest, BarWidthsStayInRangeFarPastTwoMillionXP) {
    EXPECT_EQ(ControlaXP::Largura(62500, 406, 125000), 203);
    EXPECT_EQ(ControlaXP::Largura(4'000'000'000LL, 990, 125000), 31'680'000);
    EXPECT_EQ(ControlaXP::Largura(-5, 406, 125000), 0);
    EXPECT_EQ(ControlaXP::Largura(5, 406, 0), 0);
}

TEST(XPRuleTest, SlotRewardsAndBlocks) {
    // Stage 9 with gold bases 101, 150, 200: 101 x 9 / 2 = 454 in integers.
    const std::vector<int32_t> bases{101, 150, 200};
    EXPECT_EQ(PassouNivel::PremioEmOuro(bases, 1, 9), 555);
    EXPECT_EQ(PassouNivel::PremioEmOuro(bases, 2, 9), 604);
    EXPECT_EQ(PassouNivel::PremioEmOuro(bases, 3, 9), 654);
    EXPECT_EQ(PassouNivel::PremioEmOuro(bases, 4, 9), 0);
    EXPECT_EQ(PassouNivel::PremioEmOuro({}, 1, 9), 0);
    EXPECT_EQ(PassouNivel::PremioEmOuro({2'000'000'000}, 1, 2'000'000'000), INT32_MAX);

    struct Bloco {
        int32_t nivel;
        bool subindo;
        int32_t bloco;
    };
    const Bloco blocos[] = {{0, false, 0}, {1, true, 0},  {3, false, 0}, {5, true, 0},
                            {5, false, 1}, {6, false, 1}, {10, true, 1}, {10, false, 2}};
    for (const auto& b : blocos)
        EXPECT_EQ(PassouNivel::Bloco(b.nivel, b.subindo), b.bloco) << b.nivel;
}

class XPTest : public MenuRetornoTest {
  protected:
    void Nivel(int nivel, int xp) {
        Save().Save<int32_t>("nivel", nivel);
        Save().Save<int32_t>("xp", xp);
    }
    PassouNivel& Dialogo() { return *static_cast<PassouNivel*>(PassouNivelAberto()); }
};

TEST_F(XPTest, SlotRewardsFollowThePlaceInTheBlock) {
    Jogador(100, 9);
    Nivel(5, 0);
    Menu(false);
    Xp().AbreXP();
    Frame();
    ASSERT_TRUE(PassouNivelAberto());
    auto& d = Dialogo();
    using T = PassouNivel::Tipo;
    // The shipped bases 100, 150, 200 on stage 9: 100 x 9 / 2 = 450 on each.
    const std::pair<T, int32_t> esperado[] = {{T::gema, 25},  {T::ouro, 550}, {T::ouro, 600},
                                              {T::ouro, 650}, {T::drone, 20}, {T::gema, 25}};
    for (int q = 0; q <= 5; ++q)
        EXPECT_EQ(d.GetRewardAtPlacement(q), esperado[q]) << q;
    EXPECT_EQ(d.GetRewardAtPlacement(6), std::make_pair(T::ouro, 0));
    EXPECT_EQ(d.GetRewardAtPlacement(-1), std::make_pair(T::ouro, 0));
}

// The block's last level: the bar wraps, the prompt lands on the fifth slot with the gems, and "xp" and
// "nivel" wait for the reward.
TEST_F(XPTest, TheLastLevelOfABlockWrapsTheBarAndPaysTheGemSlot) {
    Jogador();
    Nivel(4, 122500);
    Saque(0, 0, 15000);
    Menu(true);
    EXPECT_TRUE(Retorno().PassouDeNivel);
    EXPECT_TRUE(Xp().passouDeNivel);
    EXPECT_EQ(Xp().nivelAtual, 5);
    EXPECT_EQ(Xp().xpAtual, 12500);
    EXPECT_EQ(Chave("xp"), 122500);  // not saved yet
    EXPECT_EQ(Chave("xpColetado"), 15000);
    Seconds(1.0);
    ASSERT_TRUE(PassouNivelAberto());
    EXPECT_FALSE(Toca(std::string(kPassouNivel) + "/Balao"));  // not before it has grown in
    auto& d = Dialogo();
    EXPECT_EQ(d.qualLocal, 5);
    EXPECT_EQ(d.tipo, PassouNivel::Tipo::gema);
    EXPECT_EQ(d.valorDado, 25);
    EXPECT_FALSE(d.botaoFechar->activeSelf());
    EXPECT_EQ(d.titulo->text(), engine::Localization::Get("subiuNivel"));
    EXPECT_EQ(Xp().nivelTexto->text(), "5");
    // The replay of the overflow ends in one more check, which must not open a second prompt.
    Seconds(3.0);
    EXPECT_EQ(PromptUI::Instance->OpenedPromptsCount(), 1);
    EXPECT_TRUE(d.passou);
    EXPECT_NEAR(Xp().barra->width(), 40.0f, 0.5f);  // 137,500 x 406 / 125,000 - 406
    // Grown in, the balloon takes taps and no longer draws as disabled.
    ASSERT_TRUE(d.col->GetComponent<engine::ui::Button>());
    EXPECT_EQ(d.col->GetComponent<engine::ui::Button>()->state(), engine::ui::ButtonState::Normal);
    // The balloon and the star stand on the reached slot, where its rows have slid in.
    EXPECT_NEAR(d.balaoRecompensa->position().x, d.PremiosPosicaoBalao[4]->position().x, 0.5f);
    // (the reached icon shakes: the star stands where it was, within the shake's 25 units)
    EXPECT_NEAR(d.estrela->position().x, d.iconesXP[4]->transform().position().x, 30.0f);
    // Grown whole (the balloon's growth stopped the star's), on a reached icon as tall as it is wide.
    EXPECT_FLOAT_EQ(d.estrela->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(d.iconesXP[4]->width(), PassouNivel::kIconeAtual);
    EXPECT_FLOAT_EQ(d.iconesXP[4]->height(), PassouNivel::kIconeAtual);

    ASSERT_TRUE(Toca(std::string(kPassouNivel) + "/Balao"));
    EXPECT_EQ(Gemas(), 35);
    EXPECT_EQ(Chave("xp"), 12500);
    EXPECT_EQ(Chave("nivel"), 5);
    EXPECT_EQ(Chave("xpColetado"), 0);
    EXPECT_FALSE(Xp().trava->activeSelf());
    EXPECT_EQ(d.BotoesRecompensaBasica[4]->color(), d.DisabledBasicRewardButtonColor);
    EXPECT_FALSE(Toca(std::string(kPassouNivel) + "/Balao"));  // once
    Seconds(1.0);
    EXPECT_TRUE(d.botaoFechar->activeSelf());
    ASSERT_TRUE(Toca(std::string(kPassouNivel) + "/Fechar"));
    Seconds(1.0);
    EXPECT_FALSE(PassouNivelAberto());
    EXPECT_EQ(Gemas(), 35);
}

TEST_F(XPTest, ViewingTheTrackAtLevelFiveShowsTheNextBlockAllSmall) {
    Jogador();
    Nivel(5, 100);
    Menu(false);
    ASSERT_TRUE(Toca("Menu/Paginas/Telas/Corrida/Conteudo/XP/Painel/Nivel"));
    Seconds(1.0);
    ASSERT_TRUE(PassouNivelAberto());
    auto& d = Dialogo();
    EXPECT_EQ(d.quaisNiveis, 1);
    for (int i = 0; i < PassouNivel::kSlots; ++i) {
        EXPECT_EQ(d.textosQualNivel[size_t(i)]->text(), std::to_string(6 + i));
        EXPECT_FLOAT_EQ(d.iconesXP[size_t(i)]->width(), PassouNivel::kIconePequeno);
        EXPECT_FLOAT_EQ(d.textosNivel[size_t(i)]->localScale().x, 0.5f);
    }
    EXPECT_EQ(d.nivelInicial->text(), "5");
    EXPECT_TRUE(d.botaoFechar->activeSelf());
    EXPECT_EQ(d.titulo->text(), engine::Localization::Get("nivel"));
    EXPECT_FALSE(Toca(std::string(kPassouNivel) + "/Balao"));  // nothing to collect when only looking
    ASSERT_TRUE(Toca(std::string(kPassouNivel) + "/Fechar"));
    Seconds(1.0);
    EXPECT_FALSE(PassouNivelAberto());
    EXPECT_EQ(Chave("nivel"), 5);
}

TEST_F(XPTest, AGainWithoutALevelIsSavedAtOnce) {
    Jogador();
    Nivel(1, 30000);
    Saque(0, 0, 5000);
    Menu(true);
    EXPECT_FALSE(Xp().passouDeNivel);
    EXPECT_EQ(Chave("xp"), 35000);
    EXPECT_EQ(Chave("xpColetado"), 0);
    Seconds(1.0);
    EXPECT_NEAR(Xp().barra->width(), 35000.0f * 406 / 125000, 1.0f);
    EXPECT_FALSE(PassouNivelAberto());
}

// An app closed with the level-up prompt up: the XP was never saved, so the next start credits it again.
TEST_F(XPTest, ALevelUpLeftUncollectedIsCreditedAgainAtTheNextStart) {
    Jogador();
    Nivel(0, 0);
    Saque(0, 0, 30000);
    Menu(true);
    Seconds(1.0);
    ASSERT_TRUE(PassouNivelAberto());
    EXPECT_EQ(Chave("xp"), 0);
    EXPECT_EQ(Chave("nivel"), 0);
    EXPECT_EQ(Chave("xpColetado"), 30000);
}

TEST_F(XPTest, AnXpPerLevelOfZeroIsLoggedAndTheDefaultUsed) {
    Jogador();
    auto& go = Object("XP", false);
    auto& xp = go.AddComponent<ControlaXP>();
    xp.xpNecessario = 0;
    go.SetActive(true);
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning, "xpNecessario 0 COM PROBLEMA"));
    EXPECT_EQ(xp.xpNecessario, ControlaXP::kXpNecessarioPadrao);
    EXPECT_EQ(xp.xpBarra, 5 * ControlaXP::kXpNecessarioPadrao);
    EXPECT_FALSE(xp.GetPassouDeNivel(ControlaXP::kXpNecessarioPadrao));
}

}  // namespace

/*
 * Covers the smaller panels of a run: boosters, balloons, missions, achievements and the XP bar of
 * the results. The save and the game variables are filled first, the run is loaded, and the tests
 * then read texts, widths and active flags from the live scene. Bars are checked by their exact
 * width, since each is a whole-number quotient of progress and target scaled to the full bar. Bars
 * and balloons that move are checked twice, at the start and after enough simulated time to
 * finish.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Localization.h"
#include "game/achievements/ControlaAchievsGUI.h"
#include "game/runscreens/BalaoInfo.h"
#include "game/runscreens/BarrasGP.h"
#include "game/runscreens/BotoesCompra.h"
#include "game/runscreens/ControlaAchievsGUIGP.h"
#include "game/runscreens/ControlaMissaoGP.h"
#include "game/runscreens/ControlaXPGP.h"
#include "tests/game/runscreens/RunScreensFixture.h"

namespace {

using engine::Localization;

class PanelsTest : public RunScreensTest {
  protected:
    BotoesCompra& Botao(const char* nome) {
        // The name has to be that of an object under the start screen's main block which carries a
        // BotoesCompra.
        return *Gui().principal->transform().Find(nome)->gameObject().GetComponent<BotoesCompra>();
    }
};

TEST_F(PanelsTest, BarWidthsAreWholeQuotientsCappedAtTheBarAndAZeroTargetDrawsNone) {
    struct Caso {
        int64_t progresso, alvo;
        int32_t cheia;
        std::optional<int32_t> largura;
    };
    // The width is progress × full / target, cut to a whole number: 1 × 592 / 3 = 197. The case in
    // billions needs a 64-bit product. A zero target gives no width at all, which differs from the
    // 0 of an empty bar, and negative progress counts as empty.
    for (auto c : {Caso{5, 10, 442, 221}, Caso{12, 10, 442, 442}, Caso{0, 10, 442, 0}, Caso{1, 3, 592, 197},
                   Caso{3'000'000'000LL, 4'000'000'000LL, 592, 444}, Caso{7, 0, 580, std::nullopt},
                   Caso{-4, 10, 580, 0}})
        EXPECT_EQ(BarrasGP::Largura(c.progresso, c.alvo, c.cheia), c.largura) << c.progresso << "/" << c.alvo;
}

TEST_F(PanelsTest, AchievementNumbersInMillionsAndThousands) {
    // Values are cut, not rounded: 2,500,000 reads "2M", and 999,999 stays at "999K" instead of
    // becoming "1M".
    for (auto [valor, texto] : {std::pair<int64_t, const char*>{2'500'000, "2M"},
                                {1'000'000, "1M"},
                                {999'999, "999K"},
                                {1'500, "1K"},
                                {1'000, "1K"},
                                {999, "999"},
                                {0, "0"}})
        EXPECT_EQ(ControlaAchievsGUIGP::Numero(valor), texto) << valor;
}

// Auto-selection takes a unit on the start screen; a second tap gives it back. Without stock the button
// reads "adicionar" and a tap selects nothing.
TEST_F(PanelsTest, BoostersAreSelectedOnTheStartScreenAndReleasedByATap) {
    // The stocks go into the save before Carrega, because the selection has already been made when
    // the start screen is up.
    SaveDeJogador(4);
    Save().Save<int32_t>("qtdBoosterUltra", 5);
    Save().Save<int32_t>("qtdBoosterTiro", 0);
    Save().DeleteKey("qtdBoosterDunveld");  // a new save holds 5
    Carrega(Tipo::Normal);
    auto& ultra = Botao("BotaoUltra");
    EXPECT_TRUE(ultra.emUso);
    EXPECT_TRUE(Gp().boostUltra);
    // The unit leaves the stock when it is selected, not when the run begins: 5 becomes 4 here,
    // and the tap further down brings it back to 5.
    EXPECT_EQ(Save().Load<int32_t>("qtdBoosterUltra", -1), 4);
    EXPECT_EQ(ultra.info->text(), Localization::Get("emUso"));
    EXPECT_TRUE(Botao("BotaoDunveld").emUso);
    EXPECT_EQ(Save().Load<int32_t>("qtdBoosterDunveld", -1), 4);

    auto& tiro = Botao("BotaoTiro");
    EXPECT_FALSE(tiro.emUso);
    EXPECT_EQ(tiro.info->text(), Localization::Get("adicionar"));
    ASSERT_TRUE(Tap("TelaInicial/Principal/BotaoTiro"));
    EXPECT_FALSE(tiro.emUso);
    EXPECT_FALSE(Gp().boostTiro);
    // The stock stays at 0; a tap without stock must not take it to -1.
    EXPECT_EQ(Save().Load<int32_t>("qtdBoosterTiro", -1), 0);

    ASSERT_TRUE(Tap("TelaInicial/Principal/BotaoUltra"));
    EXPECT_FALSE(ultra.emUso);
    EXPECT_FALSE(Gp().boostUltra);
    EXPECT_EQ(Save().Load<int32_t>("qtdBoosterUltra", -1), 5);
    EXPECT_EQ(ultra.info->text(), "5x");
}

TEST_F(PanelsTest, BoostersAreNotAutoSelectedInTrainingEventRunsOrWhenTheRemoteSaysNo) {
    struct Caso {
        int tutorial;
        Tipo modo;
        bool remoto;
    };
    // Each case breaks one condition and leaves the other two favourable, so it shows that any one
    // of them is enough to stop the selection.
    for (auto c :
         {Caso{60, Tipo::Normal, true}, Caso{100, Tipo::Dodge, true}, Caso{100, Tipo::Normal, false}}) {
        SCOPED_TRACE(c.tutorial);
        SaveDeJogador(4, c.tutorial);
        Save().Save<int32_t>("qtdBoosterUltra", 5);
        // Starts from the full set of defaults and changes one entry, so the other remote values
        // keep what the game expects.
        auto valores = ::RemoteConfig::BuildDefaults();
        (*valores)["auto_select_boosters"] = c.remoto;
        Zendrel::RemoteConfig::RemoteConfigManager::Instance().SetDefaultValues(valores);
        Save().Save<int32_t>("histCarro1", 1);
        Carrega(c.modo);
        EXPECT_FALSE(Botao("BotaoUltra").emUso);
        // The stock is read as well as the flag: a unit taken without being put to use would be
        // lost to the player.
        EXPECT_EQ(Save().Load<int32_t>("qtdBoosterUltra", -1), 5);
        // The next case loads a run of its own and must not find this one's game variables.
        engine::GameObject::DestroyImmediate(VariaveisDeJogo::Instance->gameObject());
    }
}

TEST_F(PanelsTest, TheBalloonsContainerStaysWhileAnotherBalloonOpens) {
    Corrida();
    auto* ultra = Gui().botaoUltra->GetComponent<BalaoInfo>();
    auto* tiro = Gui().botaoTiro->GetComponent<BalaoInfo>();
    ultra->Abre();
    ASSERT_TRUE(ultra->container->activeSelf());
    // Long enough for the balloon to finish growing to full scale.
    Segundos(0.4);
    EXPECT_FLOAT_EQ(ultra->balaoUltra->localScale().x, 1.0f);
    ultra->Fecha();
    tiro->Abre();  // before the first one's closing ends
    Segundos(0.4);
    // The two balloons share the container. The end of the first one's closing must not switch it
    // off while the second is open, though the first has itself shrunk to 0.
    EXPECT_TRUE(ultra->container->activeSelf());
    EXPECT_FLOAT_EQ(ultra->balaoUltra->localScale().x, 0.0f);
    tiro->Fecha();
    Segundos(0.4);
    // With no balloon left open, the container goes too.
    EXPECT_FALSE(ultra->container->activeSelf());
}

TEST_F(PanelsTest, MissionBlocksFillFromTheSaveAndTheResultsBarRunsFromTheStart) {
    SaveDeJogador(4);
    Save().Save<int32_t>("missaoColetados", 5);
    Save().Save<int32_t>("missaoEtapaAtual", 3);
    Save().Save<int32_t>("missaoAtual", 2);
    // The game variables are made by hand here because the mission fields must be filled before
    // the scene loads and its panels read them.
    auto& go = engine::GameObject::Create("VariaveisDeJogo", false);
    engine::GameObject::DontDestroyOnLoad(go);
    auto& jogo = go.AddComponent<VariaveisDeJogo>();
    VariaveisDeJogo::Instance = &jogo;
    jogo.temMissao = true;
    jogo.missaoQtdEtapa = 10;
    jogo.missaoOuro = 300;
    game::PrepareRun(0, 0);
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Gameplay"));
    Frame();
    auto& m = *ControlaMissaoGP::Instance;
    // The step and its total come first, then the name of mission 2 from the translations.
    EXPECT_EQ(m.inicial.nome->text(), "3/10: " + Localization::Get("missao2"));
    EXPECT_EQ(m.inicial.qtd->text(), "5/10");
    EXPECT_EQ(m.inicial.ouro->text(), "300");
    // 5 × 442 / 10 = 221.
    EXPECT_EQ(m.inicial.barra->width(), 221.0f);
    EXPECT_EQ(m.nomeMissaoAlerta->text(), m.inicial.nome->text());

    // More than the target: the bar stops at its full 442 and the mission counts as complete.
    m.qtdColetados = 12;
    m.AtualizaPause();
    EXPECT_EQ(m.pause.barra->width(), 442.0f);
    EXPECT_TRUE(m.completoPause->activeSelf());

    Gui().telaFinal->SetActive(true);
    m.AtualizaFinal();
    // The bar starts at the 5 the save held when the run began, not at the present 12, so the
    // player sees the run's own progress fill it.
    EXPECT_EQ(m.final.barra->width(), 221.0f);  // where the run began
    EXPECT_TRUE(m.missaoCompleta->activeSelf());
    // Enough time for the bar to reach its end; the completion mark is checked only then.
    Segundos(1.6);
    EXPECT_EQ(m.final.barra->width(), 442.0f);
    EXPECT_TRUE(m.completo->activeSelf());
}

TEST_F(PanelsTest, AchievementPanelFillsEachSlotAndLogsABrokenOne) {
    auto log = std::make_shared<engine::CaptureLogSink>();
    engine::ScopedLogSink escuta(log);
    Corrida();
    auto& a = *ControlaAchievsGUI::Instance;
    // One id for each kind of slot: 7 is a real achievement, 0 an empty slot that waits, and 99
    // lies beyond the 40 entries filled below.
    a.achievsSorteados = {7, 0, 99};
    a.achievsRecolhidos = {1'500, 0, 3};
    a.totalAchievs.assign(40, 2'500'000);
    a.iconesAchievs.assign(40, "icone_achiev");
    a.cumprido1 = false;
    auto* painel = Gui()
                       .achievsContainer->transform()
                       .Find("Achievs")
                       ->gameObject()
                       .GetComponent<ControlaAchievsGUIGP>();
    painel->Atualiza();
    const auto& s0 = painel->slots[0];
    // Both numbers are shortened by cutting: 1,500 to "1K" and 2,500,000 to "2M".
    EXPECT_EQ(s0.coletados->text(), "1K/2M");
    EXPECT_EQ(s0.nome->text(), Localization::Get("achiev7"));
    EXPECT_EQ(s0.barra->width(), 0.0f);  // 1500 × 592 / 2,500,000
    EXPECT_TRUE(s0.blocoAtivo->activeSelf());
    EXPECT_FALSE(painel->slots[1].blocoAtivo->activeSelf());
    EXPECT_TRUE(painel->slots[1].blocoEspera->activeSelf());
    EXPECT_EQ(painel->slots[1].icone->spriteName(), painel->iconeEspera);
    // Id 99 has no target: logged, and its row stays out of the panel.
    EXPECT_TRUE(
        log->Contains(engine::LogLevel::Warning, "CONTROLAACHIEVSGUIGP: achievsSorteados[2] COM PROBLEMA"));
    EXPECT_FALSE(painel->slots[2].fundoAchiev->gameObject().activeSelf());
    // One broken slot doesn't take the panel down: the background stays for the two good ones.
    EXPECT_TRUE(painel->fundo->activeSelf());

    a.achievsRecolhidos[0] = 2'500'000;
    a.cumprido1 = true;
    // The same panel is filled again, so what the first call showed has to be undone: the icon
    // gives way to the check mark.
    painel->Atualiza();
    EXPECT_EQ(s0.barra->width(), 592.0f);
    EXPECT_TRUE(s0.check->activeSelf());
    EXPECT_FALSE(s0.icone->gameObject().activeSelf());
}

// Until achievements are drawn there is nothing to show: no background, no empty rows.
TEST_F(PanelsTest, AnAchievementPanelWithNothingToShowStaysHidden) {
    Corrida();
    // Cleared after the run loads, so that nothing drawn during the loading is left when the pause
    // screen fills the panel.
    ControlaAchievsGUI::Instance->achievsSorteados.clear();
    Toca();
    Gui().IniciaTelaPause();
    auto* painel = Gui()
                       .achievsContainer->transform()
                       .Find("Achievs")
                       ->gameObject()
                       .GetComponent<ControlaAchievsGUIGP>();
    ASSERT_TRUE(painel->fundo);
    EXPECT_FALSE(painel->fundo->activeSelf());
    for (const auto& slot : painel->slots)
        EXPECT_FALSE(slot.fundoAchiev->gameObject().activeSelf());
}

// A gain past the block's end: the bar fills to its end, the level-up shakes the panel, then the rest of
// the gain replays from the start.
TEST_F(PanelsTest, AnXPGainPastTheBlocksEndReplaysTheOverflow) {
    Corrida();
    // The save is written before the results open, because the XP block takes its starting level
    // and bar from it.
    Save().Save<int32_t>("xp", 100'000);
    Save().Save<int32_t>("nivel", 4);
    Gui().telaFinal->SetActive(true);
    auto& xp = *Gui().xpFinal;
    ASSERT_EQ(xp.xpNecessario, 25'000);  // a run opened alone: the scene's value
    // At level 4 the block is 125,000, five times xpNecessario, so the bar starts at 100,000 × 580
    // / 125,000 = 464.
    EXPECT_EQ(xp.barra->width(), 464.0f);
    xp.AtualizaXP(50'000);  // 150,000 of a 125,000 block
    EXPECT_TRUE(xp.passouDeNivel);
    EXPECT_EQ(xp.nivelAtual, 5);
    EXPECT_EQ(xp.resto, 116);  // 150,000 × 580 / 125,000 = 696, 116 past the end
    // The first stretch fills the bar to its end; only then is the text checked for the new level,
    // and resto is back to 0 because the replay has taken it over.
    Segundos(1.1);
    EXPECT_EQ(xp.nivelTexto->text(), "5");
    EXPECT_EQ(xp.resto, 0);
    Segundos(1.1);
    // The second stretch starts from an empty bar and ends at the 116 left over.
    EXPECT_EQ(xp.barra->width(), 116.0f);
    EXPECT_EQ(Save().Load<int32_t>("xp", 0), 100'000);  // the menu credits it
}

TEST_F(PanelsTest, AZeroXPPerLevelDrawsNoBar) {
    Corrida();
    // The zero goes into both the game variables and the block, and Inicia runs again, so the
    // block has no other value to fall back on.
    VariaveisDeJogo::Instance->xpNecessario = 0;
    Gui().telaFinal->SetActive(true);
    auto& xp = *Gui().xpFinal;
    xp.xpNecessario = 0;
    xp.Inicia();
    EXPECT_FALSE(xp.barra->gameObject().activeSelf());
    // With nothing to measure a level by, the gain causes neither a division by zero nor a
    // level-up.
    xp.AtualizaXP(1000);
    EXPECT_FALSE(xp.passouDeNivel);
}

}  // namespace

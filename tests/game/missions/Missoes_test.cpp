/*
 * Checks how the next mission is chosen from the date, how the time left is written, and how the
 * missions block of the menu follows a saved mission. The first two are plain static calls on
 * tables. The rest write the mission's times, stage and item count into the save, let the menu or
 * a lone block start on them, and then compare labels, save and VariaveisDeJogo. The save has to
 * be filled before the start, because the block takes its state from there.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/UiDriver.h"
#include "game/foundation/VariaveisDeJogo.h"
#include "game/missions/ControlaMissoesGUI.h"
#include "game/missions/PromptMissoes.h"
#include "game/scenes/missions/MissoesMenu.h"
#include "tests/game/menus/MenuBarFixture.h"

namespace {

using engine::DateTime;

// A special mission is taken only when its window covers the date and it was not the last special
// one; otherwise the normal turn goes on.
TEST(MissoesEscolha, SpecialMissionsBelongToTheirWindowsAndNormalOnesComeInTurn) {
    struct Caso {
        int mes, dia, ultimaEspecial, ultimaNormal, missao;
    };
    // A normal mission is the last one plus one while the last lies in 9 to 16, so 12 gives 13 and
    // 16 gives 17; 0, -3, 17 and 20 give 9.
    const Caso casos[] = {
        {3, 1, 0, 0, 2},                       // the last day of mission 2's window
        {3, 1, 2, 0, 9},                       // ... a second start in it gets the next normal mission
        {3, 2, 0, 12, 13},                     // 2 to 4 March lie between two windows
        {3, 4, 2, 12, 13},  {3, 5, 2, 13, 3},  // mission 3's window opens
        {3, 20, 3, 13, 14},                    // a second mission in the same window
        {12, 31, 8, 0, 1},                     // mission 1's window runs across the new year
        {1, 15, 0, 0, 1},   {1, 16, 1, 0, 9}, {12, 28, 0, 0, 8}, {6, 1, 0, 17, 9},  // after 17 comes 9
        {6, 1, 0, 16, 17},  {6, 1, 0, 20, 9},  // a saved last mission outside 9-16 starts the turn again
        {6, 1, 0, -3, 9},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ControlaMissoesGUI::Escolhe(c.mes, c.dia, c.ultimaEspecial, c.ultimaNormal), c.missao)
            << c.dia << "/" << c.mes << " after " << c.ultimaEspecial << ", " << c.ultimaNormal;
}

// From 86400 seconds on the text changes to days and hours. What is smaller than the last unit is
// dropped, not rounded: 86399 seconds are 23h 59m 59s and read "23h 59m". A negative time reads as
// zero.
TEST(MissoesEscolha, TheTimeLeftShowsDaysAndHoursOrHoursAndMinutes) {
    EXPECT_EQ(ControlaMissoesGUI::TempoRestante(2 * 86400 + 3 * 3600 + 5 * 60), "2d 03h");
    EXPECT_EQ(ControlaMissoesGUI::TempoRestante(3 * 3600 + 5 * 60), "03h 05m");
    EXPECT_EQ(ControlaMissoesGUI::TempoRestante(86399), "23h 59m");
    EXPECT_EQ(ControlaMissoesGUI::TempoRestante(86400), "1d 00h");
    EXPECT_EQ(ControlaMissoesGUI::TempoRestante(-20), "00h 00m");
}

// The menu as it ships, on a chosen day and mission.
class MissoesTest : public MenuBarTest {
  protected:
    static constexpr const char* kBloco = "Menu/Paginas/Telas/Missoes/Conteudo/Missao/Bloco";

    // 1 June lies in no special window, as the June rows of the table above show, so a special
    // mission can't get in the way unless a test sets another date. The date is set after the base
    // SetUp and before a test saves times counted from LocalNow.
    void SetUp() override {
        MenuBarTest::SetUp();
        SetLocalNow(DateTime(2027, 6, 1, 10, 0, 0));
        Save().Save<int32_t>("faseAtual", 4);
    }
    // A mission running at `etapa` with `coletados` items, `restante` seconds before its end.
    void Missao(int missao, int etapa, int coletados, double restante = 2 * 86400.0) {
        auto& s = Save();
        // The next mission is due one day after this one ends, the same gap a started mission
        // saves (five days against four). A mission that ended less than a day ago is therefore
        // not replaced by a new one at the start.
        s.Save("tempoNovaMissao", LocalNow().AddSeconds(restante + 86400));
        s.Save("tempoFimMissao", LocalNow().AddSeconds(restante));
        s.Save<int32_t>("missaoAtual", missao);
        s.Save<int32_t>("missaoEtapaAtual", etapa);
        s.Save<int32_t>("missaoColetados", coletados);
    }
    ControlaMissoesGUI& Bloco() { return *ControlaMissoesGUI::Instance; }
    std::string Texto(const std::string& caminho) {
        auto* go = engine::ui::UiDriver::Find(std::string(kBloco) + "/" + caminho);
        auto* l = go ? go->GetComponent<engine::ui::Label>() : nullptr;
        return l ? l->text() : "<none>";
    }
};

TEST_F(MissoesTest, ANewSaveStartsTheWindowsMissionAtItsFirstMenuStart) {
    SetLocalNow(DateTime(2027, 3, 1, 9, 0, 0));
    // With no saved time for the next mission, one is due at once. The date must already be set,
    // since the menu's start makes the choice: 1 March with no special mission played gives 2.
    Save().DeleteKey("tempoNovaMissao");
    Abre(100);
    EXPECT_EQ(Bloco().qualMissao, 2);
    EXPECT_TRUE(Bloco().ehNovaMissao);
    EXPECT_TRUE(menu_->ehNovaMissao);
    EXPECT_EQ(Save().Load<int32_t>("ultimaMissaoEspecial", 0), 2);
    EXPECT_EQ(Save().Load<int32_t>("missaoEtapaAtual", 0), 1);
    // Saved at the menu's start, a few frames ago.
    EXPECT_NEAR((Save().Load<DateTime>("tempoNovaMissao", {}) - LocalNow().AddDays(5)).TotalSeconds(), 0.0,
                1.0);
    EXPECT_NEAR((Save().Load<DateTime>("tempoFimMissao", {}) - LocalNow().AddDays(4)).TotalSeconds(), 0.0,
                1.0);
    EXPECT_TRUE(VariaveisDeJogo::Instance->temMissao);
    // Stages count from 1 and the lists from 0, so stage 1 reads entry 0.
    EXPECT_EQ(VariaveisDeJogo::Instance->missaoQtdEtapa, game::kQtdPorEtapa[0]);
    EXPECT_EQ(Texto("Termina"), "4d 00h");
    EXPECT_TRUE(menu_->balao4->gameObject().activeSelf());

    // The tab opens the new mission's introduction, which turns to its details.
    ASSERT_TRUE(Aba(4));
    Seconds(0.5);
    auto* p = menu_->promptMissao->gameObject().GetComponent<PromptMissoes>();
    ASSERT_TRUE(Prompt::Instance->aberto());
    // The two pages lie side by side, kFora apart: the one in view is at 0. Seguir moves both one
    // place to the left, so the first ends at -kFora and the second at 0.
    EXPECT_FLOAT_EQ(p->prompt1->localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(p->prompt2->localPosition().x, PromptMissoes::kFora);
    EXPECT_EQ(p->etapaTexto1->text(), "1/10: Carnival Rush");
    // Showing the introduction uses up the new mission's flag.
    EXPECT_FALSE(Bloco().ehNovaMissao);
    ASSERT_TRUE(Tap("Menu/Prompt/Container/Tela/Missao/Pagina1/Seguir"));
    Seconds(0.6);
    EXPECT_FLOAT_EQ(p->prompt1->localPosition().x, -PromptMissoes::kFora);
    EXPECT_FLOAT_EQ(p->prompt2->localPosition().x, 0.0f);
    EXPECT_EQ(p->qtdExplicacao->text(), "Collect 5 masks");
    EXPECT_EQ(p->terminaEm->text(), "Ends in 4d 00h");
    EXPECT_TRUE(Prompt::Instance->podeFechar);
}

TEST_F(MissoesTest, CollectingAStagePaysItAndMovesToTheNextStage) {
    Missao(12, 3, game::kQtdPorEtapa[2] + 4);
    Save().Save<int32_t>("ouro", 100);
    Save().Save<int32_t>("gemas", 10);
    Abre(100);
    // Each item beyond the stage's amount adds half of the stage's gold. Four extra items add
    // twice the base, so this stage pays three times its listed gold.
    const int ouro = game::kOuroPorEtapa[2] + game::kOuroPorEtapa[2] * 4 / 2;
    EXPECT_EQ(Texto("OuroTexto"), std::to_string(ouro));
    EXPECT_EQ(VariaveisDeJogo::Instance->missaoOuro, ouro);
    ASSERT_TRUE(Aba(4));
    Seconds(0.6);
    ASSERT_TRUE(Tap(std::string(kBloco) + "/Coletar"));
    EXPECT_EQ(Save().Load<int32_t>("ouro", 0), 100 + ouro);
    EXPECT_EQ(Save().Load<int32_t>("gemas", 0), 10 + game::kGemasPorEtapa[2]);
    EXPECT_EQ(Save().Load<int32_t>("missaoEtapaAtual", 0), 4);
    // The four extra items were paid in gold and are not carried over to stage 4.
    EXPECT_EQ(Save().Load<int32_t>("missaoColetados", -1), 0);
    EXPECT_EQ(Texto("Nome"), "4/10: Power Cells");
    EXPECT_EQ(Texto("Coletados"), "0/" + std::to_string(game::kQtdPorEtapa[3]));
    EXPECT_EQ(VariaveisDeJogo::Instance->missaoQtdEtapa, game::kQtdPorEtapa[3]);
    // The button pays once.
    Tap(std::string(kBloco) + "/Coletar");
    // The second tap's result is ignored on purpose: whether or not it reaches the button, stage 4
    // has no items yet and the gold must stay.
    EXPECT_EQ(Save().Load<int32_t>("ouro", 0), 100 + ouro);
}

TEST_F(MissoesTest, CollectingTheTenthStageEndsTheMission) {
    // Exactly the amount asked for is enough to collect.
    Missao(9, 10, game::kQtdPorEtapa[9]);
    Abre(100);
    ASSERT_TRUE(Aba(4));
    Seconds(0.6);
    ASSERT_TRUE(Tap(std::string(kBloco) + "/Coletar"));
    // Stage 0 stands for no mission. The default of -1 tells a saved 0 from a missing key.
    EXPECT_EQ(Save().Load<int32_t>("missaoEtapaAtual", -1), 0);
    EXPECT_FALSE(Bloco().missaoPrincipal->activeSelf());
    EXPECT_TRUE(Bloco().fundoTopo->activeSelf());
    EXPECT_FALSE(VariaveisDeJogo::Instance->temMissao);
}

TEST_F(MissoesTest, SavedValuesOutsideTheirRangeEndTheMissionOrRestartTheTurn) {
    struct Caso {
        int etapa;
        bool roda;
    };
    for (const Caso c : {Caso{11, false}, Caso{-1, false}, Caso{0, false}, Caso{10, true}}) {
        SCOPED_TRACE("stage " + std::to_string(c.etapa));
        Missao(9, c.etapa, 0);
        // The block runs here without the menu. Its amounts are filled in before Frame, which
        // starts it on the saved stage.
        auto& m = engine::GameObject::Create("Bloco").AddComponent<ControlaMissoesGUI>();
        m.qtdPorEtapa.assign(game::kQtdPorEtapa.begin(), game::kQtdPorEtapa.end());
        Frame();
        // Only 1 to 10 are running stages: 10 is kept, while 11 and -1 are set to 0 in memory and
        // in the save.
        EXPECT_EQ(m.etapa != 0, c.roda);
        if (!c.roda) {
            EXPECT_EQ(Save().Load<int32_t>("missaoEtapaAtual", -1), 0);
        }
        engine::GameObject::DestroyImmediate(m.gameObject());
    }
}

TEST_F(MissoesTest, AStageThatAsksForNothingIsNeitherDividedByNorReady) {
    Missao(9, 2, 3);
    auto& m = engine::GameObject::Create("Bloco").AddComponent<ControlaMissoesGUI>();
    // Stage 2 reads the second entry, 0. With 3 items saved, a bare comparison would call the
    // stage ready and the bar's share would be 3 / 0; the block must stay not ready with an empty
    // bar.
    m.qtdPorEtapa = {5, 0, 5, 5, 5, 5, 5, 5, 5, 5};
    auto& barra = engine::GameObject::Create("Barra").AddComponent<engine::ui::Sprite>();
    m.barra = &barra;
    Frame();
    EXPECT_EQ(m.etapa, 2);
    EXPECT_FALSE(m.Pronta());
    EXPECT_EQ(barra.width(), 0.0f);
}

TEST_F(MissoesTest, AMissionPastItsEndShowsNoBlock) {
    // It ended 60 seconds ago and the next is due in 86340, so the menu has neither an old nor a
    // new mission to show.
    Missao(14, 4, 2, -60.0);
    Abre(100);
    EXPECT_FALSE(Bloco().missaoPrincipal->activeSelf());
    EXPECT_TRUE(Bloco().fundoTopo->activeSelf());
    EXPECT_FALSE(VariaveisDeJogo::Instance->temMissao);
}

}  // namespace

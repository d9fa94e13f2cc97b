#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/ui/Localization.h"
#include "game/achievements/ControlaAchievsGUI.h"
#include "game/foundation/GameCatalog.h"
#include "game/runscreens/BotoesSair.h"
#include "tests/game/runscreens/RunScreensFixture.h"

namespace {

using engine::Localization;

class AlertsTest : public RunScreensTest {};

// Each banner: shown for its time, then its exit (0.5 s) ends in its completion step; asked for while the
// pause panel is up, it is dropped with its step. Before the first touch the score stands still, so the
// steps that move it on show plainly.
TEST_F(AlertsTest, EachBannerClosesOnTimeIntoItsStepAndIsDroppedDuringThePause) {
    struct Caso {
        const char* nome;
        std::function<void(ControlaGUIGP&)> pede;
        engine::Ref<engine::GameObject> ControlaGUIGP::*raiz;
        double fecha;
        std::function<double(ControlaGameplay&)> varskDepois;  // none: the step leaves the score
    };
    const Caso casos[] = {
        {"preChefe", [](ControlaGUIGP& g) { g.AlertaPreChefe(0); }, &ControlaGUIGP::alertaPreChefe, 3.0,
         [](ControlaGameplay& g) { return g.varskPreChefe - 1.0; }},
        {"chefe", [](ControlaGUIGP& g) { g.AlertaChefe(); }, &ControlaGUIGP::alertaChefe, 3.0,
         [](ControlaGameplay& g) { return g.metaVarsk; }},
        {"treino", [](ControlaGUIGP& g) { g.AlertaTutorialNiveis(); }, &ControlaGUIGP::alertaTutorial, 2.5,
         [](ControlaGameplay& g) { return g.metaVarsk - 1.0; }},
        {"missao", [](ControlaGUIGP& g) { g.AlertaMissao(); }, &ControlaGUIGP::alertaMissao, 3.0, nullptr},
        {"achiev", [](ControlaGUIGP& g) { g.AlertaAchiev(); }, &ControlaGUIGP::alertaAchiev, 3.0, nullptr},
    };
    for (const auto& c : casos) {
        for (bool pausado : {false, true}) {
            SCOPED_TRACE(std::string(c.nome) + (pausado ? " paused" : ""));
            engine::Time::setTimeScale(1.0f);
            Corrida();
            Gp().varskPreChefe = 500;
            Gp().varsk = 123.0;
            if (pausado) Gui().IniciaTelaPause();
            c.pede(Gui());
            auto& raiz = Gui().*c.raiz;
            EXPECT_EQ(raiz->activeSelf(), !pausado);
            if (pausado) {
                Segundos(25.0);  // the pause's 0.2 stretches 5 s of the run
                EXPECT_FALSE(raiz->activeSelf());
                EXPECT_EQ(Gp().varsk, 123.0);
            } else {
                Segundos(c.fecha - 0.1);
                EXPECT_TRUE(raiz->activeSelf());
                EXPECT_EQ(Gp().varsk, 123.0);
                Segundos(0.7);
                EXPECT_FALSE(raiz->activeSelf());
                EXPECT_FALSE(Gui().alertaMissaoAtivo);
                EXPECT_EQ(Gp().varsk, c.varskDepois ? c.varskDepois(Gp()) : 123.0);
            }
            engine::GameObject::DestroyImmediate(VariaveisDeJogo::Instance->gameObject());
        }
    }
}

// The boss's arrival ends the pre-boss banner early with its exit, which runs the pre-boss step; the
// pre-boss's own close still comes at its time and runs it again.
TEST_F(AlertsTest, TheBossOverThePreBossRunsThePreBossStepEarlyAndAgainAtItsTime) {
    Corrida();
    Gp().varskPreChefe = 500;
    Gui().AlertaPreChefe(1);
    EXPECT_EQ(Gui().tipoPreChefe->text(), Localization::Get("preChefe2"));
    Segundos(1.0);
    Gui().AlertaChefe();
    EXPECT_TRUE(Gui().ArrivedOnBoss());
    Segundos(0.6);
    EXPECT_FALSE(Gui().alertaPreChefe->activeSelf());
    EXPECT_EQ(Gp().varsk, 499.0);
    Gp().varsk = 7.0;
    Segundos(2.0);  // t 3.6: the pre-boss's own close and exit
    EXPECT_EQ(Gp().varsk, 499.0);
    EXPECT_TRUE(Gui().alertaChefe->activeSelf());
    Segundos(1.0);  // t 4.6: the boss's
    EXPECT_EQ(Gp().varsk, Gp().metaVarsk);
    EXPECT_FALSE(Gui().alertaChefe->activeSelf());
}

// The pause hides the banners but keeps their close timers: the ladder still moves on.
TEST_F(AlertsTest, APauseHidesTheBossBannerButItsStepStillComes) {
    Corrida();
    Gui().AlertaChefe();
    Segundos(1.0);
    Gui().IniciaTelaPause();
    EXPECT_FALSE(Gui().alertaChefe->activeSelf());
    Segundos(2.5 / 0.2);
    EXPECT_EQ(Gp().varsk, Gp().metaVarsk);
}

TEST_F(AlertsTest, AchievementBannersWaitForTheMissionAndRestartEachOther) {
    Corrida();
    Gui().AlertaMissao();
    Gui().AlertaAchiev();
    EXPECT_FALSE(Gui().alertaAchiev->activeSelf());
    Segundos(3.6);
    ASSERT_FALSE(Gui().alertaMissaoAtivo);

    Gui().AlertaAchiev();
    Segundos(2.0);
    Gui().AlertaAchiev();  // a second one starts the banner's 3 s again
    Segundos(1.6);
    EXPECT_TRUE(Gui().alertaAchiev->activeSelf());
    EXPECT_EQ(Gui().alertaAcv->transform().localPosition().x, 0.0f);
    Segundos(2.0);
    EXPECT_FALSE(Gui().alertaAchiev->activeSelf());
}

TEST_F(AlertsTest, TheAchievementBannerShowsTheSlotsNameAndIcon) {
    Corrida();
    auto& a = *ControlaAchievsGUI::Instance;
    a.achievsSorteados = {7, 31, 0};
    a.iconesAchievs.assign(40, "icone_achiev");
    a.iconesAchievs[30] = "icone_achiev31";
    Gp().AlertaAchiev(1);
    EXPECT_TRUE(Gui().alertaAchiev->activeSelf());
    EXPECT_EQ(Gp().nomeAchiev->text(), Localization::Get("achiev31"));
    EXPECT_EQ(Gp().imagemAchiev->spriteName(), "icone_achiev31");
    // A slot out of the drawn list opens nothing.
    Gui().alertaAchiev->SetActive(false);
    Gp().AlertaAchiev(5);
    EXPECT_FALSE(Gui().alertaAchiev->activeSelf());
    // A slot whose number has no icon still opens, the failed read logged as the game logs one.
    Gp().AlertaAchiev(2);
    EXPECT_TRUE(Gui().alertaAchiev->activeSelf());
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Info, "CONTROLAGAMEPLAY: iconesAchievs[-1] NAO EXISTE"));
    EXPECT_FALSE(log_->Contains(engine::LogLevel::Warning, "iconesAchievs"));
}

TEST_F(AlertsTest, TheBossLevelCountsInsideItsGang) {
    for (auto [indice, nivel] : {std::pair{0, 1}, {1, 2}, {2, 3}, {3, 1}, {28, 2}, {29, 3}})
        EXPECT_EQ(ControlaGUIGP::NivelDoChefe(indice), nivel) << indice;

    struct Caso {
        int stage, tutorial, chefe, gangue;
    };
    // Stage 3 (index 2) is the first gang's third boss; the intro run always meets it, whatever the save.
    for (auto c : {Caso{3, 100, 2, 0}, Caso{8, 100, 7, 2}, Caso{6, 0, 2, 0}}) {
        SCOPED_TRACE(c.stage * 1000 + c.tutorial);
        Corrida(c.stage, c.tutorial);
        Gui().AlertaChefe();
        const auto& recursos = GameCatalog::Resources();
        EXPECT_EQ(Gui().nivelCh->text(),
                  Localization::Get("nivelChefe") + std::to_string(ControlaGUIGP::NivelDoChefe(c.chefe)));
        EXPECT_EQ(Gui().nomeCh->text(), ControlaRivais::Instance->NomeChefe(c.chefe));
        EXPECT_EQ(Gui().avatarCh->spriteName(), recursos.LoadBossAvatar(c.chefe));
        EXPECT_EQ(Gui().logoGangue->spriteName(), recursos.LoadGangLogo(c.gangue));
        engine::GameObject::DestroyImmediate(VariaveisDeJogo::Instance->gameObject());
    }
}

TEST_F(AlertsTest, TrainingBannerCountsTheRunsRightToLeftInArabic) {
    struct Caso {
        int passo;
        bool arabe;
        const char* texto;
    };
    for (auto c :
         {Caso{30, false, " 1/3"}, Caso{40, false, " 2/3"}, Caso{50, false, " 3/3"}, Caso{30, true, " 3/1"},
          Caso{40, true, " 3/2"}, Caso{50, true, " 3/3"}, Caso{60, false, ""}})
        EXPECT_EQ(ControlaGUIGP::PassoDoTreino(c.passo, c.arabe), c.texto) << c.passo << c.arabe;

    ASSERT_TRUE(Localization::SetLanguage("Arabic"));
    Corrida(1, 40);
    Gui().AlertaTutorialNiveis();
    EXPECT_EQ(Gui().nivelTut->text(), Localization::Get("tutorialTreino") + " 3/2");
    EXPECT_NE(Localization::Get("tutorialTreino"), "tutorialTreino");
}

// The intro run's end: the instruction, then the results, with the tutorial moved on and the intro's XP
// waiting in the save for the menu.
TEST_F(AlertsTest, TheIntroRunsDeathBannerLeadsToTheResults) {
    Corrida(1, 0);
    Toca();
    Gui().AlertaTutorial(1);
    EXPECT_TRUE(Gui().alertaTt->activeSelf());
    EXPECT_EQ(Gui().textoTt->text(), Localization::Get("tutorial6"));
    EXPECT_TRUE(Gui().fundoLente->activeSelf());
    Segundos(3.6);
    EXPECT_FALSE(Gui().alertaTt->activeSelf());
    EXPECT_EQ(Gui().qualTela, Tela::Final_3);
    EXPECT_TRUE(Gui().telaFinal->activeSelf());
    EXPECT_EQ(Save().Load<int32_t>("tutorial", 0), 10);
    EXPECT_EQ(Save().Load<int32_t>("xpColetado", 0), 110000);
}

class QuitDialogTest : public AlertsTest {
  protected:
    // In the run, the finger lifted (paused), then the back key.
    void AbreSair() {
        engine::ui::UiDriver::BackKey();
        Frames(2);
        ASSERT_TRUE(Gui().telaSair->activeSelf());
    }
};

TEST_F(QuitDialogTest, CancelEndsInThePauseOrGivesBackTheTimeScaleItFound) {
    struct Caso {
        bool podePausar;
        float escala;  // before the back key
        float depois;
        bool pausa;
    };
    // In a stage run the pause slows time; at the stage clear (0.4) there is no pause to go back to.
    for (auto c : {Caso{true, 1.0f, 0.2f, true}, Caso{false, 0.4f, 0.4f, false}}) {
        SCOPED_TRACE(c.podePausar);
        engine::Time::setTimeScale(1.0f);
        Corrida();
        Toca();
        Segundos(0.5);
        Gp().totalMoedas = 40;
        Gui().AlertaMissao();
        Gui().podePausar = c.podePausar;
        engine::Time::setTimeScale(c.escala);
        AbreSair();
        EXPECT_EQ(engine::Time::timeScale(), 0.2f);
        EXPECT_FALSE(Gui().alertaMissao->activeSelf());
        EXPECT_FALSE(Gui().alertaMissaoAtivo);
        ASSERT_TRUE(Tap("TelaSair/ContainerSair/BotaoCancel"));
        Segundos(1.7);
        EXPECT_FALSE(Gui().telaSair->activeSelf());
        EXPECT_EQ(Gui().telaPauseAberta, c.pausa);
        EXPECT_EQ(engine::Time::timeScale(), c.depois);
        EXPECT_FALSE(Save().KeyExists("ouroColetado"));
        engine::GameObject::DestroyImmediate(VariaveisDeJogo::Instance->gameObject());
    }
}

TEST_F(QuitDialogTest, MenuAndQuitSaveTheRunsResultsFirst) {
    for (const char* botao : {"BotaoMenu", "BotaoSairDoJogo"}) {
        SCOPED_TRACE(botao);
        Corrida();
        Toca();
        Segundos(0.5);
        Gp().totalMoedas = 40;
        Gp().totalGemas = 3;
        AbreSair();
        ASSERT_TRUE(Tap(std::string("TelaSair/ContainerSair/") + botao));
        EXPECT_EQ(Save().Load<int32_t>("ouroColetado", 0), 40);
        EXPECT_EQ(Save().Load<int32_t>("gemasColetadas", 0), 3);
        if (std::string(botao) == "BotaoMenu") {
            EXPECT_FALSE(Gui().telaSair->GetComponent<BotoesSair>()->colMenu->enabled());
            Frames(3);
            EXPECT_EQ(engine::SceneManager::activeSceneName(), "Menu");
            EXPECT_FALSE(engine::Application::quitRequested());
            engine::GameObject::DestroyImmediate(VariaveisDeJogo::Instance->gameObject());
        } else {
            EXPECT_TRUE(engine::Application::quitRequested());
        }
    }
}

TEST_F(QuitDialogTest, ASecondBackKeyWhileItIsUpChangesNothing) {
    Corrida();
    Toca();
    Segundos(0.5);
    AbreSair();
    // A second press while it is up changes nothing, and Cancel still finds the first scale.
    engine::ui::UiDriver::BackKey();
    Frames(2);
    EXPECT_EQ(Gui().escalaAntesDoSair, 1.0f);
    ASSERT_TRUE(Tap("TelaSair/ContainerSair/BotaoCancel"));
    Segundos(1.7);
    EXPECT_EQ(engine::Time::timeScale(), 0.2f);
    EXPECT_TRUE(Gui().telaPauseAberta);
}

}  // namespace

/*
 * Walks the run's interface through its screens, tracked by qualTela: the start screen, the run
 * with its pause and quit dialog, the death screen, then the results and the menu. The tests move
 * it on with touches, lens taps, the back key and elapsed time, and check that each step also
 * leaves the time scale, gravity and pending timers right. Saved values and the mode are set
 * before Corrida, which loads the run. Where a test loads several runs, VariaveisDeJogo is
 * destroyed between them.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Root.h"
#include "game/car/MoveCarro.h"
#include "game/runscreens/PlacarGP.h"
#include "game/runscreens/ServicosDoGP.h"
#include "tests/game/runscreens/RunScreensFixture.h"

namespace {

class ControlaGUIGPTest : public RunScreensTest {};

TEST_F(ControlaGUIGPTest, FuelBarsPaintTheSavedCountAndAMissingBarIsLogged) {
    Corrida();
    struct Caso {
        int32_t gasolina;
        int vazias;
    };
    // Saved counts outside 0-7 paint as their nearest end.
    for (auto c : {Caso{7, 0}, Caso{0, 7}, Caso{3, 4}, Caso{12, 0}, Caso{-2, 7}}) {
        // Painted full first, so that a bar left empty by the case before is not counted in this
        // one.
        for (auto& b : Gui().barras)
            b->setColor(Gui().corCheia);
        Save().Save<int32_t>("gasolina", c.gasolina);
        Gui().IniciaTopoItens();
        int vazias = 0;
        for (size_t i = 0; i < Gui().barras.size(); ++i) {
            const bool vazia = Gui().barras[i]->color() == Gui().corVazia;
            vazias += vazia;
            // Empty bars are the last ones.
            if (vazia) {
                // Bars empty from the right: with 3 units the 4 empty ones must have index 3 or
                // more.
                EXPECT_GE(static_cast<int>(i), 7 - c.vazias) << c.gasolina;
            }
        }
        EXPECT_EQ(vazias, c.vazias) << c.gasolina;
    }
    auto capture = std::make_shared<engine::CaptureLogSink>();
    engine::ScopedLogSink scoped(capture);
    // With the count at 0 the sixth bar is due for painting too, so the loop has to meet the
    // missing reference and log it.
    Gui().barras[5].reset();
    Save().Save<int32_t>("gasolina", 0);
    Gui().IniciaTopoItens();
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Warning, "CONTROLAGUIGP: barras[i - 1] NAO EXISTE"));
    EXPECT_EQ(Gui().barras[0]->color(), Gui().corVazia);  // the loop went on
}

TEST_F(ControlaGUIGPTest, StartScreenByModeAndTutorialStep) {
    Save().Save<int32_t>("personagem", 12);
    Save().Save<std::string>("nome", "[b]Ace[/b]");
    Corrida();
    Segundos(1.0);
    EXPECT_EQ(Gui().qualTela, Tela::Inicial);
    // The second that has passed lets the buttons finish growing to full scale.
    EXPECT_FLOAT_EQ(Gui().botaoDunveld->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(Gui().botaoJogar->transform().localScale().x, 1.0f);
    EXPECT_TRUE(Gui()._showBanner->enabled());
    EXPECT_EQ(Gui().fotoUsuario->spriteName(), "PERSONAGEM-12");
    // The player's name is their own text: shown literally.
    EXPECT_TRUE(Gui().nomeUsuario->isPlainText());
    // The tags are still in the processed text, so they were not taken as markup.
    EXPECT_EQ(Gui().nomeUsuario->processedText(), "[b]Ace[/b]");
    EXPECT_FALSE(Gui().colLente->enabled());

    engine::GameObject::DestroyImmediate(VariaveisDeJogo::Instance->gameObject());
    Save().Save<int32_t>("personagem", 77);  // no such picture
    Corrida(4, 100, Tipo::Dodge);
    Segundos(1.0);
    // Event runs have no gold icon and no mission, and their title stays at scale 0.
    EXPECT_FALSE(Gui().iconeOuro->activeSelf());
    EXPECT_FALSE(Gui().missao->activeSelf());
    EXPECT_FLOAT_EQ(Gui().tituloInicial->transform().localScale().x, 0.0f);
    // An unknown picture number falls back to PERSONAGEM-100.
    EXPECT_EQ(Gui().fotoUsuario->spriteName(), "PERSONAGEM-100");

    engine::GameObject::DestroyImmediate(VariaveisDeJogo::Instance->gameObject());
    // A training step: the achievements panel takes the banner's place and the ultra booster stays
    // shrunk to nothing.
    Corrida(1, 30);
    Segundos(1.0);
    EXPECT_FALSE(Gui()._showBanner->enabled());
    EXPECT_TRUE(Gui().achievsTutorial->activeSelf());
    EXPECT_FLOAT_EQ(Gui().achievsTutorial->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(Gui().botaoUltra->transform().localScale().x, 0.0f);
}

TEST_F(ControlaGUIGPTest, TheFirstTouchClosesTheStartScreenAndSlidesTheTopBarIn) {
    Corrida();
    Segundos(1.0);
    Toca();
    EXPECT_TRUE(Gui().topo->activeSelf());
    // The top bar is switched on at once, but its items stay hidden and the player's plate starts
    // 600 units to the left, so the slide begins out of view.
    EXPECT_FALSE(Gui().topoItens->activeSelf());
    EXPECT_FLOAT_EQ(Gui().barraUsuario->transform().localPosition().x, -600.0f);
    Segundos(1.0);
    EXPECT_NEAR(Gui().barraUsuario->transform().localPosition().x, 0.0f, 1e-3f);
    EXPECT_NEAR(Gui().barraComputador->transform().localPosition().x, 0.0f, 1e-3f);
    EXPECT_FALSE(Gui().telaInicial->activeSelf());
    EXPECT_FALSE(Gui()._showBanner->enabled());
}

// The opponent's plate names whom the run is up against: the stage's next rival, the intro run's boss, the
// training run's step; its photo and the score still missing follow the rival as the score passes it.
TEST_F(ControlaGUIGPTest, TheOpponentPlateShowsTheNextRivalAndFollowsTheScore) {
    const std::string treino = engine::Localization::Get("tutorialTreino") + " 1/3";
    // 100 is a normal stage run, 0 the intro and 30 the first training run. All three load stage
    // 4, yet only the first shows that stage's rival; the intro shows boss index 2 instead.
    for (int tutorial : {100, 0, 30}) {
        SCOPED_TRACE(tutorial);
        Corrida(4, tutorial);
        const auto& r = *ControlaRivais::Instance;
        auto* placar = Gui().gameObject().GetComponent<PlacarGP>();
        ASSERT_NE(placar, nullptr);
        // The plate is filled while the run updates, so it needs a frame before it is read.
        Frame();
        const std::string nome = tutorial == 100 ? r.NomeRival(12) : tutorial == 0 ? r.NomeChefe(2) : treino;
        const std::string foto = tutorial == 100 ? r.Rival(12) : tutorial == 0 ? r.Chefe(2) : "TUTORIAL-1";
        EXPECT_EQ(placar->nomeRival->text(), nome);
        EXPECT_EQ(placar->fotoRival->spriteName(), foto);
        engine::GameObject::DestroyImmediate(VariaveisDeJogo::Instance->gameObject());
    }

    Corrida(4);
    const auto& r = *ControlaRivais::Instance;
    auto* placar = Gui().gameObject().GetComponent<PlacarGP>();
    Toca();
    Segundos(1.0);
    EXPECT_EQ(placar->varskRival->text(), Gp().varskRivaisTexto);
    EXPECT_FALSE(placar->varskRival->text().empty());
    // One point past the first rival's score is enough to move the plate from rival 12 to 13.
    Gp().varsk = Gp().varskRivais[0] + 1.0;
    Segundos(1.0);
    EXPECT_EQ(placar->nomeRival->text(), r.NomeRival(13));
    EXPECT_EQ(placar->fotoRival->spriteName(), r.Rival(13));
    EXPECT_EQ(placar->varsk->text(), Gp().varskTexto);
}

TEST_F(ControlaGUIGPTest, PostGameKeepsTheOpponentBarOutOfView) {
    // Written before the run loads. With the story finished there is no opponent to show, so the
    // bar stays at 600, out on the right, instead of sliding to 0.
    Save().Save<bool>("fim", true);
    Corrida(30);
    Toca();
    Segundos(1.0);
    EXPECT_FLOAT_EQ(Gui().barraComputador->transform().localPosition().x, 600.0f);
}

TEST_F(ControlaGUIGPTest, PauseSlowsOnlyStageRunsAndResumeRestoresTheTimeScale) {
    struct Caso {
        Tipo modo;
        float pausa;
        bool painel;
    };
    for (auto c : {Caso{Tipo::Normal, 0.2f, true}, Caso{Tipo::Dodge, 1.0f, false},
                   Caso{Tipo::Bullet, 1.0f, false}, Caso{Tipo::Heavy, 1.0f, false}}) {
        // Marks car 1 as owned, so that the event modes have a car to use.
        Save().Save<int32_t>("histCarro1", 1);
        Corrida(4, 100, c.modo);
        Toca();
        Segundos(0.5);
        Gui().IniciaTelaPause();
        EXPECT_EQ(engine::Time::timeScale(), c.pausa) << static_cast<int>(c.modo);
        // The event modes open no panel and keep full speed, yet the two checks below hold for
        // them too: the run still counts as paused.
        EXPECT_EQ(Gui().telaPause->activeSelf(), c.painel);
        EXPECT_EQ(Gui().qualTela, Tela::Pause);
        EXPECT_TRUE(Gui().telaPauseAberta);
        EXPECT_FALSE(Gui().colLente->enabled());
        // With bullet set, resuming goes back to a time scale of 0.6 instead of 1, so a pause does
        // not cancel the slow motion.
        MoveCarro::Instance->bullet = true;
        Gui().TiraTelaPause();
        EXPECT_EQ(engine::Time::timeScale(), 0.6f);
        MoveCarro::Instance->bullet = false;
        Gui().IniciaTelaPause();
        Gui().TiraTelaPause();
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_EQ(Gui().qualTela, Tela::Pause);  // kept while playing on
        // The panel leaves with an exit animation, so the pause counts as closed only after it has
        // run.
        Segundos(0.6);
        EXPECT_FALSE(Gui().telaPauseAberta);
        EXPECT_FALSE(Gui().telaPause->activeSelf());
        engine::GameObject::DestroyImmediate(VariaveisDeJogo::Instance->gameObject());
    }
}

TEST_F(ControlaGUIGPTest, NoPauseOnceForbiddenOrWhileTheQuitDialogIsUp) {
    Corrida();
    Toca();
    Gui().podePausar = false;
    Gui().IniciaTelaPause();
    EXPECT_FALSE(Gui().telaPauseAberta);
    Gui().podePausar = true;
    // The dialog is switched on directly, without the back key, so that just its presence blocks
    // the pause.
    Gui().telaSair->SetActive(true);
    Gui().IniciaTelaPause();
    EXPECT_FALSE(Gui().telaPauseAberta);
    // A refused pause must leave the time scale alone as well.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(ControlaGUIGPTest, TheBackKeyByScreen) {
    Corrida();
    Segundos(0.5);
    // On the start screen the back key does nothing: no dialog, no slowdown.
    engine::ui::UiDriver::BackKey();
    Frames(3);
    EXPECT_EQ(Gui().qualTela, Tela::Inicial);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    // In the run, alive: time slows and the quit dialog opens; its Cancel leaves the run paused.
    Toca();
    Segundos(1.0);
    engine::ui::UiDriver::BackKey();
    Frames(3);
    EXPECT_EQ(engine::Time::timeScale(), 0.2f);
    EXPECT_TRUE(Gui().telaSair->activeSelf());
    ASSERT_TRUE(Tap("TelaSair/ContainerSair/BotaoCancel"));
    Segundos(1.7);  // its 0.3 s slide at a time scale of 0.2
    EXPECT_FALSE(Gui().telaSair->activeSelf());
    // Cancel left the run paused, so it is resumed before the car is made to die.
    Gui().TiraTelaPause();

    // Dead: a lens tap, so the death screen gives way to the results.
    Gp().temMissao = true;
    Morre();
    ASSERT_EQ(Gui().qualTela, Tela::Morto);
    engine::ui::UiDriver::BackKey();
    Frames(3);
    EXPECT_EQ(Gui().qualTela, Tela::Final_1);
    EXPECT_TRUE(Gui().telaFinal->activeSelf());

    // On the revive video's search panel: the panel closes and the death screen is back.
    int fechado = 0;
    // Replaces the service's close call with a counter, which shows that the back key asks for it
    // exactly once.
    ServicosDoGP::fechaBuscaAd = [&] { ++fechado; };
    // The screen is set by hand, as the back key chooses its action by qualTela.
    Gui().qualTela = Tela::BuscaAdContinue;
    engine::ui::UiDriver::BackKey();
    Frames(3);
    EXPECT_EQ(fechado, 1);
    EXPECT_EQ(Gui().qualTela, Tela::Morto);
}

TEST_F(ControlaGUIGPTest, LensTapsWalkTheResultsAndASkippedPanelsTimerNeverFires) {
    Corrida();
    Toca();
    Segundos(1.0);
    Gp().temMissao = true;
    Morre();
    Segundos(0.5);
    ASSERT_TRUE(Tap("FundoLente"));
    EXPECT_EQ(Gui().qualTela, Tela::Final_1);
    // The tap must cancel the death screen's pending timer, or it would move the results on later
    // by itself.
    EXPECT_FALSE(Gui().IsInvoking("Cronometro"));
    Segundos(1.0);
    ASSERT_TRUE(Tap("FundoLente"));
    EXPECT_EQ(Gui().qualTela, Tela::Final_2);
    // The mission panel's 4 s would have been up 3 s from here.
    Segundos(3.5);
    // A mission timer left running would have fired at 3 s and already shown Final_3. At 3.5 s the
    // panel is still up, and it moves on by its own timer before 4.1 s.
    EXPECT_EQ(Gui().qualTela, Tela::Final_2);
    Segundos(0.6);
    EXPECT_EQ(Gui().qualTela, Tela::Final_3);
    // On the last results panel a tap leaves the run, and the interface goes away with its scene.
    ASSERT_TRUE(Tap("FundoLente"));
    Frames(3);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Menu");
    EXPECT_FALSE(ControlaGUIGP::Instance);
}

TEST_F(ControlaGUIGPTest, TheMenuIsPreloadedAndActivatedOnlyWhenTheRunLeaves) {
    Corrida();
    Segundos(2.0);
    ASSERT_TRUE(Gui().asyncLoad);
    // The menu is loaded in the background but held back, so even after 2 s the load is not done
    // and the run stays the active scene.
    EXPECT_FALSE(Gui().asyncLoad->isDone());
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Gameplay");
    // The state a death or a stage clear can leave behind: slowed time and gravity along -y.
    // Permite must put both back before the menu takes over.
    engine::Time::setTimeScale(0.4f);
    engine::Physics::setGravity({0.0f, -9.8f, 0.0f});
    Gui().Permite();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(engine::Physics::gravity().z, -9.8f);
    Frames(3);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Menu");
}

TEST_F(ControlaGUIGPTest, ATapOnAButtonNeverSteers) {
    Corrida();
    Segundos(1.0);
    // The middle booster lies on the road's screen: the finger lands on it and the run does not start.
    ASSERT_TRUE(engine::ui::UiDriver::CanTap("GUIGP/TelaInicial/Principal/BotaoTiro"));
    auto* botao = Gui().botaoTiro.get();
    const auto centro = botao->GetComponent<engine::ui::TapArea>()->worldCenter();
    // Injected touches are in screen coordinates, so the button's centre is converted from the
    // interface's world first.
    const auto tela = engine::ui::Root::first()->WorldToScreen(centro);
    // A raw touch instead of Tap, so that it arrives by the same input that would steer the car or
    // start the run.
    engine::Input::InjectTouch(engine::TouchPhase::Began, tela);
    Frame();
    EXPECT_TRUE(MoveCarro::Instance->clicouUI);
    EXPECT_FALSE(Gp().primeiroToque);
    engine::Input::InjectTouch(engine::TouchPhase::Ended, tela);
    Frame();
    // Lifting the finger pauses a run in progress; here no run has started, so the release must
    // not open the pause.
    EXPECT_FALSE(Gui().telaPauseAberta);
}

}  // namespace

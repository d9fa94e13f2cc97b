#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Localization.h"
#include "game/dronescreen/ControlaTelaDrones.h"
#include "game/foundation/ControlaGasolina.h"
#include "game/foundation/ControlaOuro.h"
#include "game/foundation/GameCatalog.h"
#include "game/foundation/SaveGame.h"
#include "game/run/TutorialGP.h"
#include "tests/game/menus/MenuBarFixture.h"

namespace {

using engine::ui::UiDriver;

constexpr const char* kCol = "Menu/Tutorial/Overlay/Col";
constexpr const char* kPai = "Menu/Tutorial/Pai/";
constexpr const char* kFechaMapa = "Menu/PromptUI/Holder/Prompt-Mapa(Clone)/Container/Topo/Fechar";

class TutorialMenuTest : public MenuBarTest {
  public:
    // For the table's actions.
    void Espera(double segundos) { Seconds(segundos); }
    TutorialMenu& Tut() { return *tutorial_; }

  protected:
    int Salvo() { return Save().Load<int32_t>("tutorial", -1); }
    bool Sobreposto() { return tutorial_->tutorialGO->activeSelf(); }
    // The control is lifted above the overlay.
    static bool Levantado(const std::string& nome) { return UiDriver::Find(kPai + nome) != nullptr; }
    static bool ToqueLevantado(const std::string& nome) { return Tap(kPai + nome); }
    static std::string Texto(const char* chave) { return engine::Localization::Get(chave); }
    // Boss 1 beaten: stage 4, the second stage group, still in the first car.
    void Estagio1() {
        Save().Save<int32_t>("faseAtual", 4);
        Save().Save<int32_t>("carroAtual", 1);
    }
};

// What the menu shows as it starts, by the saved step, whether the level-up prompt waits (p) and whether a
// run has just ended (g).
TEST_F(TutorialMenuTest, TheStartRoutineShowsTheSavedStepsDisplayUnlessARunOrALevelUpComesFirst) {
    struct Caso {
        int passo;
        bool p, g;
        bool sobreposto;
        int memoria, salvo;
        const char* texto;  // of the instructor's balloon, or of the shop balloon
        const char* levantado;
        int inicio, fim;  // "tutorial_begin" and "tutorial_complete"
        // The app ended between the stage-clear prize and the map ("passouFase" 2).
        bool antesDoMapa = false;
    };
    const std::vector<Caso> casos = {
        {0, false, false, true, 0, 0, "tutorial1", nullptr, 1, 0},
        {10, false, false, true, 10, 10, "tutorial10", nullptr, 0, 0},
        {10, true, false, false, 10, 10, nullptr, nullptr, 0, 0},
        {10, false, true, false, 10, 10, nullptr, nullptr, 0, 0},
        // Restarted after the upgrade: the home tab the menu opens on moves on to Play.
        {20, false, false, false, 21, 20, nullptr, "Jogar", 0, 0},
        {30, false, true, true, 30, 30, "tutorial30", "Mapa", 0, 0},
        {40, false, true, true, 40, 40, "tutorial40", "Botao2", 0, 0},
        {50, false, true, true, 50, 50, "tutorial50", "Botao5", 0, 1},
        {51, false, false, true, 52, 51, "tutorial51", "Personagens", 0, 0},
        {70, false, false, false, 71, 71, nullptr, nullptr, 0, 0},
        {70, true, false, false, 70, 70, nullptr, nullptr, 0, 0},
        {70, false, true, false, 70, 70, nullptr, nullptr, 0, 0},
        // A stage clear interrupted by the restart opens the map again; the start routine runs while it is
        // open, so the restart skips the missions step as it does without the map.
        {70, false, false, false, 71, 71, nullptr, nullptr, 0, 0, true},
        // The free chest's first check moves 60 on to 61.
        {60, false, false, false, 61, 61, nullptr, nullptr, 0, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE("step " + std::to_string(c.passo) + (c.p ? " p" : "") + (c.g ? " g" : ""));
        TearDown();
        SetUp();
        const bool p = c.p;
        TutorialMenu::passouDeNivel = [p] { return p; };
        if (c.antesDoMapa) Save().Save<int32_t>("passouFase", 2);
        Abre(c.passo, c.g);
        Seconds(1.0);
        // The interrupted stage clear opens the boss map again; its close runs the stage check.
        if (c.antesDoMapa) {
            ASSERT_TRUE(Tap(kFechaMapa));
            Seconds(1.0);
        }
        EXPECT_EQ(Sobreposto(), c.sobreposto);
        EXPECT_EQ(tutorial_->tutorial, c.memoria);
        EXPECT_EQ(Salvo(), c.salvo);
        if (c.texto) {
            const bool loja = c.passo == 40 || c.passo == 50;
            const auto& label = c.passo == 70 ? tutorial_->textoMissoes
                                : loja        ? tutorial_->textoLoja
                                              : tutorial_->texto;
            EXPECT_EQ(label->text(), Texto(c.texto));
        }
        if (c.levantado) {
            EXPECT_TRUE(Levantado(c.levantado));
        }
        EXPECT_EQ(Eventos("tutorial_begin"), c.inicio);
        EXPECT_EQ(Eventos("tutorial_complete"), c.fim);
        EXPECT_EQ(tutorial_->temTutorial, c.sobreposto);
        if (c.passo == 51) {
            EXPECT_EQ(Save().Load<int32_t>("nivelHovercraft", 0), 1);  // given at 51
        }
    }
}

// Every guided step: from where, by what, to which step in memory and in the save.
TEST_F(TutorialMenuTest, EachTriggerMovesTheStepOnAsTheTransitionTableSays) {
    using Acao = std::function<void(TutorialMenuTest&)>;
    const auto col = [](TutorialMenuTest& t) {
        ASSERT_TRUE(Tap(kCol));
        t.Espera(1.0);
    };
    // The tutorial's map: its close button comes after the guided scroll and starts the second training run.
    const auto fechaMapa = [](TutorialMenuTest& t) {
        t.Espera(4.5);
        ASSERT_TRUE(Tap(kFechaMapa));
        t.Espera(1.0);
    };
    const auto levantado = [](const char* nome) {
        return [nome](TutorialMenuTest& t) {
            ASSERT_TRUE(ToqueLevantado(nome)) << nome;
            t.Espera(1.0);
        };
    };
    // The chest's cells, as the training run before it pays them; the chest opened, then its prize taken.
    const auto celulas = [](TutorialMenuTest&) {
        SaveGame::Instance().Save<int32_t>("droneCells", 50);
        ControlaTelaDrones::Instance->AtualizaPossibilidade();
    };
    const auto bau = [](TutorialMenuTest& t) {
        t.Espera(0.5);
        ASSERT_TRUE(Tap("Menu/TelaDrones/Bau/Toque"));
        t.Espera(0.5);
    };
    const auto voltar = [](TutorialMenuTest& t) {
        Voltar();
        t.Espera(1.0);
    };
    struct Caso {
        const char* nome;
        int inicio;
        bool p;
        std::vector<Acao> acoes;
        int memoria, salvo;
    };
    const std::vector<Caso> casos = {
        {"0 tap area", 0, false, {col}, 1, 0},
        {"0 back key", 0, false, {voltar}, 1, 0},
        {"1 tap area: Play lifted", 0, false, {col, col}, 2, 0},
        {"1 back key", 0, false, {voltar, voltar}, 2, 0},
        {"intro run's Play", 0, false, {col, col, levantado("Jogar")}, 2, 0},
        {"10 tap area", 10, false, {col}, 12, 10},
        {"12 cars tab", 10, false, {col, levantado("Botao1")}, 13, 10},
        {"13 side-weapon upgrade",
         10,
         false,
         {col, levantado("Botao1"), levantado("BotaoUpgradeLateral")},
         20,
         20},
        {"20 race tab",
         10,
         false,
         {col, levantado("Botao1"), levantado("BotaoUpgradeLateral"), levantado("Botao3")},
         21,
         20},
        {"21 Play", 20, false, {levantado("Jogar")}, 21, 30},
        {"30 map", 30, false, {levantado("Mapa"), fechaMapa}, 31, 40},
        {"40 drones tab", 40, false, {levantado("Botao2")}, 41, 40},
        {"41 drone chest",
         40,
         false,
         {levantado("Botao2"), celulas, levantado("BotaoBau"), bau, bau},
         41,
         50},
        {"50 shop tab", 50, false, {levantado("Botao5")}, 51, 51},
        {"52 characters", 51, false, {levantado("Personagens")}, 52, 51},
        {"70 missions tab",
         70,
         true,
         {[](TutorialMenuTest& t) {
              t.Tut().AbreTutorialMissoes();
              t.Espera(1.0);
          },
          levantado("Botao4")},
         71,
         71},
        {"80 power-ups hook",
         80,
         true,
         {[](TutorialMenuTest& t) {
             t.Tut().AbreTutorialMecanico();
             t.Espera(1.0);
             t.Tut().MudaTutorial();
         }},
         81,
         80},
        {"90 cars tab, then the car bought",
         90,
         true,
         {[](TutorialMenuTest& t) {
              t.Tut().AbreTutorialPersonagem();
              t.Espera(1.0);
          },
          levantado("Botao1"), levantado("BotaoCompraCarro")},
         100,
         100},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TearDown();
        SetUp();
        const bool p = c.p;
        TutorialMenu::passouDeNivel = [p] { return p; };
        if (c.inicio == 90) Estagio1();
        // Back from the intro run with its gold: the garage's side-weapon upgrade is paid, no dialog opens.
        if (c.inicio == 10) Save().Save<int32_t>("ouro", 5000);
        Abre(c.inicio);
        Seconds(1.0);
        for (const auto& a : c.acoes)
            a(*this);
        EXPECT_EQ(tutorial_->tutorial, c.memoria);
        EXPECT_EQ(Salvo(), c.salvo);
    }
}

// The menu opens sliding the tabs to the home row while the start routine lifts one: it is lifted where it
// rests in the bar, not where the slide would take it in the lifted parent's space.
TEST_F(TutorialMenuTest, ATabLiftedAsTheMenuOpensStaysWhereItRestsInTheBar) {
    Abre(40);
    Seconds(1.0);
    ASSERT_TRUE(Levantado("Botao2"));
    auto& barra = UiDriver::Find("Menu/BarraMenu/Faixa/Botoes")->transform();
    const float x = ControlaMenu::kLayout[size_t(ControlaMenu::kAbaInicio - 1)][1];
    EXPECT_NEAR(tutorial_->botaoDrones->position().x, barra.TransformPoint({x, 0, 0}).x, 0.01f);
}

TEST_F(TutorialMenuTest, TheIntroSendsPlayStraightIntoTheIntroRunWithTheHandShrinking) {
    Abre(0);
    Seconds(1.0);
    EXPECT_EQ(tutorial_->texto->text(), Texto("tutorial1"));
    ASSERT_TRUE(Tap(kCol));
    Seconds(1.0);
    EXPECT_TRUE(UiDriver::IsShown("Menu/Tutorial/Overlay/BalaoIntro/Texto"));
    ASSERT_TRUE(Tap(kCol));
    Seconds(1.0);
    EXPECT_EQ(tutorial_->texto->text(), Texto("tutorial4"));
    EXPECT_FLOAT_EQ(tutorial_->mao->localScale().x, 1.0f);
    ASSERT_TRUE(ToqueLevantado("Jogar"));
    Seconds(0.5);
    EXPECT_FLOAT_EQ(tutorial_->mao->localScale().x, 0.0f);  // the fuel's hand is the tutorial's
    EXPECT_EQ(ControlaGasolina::Instance->qtdGasolina, ControlaGasolina::Instance->qtdMaxima);  // unlimited
}

TEST_F(TutorialMenuTest, TheBackKeyMovesOnlyTheIntroAndTheLevelUpStepsWithThePromptClosed) {
    struct Caso {
        int passo;
        bool promptAberto;
        int depois;
    };
    for (const auto& c : std::vector<Caso>{{0, false, 1},
                                           {0, true, 1},
                                           {10, false, 12},
                                           {10, true, 10},
                                           {30, false, 30},
                                           {40, false, 40}}) {
        SCOPED_TRACE(std::to_string(c.passo) + (c.promptAberto ? " with the prompt open" : ""));
        TearDown();
        SetUp();
        const bool aberto = c.promptAberto;
        TutorialMenu::passouNivelAberto = [aberto] { return aberto; };
        Abre(c.passo, true);
        if (c.passo == 10 && !c.promptAberto) tutorial_->AbreTutorialPersonagem();
        Seconds(1.0);
        Voltar();
        Seconds(1.0);
        EXPECT_EQ(tutorial_->tutorial, c.depois);
        // The general handler leaves the key to the tutorial up to 50: no quit question.
        EXPECT_FALSE(Prompt::Instance->aberto());
    }
}

TEST_F(TutorialMenuTest, TheTutorialCountsAsFinishedFromFiftyInTheMenuTheRunOrOutsideBoth) {
    EXPECT_TRUE(TutorialMenu::TutorialFinished());
    auto& gp = engine::GameObject::Create("TutorialGP").AddComponent<TutorialGP>();
    gp.tutorial = 49;
    EXPECT_FALSE(TutorialMenu::TutorialFinished());
    gp.tutorial = 50;
    EXPECT_TRUE(TutorialMenu::TutorialFinished());
    Abre(49);
    EXPECT_FALSE(TutorialMenu::TutorialFinished());
    tutorial_->tutorial = 50;
    EXPECT_TRUE(TutorialMenu::TutorialFinished());
    EXPECT_EQ(ServicosDoMenu::PassoTutorial(), 50);  // the fuel and the back key read the menu's copy
    for (int passo : {52, 90}) {
        tutorial_->tutorial = passo;
        tutorial_->col->setEnabled(false);
        tutorial_->LiberaCol();
        EXPECT_FALSE(tutorial_->col->enabled()) << passo;
    }
}

TEST_F(TutorialMenuTest, TheMechanicGivesThePriceOfTheFirstVehiclePowerUpWhenTheGoldIsShort) {
    struct Caso {
        int ouro, depois;
    };
    for (const auto& c : std::vector<Caso>{{100, 600}, {499, 999}, {500, 500}, {900, 900}}) {
        TearDown();
        SetUp();
        Save().Save<int32_t>("ouro", c.ouro);
        Abre(80, true);
        // A price of the test's own, over the power-up shop's.
        TutorialMenu::primeiroPrecoVeiculo = [] { return 500; };
        tutorial_->AbreTutorialMecanico();
        EXPECT_EQ(ControlaOuro::Instance->ouroAtual, c.depois) << c.ouro;
        Seconds(1.0);
        EXPECT_TRUE(Levantado("PowerUps"));
        tutorial_->TiraTutorialMecanico();
        EXPECT_FALSE(Levantado("PowerUps"));
    }
    tutorial_->MudaTutorial();
    EXPECT_TRUE(
        log_->Contains(engine::LogLevel::Error, "Error on tutorial step 80: PowerUpScreen not opened"));
    tutorial_->MudaTutorial();
    EXPECT_TRUE(
        log_->Contains(engine::LogLevel::Error, "Error on tutorial step 81: PowerUpScreen not opened"));
    EXPECT_EQ(tutorial_->tutorial, 82);
}

TEST_F(TutorialMenuTest, SkippingFitsTheFirstCarWithoutLoweringWhatWasBoughtAndReopensTheMenuAtFifty) {
    // The shipped catalog: the skip paints the first car in its own colour.
    GameCatalog::SetFolder(std::filesystem::path(BRIMVALE_SOURCE_DIR) / "data" / "catalog");
    engine::SceneManager::RegisterScene("Menu", [] { game::BuildMenuScene(); });
    Save().Save<int32_t>("armaAtual", 1);
    Save().Save<int32_t>("lateralAtual", 4);  // bought in the garage before skipping
    Save().Save<int32_t>("nivelDrone1", 0);
    Abre(20);
    Seconds(1.0);
    ASSERT_TRUE(Tap("Menu/Tutorial/Botoes/Pular"));
    EXPECT_EQ(tutorial_->tutorial, 50);
    for (const auto& [chave, valor] : std::vector<std::pair<const char*, int>>{{"histCarro1", 1},
                                                                               {"histArma1", 3},
                                                                               {"histLateral1", 1},
                                                                               {"histArmadura1", 2},
                                                                               {"histEspecial1", 1},
                                                                               {"carroEmUso", 1},
                                                                               {"carroAtual", 1},
                                                                               {"armaAtual", 3},
                                                                               {"lateralAtual", 4},
                                                                               {"armaduraAtual", 2},
                                                                               {"especialAtual", 1},
                                                                               {"nivelHovercraft", 1},
                                                                               {"tutorial", 50},
                                                                               {"nivelDrone1", 1}})
        EXPECT_EQ(Save().Load<int32_t>(chave, -1), valor) << chave;
    EXPECT_EQ(Save().Load<engine::Color>("histCor1", engine::Color::black),
              engine::Color(0.0f, 0.678f, 1.0f, 1));  // the new save's "corAtual": one colour
    Frame();                                          // the reload
    Frame();
    Frame();
    ASSERT_TRUE(TutorialMenu::Instance);
    EXPECT_EQ(TutorialMenu::Instance->tutorial, 50);
    EXPECT_EQ(Eventos("tutorial_complete"), 1);
    EXPECT_FALSE(TutorialMenu::Instance->pularTutorial->activeSelf());  // hidden from 50 on
    Seconds(1.0);
    EXPECT_EQ(TutorialMenu::Instance->textoLoja->text(), Texto("tutorial50"));
}

TEST_F(TutorialMenuTest, TheSoundButtonTogglesTheSoundPreferenceAndItsIcon) {
    Abre(0);
    auto& icone =
        *UiDriver::Find("Menu/Tutorial/Overlay/Botoes/Som/Icone")->GetComponent<engine::ui::Sprite>();
    EXPECT_EQ(icone.spriteName(), "SOM");
    ASSERT_TRUE(Tap("Menu/Tutorial/Overlay/Botoes/Som"));
    EXPECT_EQ(engine::Preferences::Instance().GetInt("som", -1), 0);
    EXPECT_EQ(icone.spriteName(), "SEM-SOM");
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    ASSERT_TRUE(Tap("Menu/Tutorial/Overlay/Botoes/Som"));
    EXPECT_EQ(engine::Preferences::Instance().GetInt("som", -1), 1);
    EXPECT_EQ(icone.spriteName(), "SOM");
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
}

}  // namespace

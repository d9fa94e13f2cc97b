/*
 * Checks the run's progress bar and the dated seasonal features. The bar tests load a run, change
 * the score, record or rival state on the run object, and step frames until the bar has read it.
 * The season tests check date windows and the run counter as plain functions, then follow the
 * counter through a real run to the chest that pays it out. Several of them replace process-wide
 * state, the clock or the remote defaults.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Clock.h"
#include "engine/text/DateTime.h"
#include "engine/ui/Root.h"
#include "game/foundation/ControlaDroneCells.h"
#include "game/foundation/ControlaGemas.h"
#include "game/foundation/ControlaOuro.h"
#include "game/liveops/FogoBau.h"
#include "game/runscreens/ControlaTelaThanks.h"
#include "game/runscreens/DatasEspeciais.h"
#include "game/runscreens/DatasEspeciaisGP.h"
#include "game/runscreens/ProgressIndicator.h"
#include "game/scenes/menu/MenuParts.h"
#include "tests/game/runscreens/RunScreensFixture.h"

namespace {

using engine::DateTime;

class ProgressTest : public RunScreensTest {
  protected:
    // Returns null when the path or the component is missing, so a test that dereferences it
    // relies on the run scene having built the bar.
    ProgressIndicator* Barra() {
        auto* t = Gui().transform().Find("Progresso/ProgressIndicator");
        return t ? t->gameObject().GetComponent<ProgressIndicator>() : nullptr;
    }
    // Reads the y coordinate, because the bar is vertical and its markers travel along y.
    float X(const engine::Ref<engine::ui::Image>& i) {
        return i->gameObject().GetComponent<engine::ui::RectTransform>()->anchoredPosition().y;
    }
};

TEST_F(ProgressTest, TheBarIsHiddenInEventPostGameAndTutorialRuns) {
    struct Caso {
        int tutorial;
        Tipo modo;
        bool fim;
        bool mostra;
    };
    // The first case is the one that shows the bar. Each other case changes a single condition
    // from it: the tutorial step, the mode or the finished-game flag.
    for (auto c : {Caso{100, Tipo::Normal, false, true}, Caso{59, Tipo::Normal, false, false},
                   Caso{100, Tipo::Rush, false, false}, Caso{100, Tipo::Normal, true, false}}) {
        SCOPED_TRACE(c.tutorial);
        Save().Save<bool>("fim", c.fim);
        Save().Save<int32_t>("histCarro1", 1);
        Corrida(4, c.tutorial, c.modo);
        Frames(2);
        EXPECT_EQ(Barra()->gameObject().activeSelf(), c.mostra);
        // Removes the game variables so that the mode of this case does not carry over into the
        // next run.
        engine::GameObject::DestroyImmediate(VariaveisDeJogo::Instance->gameObject());
    }
}

TEST_F(ProgressTest, MarkersStandAtTheirScoresAndTheBarHidesBehindScreensAndTheBoss) {
    Save().Save<double>("melhorDunveldGrande", 1.0);
    Corrida();
    // Set after the run has loaded, so InitializeRecord is called by hand below to place the
    // marker from this value.
    Gp().melhorDunveld = Gp().metaVarsk / 4.0;
    Frames(2);
    auto& b = *Barra();
    b.InitializeRecord();
    ASSERT_TRUE(b._showRecordProgress);
    // The bar spans y from -500 to 500, so a quarter of the goal is 0.25 * 1000 - 500 = -250.
    EXPECT_FLOAT_EQ(b._recordTransform->anchoredPosition().y, -250.0f);  // a quarter of the way up 1000
    ASSERT_TRUE(b._rivalProgress);  // the stage's first rival, none beaten
    EXPECT_FLOAT_EQ(*b._rivalProgress, static_cast<float>(Gp().varskRivais[0] / Gp().metaVarsk));

    Toca();
    Segundos(1.0);
    EXPECT_EQ(b._canvasGroup->alpha(), b._barAlpha);
    // Twice the goal would lie at y = 1500 without a limit; the marker is held at 500 and the mask
    // padding at the full 1000.
    Gp().varsk = Gp().metaVarsk * 2.0;  // past the goal the marker stays at the end
    Frame();
    EXPECT_FLOAT_EQ(X(b._player), 500.0f);
    EXPECT_FLOAT_EQ(b._progressRectMask->padding.y, 1000.0f);
    // Pausing hides the bar by the next frame, while its return is given a second to reach
    // _barAlpha again.
    Gui().IniciaTelaPause();
    Frame();
    EXPECT_EQ(b._canvasGroup->alpha(), 0.0f);
    Gui().TiraTelaPause();
    Segundos(1.0);
    EXPECT_EQ(b._canvasGroup->alpha(), b._barAlpha);
    Gui().AlertaChefe();
    Frame();
    EXPECT_EQ(b._canvasGroup->alpha(), 0.0f);
}

TEST_F(ProgressTest, ARecordAboveTheGoalHasNoMarkerAndAllRivalsBeatenNoPicture) {
    Corrida();
    Gp().melhorDunveld = Gp().metaVarsk + 1.0;
    // Rivals are stored four to a stage, so a FaseAtual() of 3 would use entries 12 to 15.
    for (int i = 0; i < 4; ++i)
        Gp().rivaisMortos[static_cast<size_t>(Gp().FaseAtual() * 4 + i)] = 1;
    Frames(2);
    auto& b = *Barra();
    // Puts the picture and the progress in the wrong state first, so the checks below show that
    // InitializeRival itself turns the picture off.
    b._rivalImage->gameObject().SetActive(true);
    b._rivalProgress.reset();
    b.InitializeRecord();
    b.InitializeRival();
    EXPECT_FALSE(b._showRecordProgress);
    EXPECT_FALSE(b._recordTransform->gameObject().activeSelf());
    EXPECT_FALSE(b._rivalProgress);
    EXPECT_FALSE(b._rivalImage->gameObject().activeSelf());
    // With no record marker on the bar, beating the record must not start the record effect
    // either.
    Gp().bateuRecorde = true;
    Frame();
    EXPECT_FALSE(b._playerBeatRecord);
}

TEST_F(ProgressTest, BeatingTheRecordPlaysTheEffectOnceWithFireworks) {
    Corrida();
    Gp().melhorDunveld = Gp().metaVarsk / 2.0;
    Frames(2);
    auto& b = *Barra();
    b.InitializeRecord();
    // The fireworks form a fixed pool that moves between a disabled and an enabled list. All of
    // them start disabled, and all must be back there once the effect ends.
    ASSERT_EQ(b._disabledFireworks.size(), static_cast<size_t>(b._numberOfFireworks));
    Gp().bateuRecorde = true;
    Frame();
    EXPECT_TRUE(b._playerBeatRecord);
    EXPECT_TRUE(b._recordFeedbackText->gameObject().activeSelf());
    Segundos(0.5);
    EXPECT_FALSE(b._enabledFireworks.empty());
    Segundos(4.0);
    EXPECT_TRUE(b._enabledFireworks.empty());
    EXPECT_EQ(b._disabledFireworks.size(), static_cast<size_t>(b._numberOfFireworks));
    EXPECT_FALSE(b._recordFeedbackText->gameObject().activeSelf());
}

TEST(SeasonsTest, WindowsIncludeBothBoundsAsInstants) {
    struct Caso {
        const char* chave;
        DateTime quando;
        bool dentro;
    };
    auto defaults = ::RemoteConfig::BuildDefaults();
    using Zendrel::RemoteConfig::RemoteConfigManager;
    // These are plain tests without the fixture, so the remote configuration is set up here. With
    // a factory that returns no provider, the windows come from the in-code defaults alone.
    RemoteConfigManager::ResetInstanceForTests();
    Zendrel::RemoteConfig::RemoteConfigComposition::SetRemoteProviderFactory([] { return nullptr; });
    RemoteConfigManager::Instance().SetDefaultValues(defaults);
    const int ano = DateTime::Now().Year();
    // The end of a window is an instant, not a whole day: October 31 at 00:00:00 is still inside,
    // but noon on the same day is outside. A key with no range counts as outside instead of
    // failing.
    for (auto c : {Caso{"halloween_date_range", DateTime(ano, 10, 30, 23, 0, 0), true},
                   Caso{"halloween_date_range", DateTime(ano, 10, 31, 0, 0, 0), true},
                   Caso{"halloween_date_range", DateTime(ano, 10, 31, 12, 0, 0), false},
                   Caso{"halloween_date_range", DateTime(ano, 10, 9, 23, 59, 59), false},
                   Caso{"thanksgiving_date_range", DateTime(ano, 11, 23, 0, 0, 0), true},
                   Caso{"thanksgiving_date_range", DateTime(ano, 11, 28, 12, 0, 0), false},
                   Caso{"christmas_date_range", DateTime(ano, 12, 8, 0, 0, 0), true},
                   Caso{"christmas_date_range", DateTime(ano, 12, 31, 12, 0, 0), false},
                   Caso{"no_such_range", DateTime(ano, 12, 8, 0, 0, 0), false}})
        EXPECT_EQ(DatasEspeciais::NaJanela(c.chave, c.quando), c.dentro)
            << c.chave << " " << c.quando.ToIso8601String();
    // Drops the manager so that the defaults installed here do not reach later tests.
    RemoteConfigManager::ResetInstanceForTests();
}

TEST(SeasonsTest, ThanksgivingRunsCountToTwentyThenMarkThePassAndStopOnceCollected) {
    // The stored number is both a count and a state. It climbs to 20, the next run turns it into
    // 100, and it then stays there; 101, the value left by collecting, is not changed by further
    // runs.
    for (auto [antes, depois] : {std::pair{-1, 1}, {0, 1}, {19, 20}, {20, 100}, {100, 100}, {101, 101}})
        EXPECT_EQ(DatasEspeciaisGP::ProximaCorrida(antes), depois) << antes;
}

// In Thanksgiving week a run counts; the chest, from twenty runs on, pays once however often it is tapped.
TEST_F(ProgressTest, TheChestShowsTheCountAndPaysOnce) {
    auto relogio =
        std::make_shared<engine::ManualClock>(DateTime(DateTime::Now().Year(), 11, 24, 12, 0, 0).Ticks());
    // The clock must stand inside the window before the run loads, because the run is counted
    // during Corrida.
    engine::Clock::Set(relogio);
    Zendrel::RemoteConfig::RemoteConfigManager::Instance().SetDefaultValues(::RemoteConfig::BuildDefaults());
    // Twenty runs are already counted, so this run moves the value to 100, the state in which the
    // chest can be collected.
    Save().Save<int32_t>(DatasEspeciais::kCorridas, 20);
    Corrida();
    EXPECT_EQ(Save().Load<int32_t>(DatasEspeciais::kCorridas, 0), 100);

    auto& carteiras = engine::GameObject::Create("Carteiras");
    auto& ouro = carteiras.AddComponent<ControlaOuro>();
    auto& gemas = carteiras.AddComponent<ControlaGemas>();
    carteiras.AddComponent<ControlaDroneCells>();
    Frame();
    // Read after the wallets have had a frame to start, so the later differences measure only what
    // Coletar pays.
    const int ouroAntes = Save().Load<int32_t>("ouro", 0);
    const int gemasAntes = Save().Load<int32_t>("gemas", 0);
    // Created inactive so that its references are all in place before SetActive lets the component
    // run.
    auto& tela = engine::GameObject::Create("TelaThanks", false);
    auto& thanks = tela.AddComponent<ControlaTelaThanks>();
    thanks.prompt = &tela;
    thanks.botao = &engine::GameObject::Create("BotaoThanks");
    thanks.botaoColetar = &engine::GameObject::Create("Coletar", false);
    thanks.qtdCorridas = &engine::GameObject::Create("Qtd").AddComponent<engine::ui::Label>();
    tela.SetActive(true);
    // The stored value is 100 here, but the label stops at the target and reads 20/20.
    EXPECT_EQ(thanks.qtdCorridas->text(), "20/20");
    EXPECT_TRUE(thanks.botaoColetar->activeSelf());
    thanks.Coletar();
    // The first call pays and moves the value to 101. The second must find it there and add
    // nothing, leaving 1000 gold, 10 gems and 5 drone cells in total.
    thanks.Coletar();
    EXPECT_EQ(Save().Load<int32_t>(DatasEspeciais::kCorridas, 0), 101);
    EXPECT_EQ(Save().Load<int32_t>("ouro", 0), ouroAntes + 1000);
    EXPECT_EQ(Save().Load<int32_t>("gemas", 0), gemasAntes + 10);
    EXPECT_EQ(Save().Load<int32_t>("droneCells", 0), 5);
    EXPECT_FALSE(thanks.botao->activeSelf());
    (void)ouro;
    (void)gemas;
    // Releases the fixed clock, which is shared by the whole process and would hold later tests in
    // November.
    engine::Clock::Set(nullptr);
}

// The menu's chest screen burns the chests' fire loop from the tap on the chest until its lid opens.
TEST_F(ProgressTest, TheChestBurnsItsFireFromTheTapUntilTheLidOpens) {
    Save().Save<int32_t>(DatasEspeciais::kCorridas, 5);
    auto& menu = engine::GameObject::Create("Menu");
    menu.AddComponent<engine::ui::Root>();
    game::menu::ConstroiDatasEspeciais(menu.transform(), nullptr);
    Frame();
    auto* thanks = engine::GameObject::FindObjectOfType<ControlaTelaThanks>(true);
    auto* fogo = engine::GameObject::FindObjectOfType<FogoBau>(true);
    ASSERT_NE(thanks, nullptr);
    ASSERT_NE(fogo, nullptr);
    ASSERT_TRUE(fogo->particula1 && fogo->particula2);
    thanks->Open();
    Frame();
    // Opening the screen alone must not light the fire; only Muda, the tap, does.
    EXPECT_FALSE(fogo->particula1->isEmitting());
    thanks->Muda();
    Frames(30);  // half a second: the fire took 0.3 s to catch
    EXPECT_TRUE(fogo->particula1->isEmitting());
    EXPECT_TRUE(fogo->particula2->isEmitting());
    // Together with the 30 frames above this makes 120 frames, or 2 s, just past the lid's 1.8 s.
    Frames(90);  // the lid opened 1.8 s after the tap
    EXPECT_FALSE(fogo->particula1->isEmitting());
    EXPECT_FALSE(fogo->particula2->isEmitting());
    // The particles being off is not enough: a call still pending would light them again later.
    EXPECT_FALSE(fogo->IsInvoking());
    Frames(100);  // where the loop would have caught again
    EXPECT_FALSE(fogo->particula1->isEmitting());
}

}  // namespace

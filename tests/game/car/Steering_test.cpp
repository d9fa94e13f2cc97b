#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Screen.h"
#include "engine/storage/BackgroundWriter.h"
#include "game/achievements/ControlaAchievsGUI.h"
#include "sdk/ads/AdsAvailability.h"
#include "sdk/analytics/AggregatedAnalyticsLogger.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "tests/game/car/CarFixture.h"
#include "tests/sdk/analytics/RecordingLogger.h"

namespace {

class SteeringTest : public CarTest {};

TEST_F(SteeringTest, TheCarFollowsTheFingerWithinTheRoadAndTheBridgeDeck) {
    Corrida();
    Poe();
    ASSERT_TRUE(Mc().tocando);
    Segundos(1.0);  // the top-down view settles
    Segura(3.0f);
    EXPECT_NEAR(Mc().carPosX, 3.0f, 1e-3f);
    EXPECT_NEAR(Corpo().x, 3.0f, 1e-3f);
    EXPECT_FLOAT_EQ(Mc().angulo, 35.0f);  // a move of 3 units in one frame steers fully right

    Segura(7.0f, 40);
    EXPECT_FLOAT_EQ(Mc().carPosX, 4.5f);
    EXPECT_FLOAT_EQ(Mc().angulo, 0.0f);  // held at the limit, the car straightens out

    Mc().naPonte = true;
    Segura(4.0f);
    EXPECT_FLOAT_EQ(Mc().carPosX, 2.5f);
    Segura(-4.0f);
    EXPECT_FLOAT_EQ(Mc().carPosX, -2.5f);
    Mc().naPonte = false;
    Segura(-4.0f);
    EXPECT_NEAR(Mc().carPosX, -4.0f, 1e-3f);
    // Beside the car the road's edges are off the screen; a finger there still steers.
    Segura(4.2f, 1, -6.0f);
    EXPECT_NEAR(Mc().carPosX, 4.2f, 1e-3f);
}

TEST_F(SteeringTest, TheSteeringAngleGrowsWithTheMoveOfOneFrameAndFadesWhenTheFingerStops) {
    Corrida();
    Poe();
    Segundos(1.0);
    Segura(1.0f, 30);
    Segura(0.7f);
    EXPECT_NEAR(Mc().angulo, -21.0f, 0.01f);
    EXPECT_LT(Corpo().x, 1.0f);
    Segura(0.8f);
    EXPECT_NEAR(Mc().angulo, 7.0f, 0.01f);
    // A still finger: the angle is under one within a frame and gone within a fraction of a second.
    Frame();
    EXPECT_LT(engine::Mathf::Abs(Mc().angulo), 1.0f);
    Segundos(0.6);
    EXPECT_EQ(Mc().angulo, 0.0f);
}

TEST_F(SteeringTest, DrivingCreepsForwardAndLiftingFallsBackExceptInFreestyle) {
    Corrida();
    ControlaGUIGP::Instance->podePausar = false;  // no slow-down of the pause screen here
    Poe();
    Segundos(1.0);
    EXPECT_NEAR(Mc().posCarroZ, -5.0f, 1e-4f);
    EXPECT_NEAR(Corpo().z, -5.0f, 1e-4f);
    Tira();
    Segundos(1.0);
    EXPECT_FLOAT_EQ(Mc().posCarroZ, -6.0f);
    EXPECT_FALSE(Mc().tocando);

    engine::GameObject::DestroyImmediate(VariaveisDeJogo::Instance->gameObject());
    Corrida(Tipo::Freestyle);
    EXPECT_LT(Mc()._zMin, -6.0f);
    EXPECT_GT(Mc()._zMax, 20.0f);
    ControlaGUIGP::Instance->podePausar = false;
    Poe(Corpo().z);
    Segundos(1.0);
    Segura(1.0f, 1, -2.0f);
    EXPECT_NEAR(Corpo().z, -2.0f, 1e-3f);
    EXPECT_NEAR(Corpo().x, 1.0f, 1e-3f);
    Segura(1.0f, 1, 200.0f);
    EXPECT_FLOAT_EQ(Mc().posCarroZ, Mc()._zMax);
    Tira();
    Segundos(1.0);
    EXPECT_FLOAT_EQ(Mc().posCarroZ, Mc()._zMax);  // no falling back in Freestyle
}

TEST_F(SteeringTest, LiftingPausesAndTheNextTouchResumesButNotFromTheInterface) {
    Corrida();
    ControlaGUIGP::Instance->podePausar = true;
    // An interface element in the middle of the screen takes the touches there.
    auto* cam = Mc().camTouch.get();
    auto& botao = engine::GameObject::Create("Botao");
    botao.setLayer(engine::LayerMask::NameToLayer("UI"));
    botao.transform().setPosition(cam->transform().position() + cam->transform().forward() * 2.0f);
    botao.transform().setRotation(cam->transform().rotation());
    botao.AddComponent<engine::BoxCollider>().setSize({0.5f, 0.5f, 0.1f});
    Mc().camUI = cam;
    const engine::Vector2 meio(static_cast<float>(engine::Screen::width()) * 0.5f,
                               static_cast<float>(engine::Screen::height()) * 0.5f);
    engine::Input::InjectTouch(engine::TouchPhase::Began, meio);
    Frame();
    EXPECT_TRUE(Mc().clicouUI);
    EXPECT_FALSE(Mc().tocando);
    EXPECT_FALSE(Gp().primeiroToque);
    engine::Input::InjectTouch(engine::TouchPhase::Ended, meio);
    Frame();
    EXPECT_FALSE(ControlaGUIGP::Instance->telaPauseAberta);
    EXPECT_TRUE(Mc().clicado);

    Poe();
    EXPECT_FALSE(Mc().clicouUI);
    EXPECT_TRUE(Gp().primeiroToque);
    Tira();
    EXPECT_TRUE(ControlaGUIGP::Instance->telaPauseAberta);
    EXPECT_EQ(engine::Time::timeScale(), 0.2f);
    EXPECT_FALSE(Mc().clicado);
    Poe();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(Mc().clicado);
    Segundos(0.6);  // the pause panel's exit
    EXPECT_FALSE(ControlaGUIGP::Instance->telaPauseAberta);
}

TEST_F(SteeringTest, TheCameraFollowsTheCarLooselyFromAboveAndCloselyInAChaseView) {
    Corrida();
    auto& rig = *Mc().camPosition;
    EXPECT_NEAR(rig.position().y, 6.8f, 1e-4f);
    EXPECT_NEAR(rig.position().z, -9.8f, 1e-4f);
    EXPECT_NEAR(rig.eulerAngles().x, 45.0f, 1e-3f);
    Poe();
    Segundos(1.0);
    Segura(3.5f, 120);
    EXPECT_FLOAT_EQ(Mc().incrementoCam, 3.5f);
    EXPECT_NEAR(rig.position().x, 1.0f, 0.01f);  // 3.5 / 3.5

    bool ultimo = false;
    int avisos = 0;
    auto token = Mc().On3DViewChanged.Subscribe([&](bool v) {
        ultimo = v;
        ++avisos;
    });
    Mc().visao3D(MoveCarro::View3DType::Aviao);
    EXPECT_TRUE(ultimo);
    Segura(3.5f, 120);
    EXPECT_NEAR(Mc().incrementoCam, 1.2f, 1e-4f);
    EXPECT_NEAR(rig.position().x, 3.5f / 1.2f, 0.01f);
    EXPECT_NEAR(rig.position().y, 12.0f, 1e-3f);
    Mc().visao2D();
    EXPECT_FALSE(ultimo);
    EXPECT_EQ(avisos, 2);
    Mc().On3DViewChanged.Unsubscribe(token);
}

TEST_F(SteeringTest, CameraTypesByNameAndTheirPresets) {
    for (auto [nome, tipo] :
         {std::pair{"TopDown", MoveCarro::CameraType::TopDown},
          std::pair{"night", MoveCarro::CameraType::Night},
          std::pair{"POWERUP", MoveCarro::CameraType::PowerUp},
          std::pair{"Ultra", MoveCarro::CameraType::Ultra}, std::pair{"", MoveCarro::CameraType::TopDown},
          std::pair{"Side", MoveCarro::CameraType::TopDown}})
        EXPECT_EQ(MoveCarro::CameraTypeDoNome(nome), tipo) << nome;

    // With a chase preset the view stays 3D after the first touch, so the camera follows closely.
    Corrida();
    Mc()._cameraType = MoveCarro::CameraType::Night;
    Poe();
    EXPECT_TRUE(Mc().vendo3D());
    Segundos(2.0);
    EXPECT_NEAR(Mc().incrementoCam, 1.2f, 1e-4f);
    EXPECT_NEAR(Mc().camPosition->position().y, Mc()._cameraNightY, 1e-3f);
}

TEST_F(SteeringTest, ScriptsCanAimAtTheRoadFromTheCamerasStartPose) {
    Corrida();
    for (auto [x, z] : {std::pair{0.0f, -6.0f}, std::pair{-4.0f, 4.0f}, std::pair{3.0f, 20.0f}}) {
        auto esperado = RoadTouch::ScreenPoint(x, z);
        auto calculado = RoadTouch::StartPoseScreenPoint(x, z, Mc().camTouch->fieldOfView());
        EXPECT_NEAR(calculado.x, esperado.x, 0.5f);
        EXPECT_NEAR(calculado.y, esperado.y, 0.5f);
    }
}

TEST_F(SteeringTest, TheLateralAchievementCountsSecondsOnItsSideOfTheRoad) {
    auto& go = engine::GameObject::Create("ControlaAchievsGUI");
    auto& achievs = go.AddComponent<ControlaAchievsGUI>();
    achievs.achievsSorteados = {5, 2, 9};
    achievs.achievsRecolhidos = {0, 0, 0};
    achievs.totalAchievs.assign(40, 100);
    achievs.totalAchievs[1] = 2;  // achievement 2: two seconds on the left
    Corrida();
    ASSERT_EQ(Mc().qualAchievBloco1, 2);
    ASSERT_EQ(Mc().indexBloco1, 1);
    Poe();
    Segundos(1.0);
    Segura(0.0f, 90);
    EXPECT_EQ(achievs.achievsRecolhidos[1], 0);  // the middle of the road does not count
    Segura(-4.0f, 130);
    EXPECT_EQ(achievs.achievsRecolhidos[1], 2);
    EXPECT_FALSE(Mc().contaAchiev);
    EXPECT_EQ(Save().Load<std::vector<int32_t>>("achievsRecolhidos", {}), (std::vector<int32_t>{0, 2, 0}));
}

// ----------------------------------------------------------------------------------------------------------
// The first touch.

class FirstTouchTest : public CarTest {
  protected:
    void SetUp() override {
        CarTest::SetUp();
        // A folder of its own: test processes run side by side, and an address can repeat between them.
        std::string modelo = (std::filesystem::temp_directory_path() / "brimvale-car-XXXXXX").string();
        ASSERT_NE(::mkdtemp(modelo.data()), nullptr);
        pasta_ = modelo;
        Manager::SetDefaultEventComboSaveFilePath((pasta_ / "counts.data").string());
        // The start screen's banner starts the ads manager, whose loads log events of their own: these tests
        // count the run's events only.
        SetAds(true);
    }
    void TearDown() override {
        SetAds(false);
        if (Manager::InstanceExists()) Manager::ResetInstanceForTests();
        CarTest::TearDown();
        // The counts file is written off the main thread: let those writes end before the folder goes.
        engine::BackgroundWriter::WaitIdle();
        std::error_code ignorado;
        std::filesystem::remove_all(pasta_, ignorado);
    }
    using Manager = Zendrel::Analytics::AnalyticsManager;
    static void SetAds(bool off) {
        Zendrel::Ads::AdsAvailability::SetDisableInterstitialAds(off);
        Zendrel::Ads::AdsAvailability::SetDisableRewardedAds(off);
        Zendrel::Ads::AdsAvailability::SetDisableBannerAds(off);
    }

    void Analytics() {
        auto agregado = std::make_shared<Zendrel::Analytics::Loggers::AggregatedAnalyticsLogger>();
        logger_ = std::make_shared<RecordingLogger>(&chamadas_, "rec");
        agregado->RegisterLogger(logger_);
        Manager::Instance().SetLoggers(agregado);
    }

    std::filesystem::path pasta_;
    std::vector<std::string> chamadas_;
    std::shared_ptr<RecordingLogger> logger_;
};

TEST_F(FirstTouchTest, StartsTheRunAndSendsBattlePlayOnceWithTheLevel) {
    Analytics();
    Corrida(Tipo::Normal, 5);
    EXPECT_FALSE(Gp().primeiroToque);
    Frames(30);
    EXPECT_FALSE(Obj().IsInvoking("Tempo"));

    Poe();
    EXPECT_TRUE(Gp().primeiroToque);
    EXPECT_TRUE(Obj().IsInvoking("Tempo"));
    EXPECT_TRUE(ControlaInimigos::Instance->iniciou);
    EXPECT_FALSE(Mc().vendo3D());
    // The start screen leaves, the top items give way to the top bar.
    EXPECT_FALSE(ControlaGUIGP::Instance->topoItens->activeSelf());
    EXPECT_TRUE(ControlaGUIGP::Instance->topo->activeSelf());
    EXPECT_TRUE(Gp().IsInvoking("TiraBoostTiro"));
    EXPECT_TRUE(Gp().IsInvoking("TiraBoostDunveld"));
    ASSERT_EQ(chamadas_, std::vector<std::string>{"rec:LogEvent battle_play +1"});
    ASSERT_TRUE(logger_->lastParameters);
    const auto* level = logger_->lastParameters->Find("level");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->ToText(), ControleFases::Instance->CurrentLevelName());

    // Half a second later the ignition sounds and the tyre marks are laid on the road.
    auto* marcas = ControleCarro::Instance->marcas.get();
    ASSERT_NE(marcas, nullptr);
    EXPECT_FALSE(marcas->activeSelf());
    Segundos(0.55);
    EXPECT_TRUE(marcas->activeSelf());
    EXPECT_EQ(marcas->transform().parent(), Obj().pistaContainer.get());
    EXPECT_EQ(Mc().ignicaoAudio->playCount(), 1);

    Tira();
    Poe();
    Segundos(1.0);
    // battle_play went once; the run's other reports (the revive ad's requests) may follow.
    EXPECT_EQ(std::count(chamadas_.begin(), chamadas_.end(), "rec:LogEvent battle_play +1"), 1)
        << testing::PrintToString(chamadas_);
    EXPECT_FALSE(ControlaGUIGP::Instance->telaInicial->activeSelf());
    EXPECT_EQ(Mc().ignicaoAudio->playCount(), 1);
}

TEST_F(FirstTouchTest, WithoutAnAnalyticsManagerTheRunStartsAndNoneIsCreated) {
    Corrida();
    Poe();
    EXPECT_TRUE(Gp().primeiroToque);
    EXPECT_FALSE(Manager::InstanceExists());
}

TEST_F(FirstTouchTest, EventModesStartInTheUltraChaseViewAndNormalFromAbove) {
    struct Caso {
        Tipo modo;
        bool tresD;
        float altura, campo;
    };
    for (Caso c : {Caso{Tipo::Normal, false, 6.8f, 85.0f}, Caso{Tipo::Freestyle, false, 6.8f, 75.0f},
                   Caso{Tipo::Rush, true, 14.0f, 75.0f}, Caso{Tipo::Dodge, true, 14.0f, 75.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.modo));
        Corrida(c.modo);
        EXPECT_FLOAT_EQ(Mc().camTouch->fieldOfView(), c.campo);  // the run controller's sensitivity view
        Poe();
        EXPECT_TRUE(Gp().primeiroToque);
        EXPECT_EQ(Mc().vendo3D(), c.tresD);
        Segundos(1.2);
        EXPECT_NEAR(Mc().camPosition->position().y, c.altura, 1e-3f);
        engine::GameObject::DestroyImmediate(VariaveisDeJogo::Instance->gameObject());
    }
}

TEST_F(FirstTouchTest, BoostersBoughtBeforeTheRunApplyAtTheFirstTouch) {
    Corrida();
    Gp().boostTiro = true;
    Gp().boostUltra = true;
    EXPECT_EQ(Mc().levelTiro, 0);
    Poe();
    EXPECT_EQ(Mc().levelTiro, 1);
    EXPECT_TRUE(Mc().ultra);
    EXPECT_TRUE(Obj().ultraNaTela);
    // The booster's Ultra lasts 6 s, then the booster ends with it.
    Segundos(5.9);
    EXPECT_TRUE(Gp().boostUltra);
    Segundos(0.2);
    EXPECT_FALSE(Gp().boostUltra);
}

}  // namespace

/*
 * Loads the gameplay scene and checks what surrounds the car in a run: the camera shaker, the
 * music player, a rotation tied to the 3D view and billboards that travel down z and come back.
 * RunSceneTest writes a player save and then loads a mode, while DirectStartTest calls PrepareRun
 * and loads the scene itself, so the scene has to fill in the save. State is read through the
 * Instance singletons, which is why each test loads the scene before it looks at them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/SceneManager.h"
#include "engine/render/MeshRenderer.h"
#include "game/car/ControleCarro.h"
#include "game/run/AnzuAdMovement.h"
#include "game/run/CameraShake.h"
#include "game/run/MusicaGameplay.h"
#include "game/run/RotateOn3DView.h"
#include "game/scenes/GameplayScene.h"
#include "tests/game/specials/SpecialsFixture.h"

namespace {

class RunSceneTest : public SpecialsTest {};

TEST_F(RunSceneTest, RunSceneHasTheShakerAndTheMusic) {
    SaveDeJogador(5);
    Carrega(Tipo::Normal, 5);
    ASSERT_TRUE(CameraShake::Instance);
    auto* musica = MusicaGameplay::Instance.get();
    ASSERT_NE(musica, nullptr);
    ASSERT_TRUE(musica->som);
    EXPECT_TRUE(musica->som->isPlaying());
    EXPECT_GE(musica->somAtual, 0);
    EXPECT_LT(musica->somAtual, static_cast<int>(musica->musicResources.size()));
    EXPECT_GE(musica->musicResources.size(), 2u);
    // The run controller plays the run through the same source.
    EXPECT_EQ(Gp().musica.get(), musica->som.get());

    // The next run keeps the one player and its track.
    int faixa = musica->somAtual;
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Gameplay"));
    Frame();
    // The same address after a second load shows that the player outlived the scene change, and
    // the count of one below shows that the new scene left no second player beside it.
    EXPECT_EQ(MusicaGameplay::Instance.get(), musica);
    EXPECT_EQ(musica->somAtual, faixa);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<MusicaGameplay>().size(), 1u);
    ASSERT_TRUE(CameraShake::Instance);
}

TEST_F(RunSceneTest, ViewRotationFollowsTheCarsView) {
    SaveDeJogador(5);
    Carrega(Tipo::Normal, 5);
    auto& go = engine::GameObject::Create("Placa");
    auto& r = go.AddComponent<RotateOn3DView>();
    r.RotationOnView2D = {10.0f, 0.0f, 0.0f};
    Frame();
    auto* carro = MoveCarro::Instance.get();
    carro->vendo3D(true);
    // The test sets only the 2D rotation, so the -45 degrees come from the component's own 3D
    // value. No frame runs after vendo3D, so the turn has to happen inside that call.
    EXPECT_LT(engine::Quaternion::Angle(go.transform().localRotation(),
                                        engine::Quaternion::Euler(-45.0f, 0.0f, 0.0f)),
              0.05f);
    carro->vendo3D(false);
    EXPECT_LT(engine::Quaternion::Angle(go.transform().localRotation(),
                                        engine::Quaternion::Euler(10.0f, 0.0f, 0.0f)),
              0.05f);
    // Once disabled, the component must ignore the view change, so the 2D angle of 10 degrees
    // stays.
    r.setEnabled(false);
    carro->vendo3D(true);
    EXPECT_LT(engine::Quaternion::Angle(go.transform().localRotation(),
                                        engine::Quaternion::Euler(10.0f, 0.0f, 0.0f)),
              0.05f);
}

TEST_F(RunSceneTest, BillboardNeverSeenComesBackPastTheEnd) {
    SaveDeJogador(5);
    Carrega(Tipo::Normal, 5);
    auto& go = engine::GameObject::Create("Outdoor");
    go.transform().setPosition({7.0f, 0.0f, -25.0f});
    go.AddComponent<AnzuAdMovement>();
    float menor = 100.0f;
    // The billboard starts at z -25 and moves towards lower z, so the first z above 0 can only be
    // the jump back to 20. The 120 frames bound the wait if it never comes.
    for (int i = 0; i < 120 && go.transform().position().z <= 0.0f; ++i) {
        Frame();
        menor = std::min(menor, go.transform().position().z);
    }
    EXPECT_FLOAT_EQ(go.transform().position().z, 20.0f);
    EXPECT_FLOAT_EQ(go.transform().position().x, 7.0f);
    // Positions are sampled once a frame, so the last one before the jump may fall short of -30;
    // the 0.5 allows for that step.
    EXPECT_LT(menor, -30.0f + 0.5f);
}

TEST_F(RunSceneTest, BillboardComesBackOnceItHasGoneBy) {
    SaveDeJogador(5);
    Carrega(Tipo::Normal, 5);
    auto& go = engine::GameObject::Create("Outdoor");
    go.transform().setPosition({0.0f, 0.0f, 10.0f});
    auto& superficie = go.AddComponent<engine::MeshRenderer>();
    auto& a = go.AddComponent<AnzuAdMovement>();
    // Unlike the billboard of the test before, this one has a renderer as its Placement, so it can
    // be seen and then lost by the camera.
    a.Placement = &superficie;
    bool visto = false;
    float z = 10.0f, menor = 10.0f;
    for (int i = 0; i < 600; ++i) {
        float antes = go.transform().position().z;
        Frame();
        visto = visto || a.isBeingViewed;
        z = go.transform().position().z;
        // z falls until the comeback, so a rise marks the jump. Leaving before menor is updated
        // keeps the last position before it.
        if (z > antes) break;
        menor = z;
    }
    ASSERT_TRUE(visto);
    EXPECT_FLOAT_EQ(z, 20.0f);
    // It came back as soon as the camera lost it, before the far end.
    EXPECT_GT(menor, -30.0f);
}

}  // namespace

namespace {

// A launch straight into the run (--scene Gameplay): the run makes its own game variables.
class DirectStartTest : public RunTest {
  protected:
    // No player save is written here. A failed ASSERT leaves only this helper, so the calling test
    // would still go on.
    void Inicia(Tipo modo) {
        game::PrepareRun(static_cast<int32_t>(modo), 0);
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Gameplay"));
        Frame();
    }
};

TEST_F(DirectStartTest, AnEventRunOnANewSaveDrivesTheFirstCarWithTheGaragesFirstLevels) {
    ASSERT_FALSE(VariaveisDeJogo::Instance);
    Inicia(Tipo::Rush);
    // The save was made before the scene read it, and the first car is owned as the garage gives it.
    EXPECT_EQ(Save().Load<int32_t>("tutorial", -1), 0);
    // The fallbacks passed to Load differ from the expected values, so a key that was never
    // written fails the check.
    EXPECT_EQ(Save().Load<int32_t>("histCarro1", 0), 1);
    EXPECT_EQ(Save().Load<int32_t>("histArma1", 0), 3);
    EXPECT_EQ(Save().Load<int32_t>("histArmadura1", 0), 2);
    ASSERT_TRUE(ControleCarro::Instance);
    EXPECT_EQ(Obj().qualCarroEvento, 1);
    EXPECT_EQ(Vu().levelTiro, 3);
    // Event runs start from 200 life and each armour level adds 2%: level 2 gives 200 * 1.04 =
    // 208.
    EXPECT_FLOAT_EQ(Vu().vida, 200.0f * 1.04f);
    EXPECT_TRUE(MoveCarro::Instance->transRigid) << "the car body the finger steers";
}

TEST_F(DirectStartTest, AnExistingSaveKeepsItsCarsAndGetsTheCarInUseOwned) {
    Save().Save<int32_t>("tutorial", 100);
    Save().Save<int32_t>("carroAtual", 3);
    Save().Save<int32_t>("carroEmUso", 3);
    Save().Save<int32_t>("armaAtual", 5);
    Save().Save<int32_t>("histCarro1", 1);
    Save().Save<int32_t>("histArma1", 7);
    // On disk, as a player's save is at launch.
    ASSERT_TRUE(Save().SyncImmediately());
    Inicia(Tipo::Normal);
    // Car 1 was already owned, so its weapon stays at 7 and is not reset to the garage's first
    // level of 3.
    EXPECT_EQ(Save().Load<int32_t>("histArma1", 0), 7);
    // Car 3 is in use but has no garage entry: it becomes owned and takes its weapon level, 5,
    // from armaAtual.
    EXPECT_EQ(Save().Load<int32_t>("histCarro3", 0), 1);
    EXPECT_EQ(Save().Load<int32_t>("histArma3", 0), 5);
    ASSERT_TRUE(ControleCarro::Instance);
    EXPECT_EQ(ControleCarro::Instance->DadosCarro->CarID, 3);
}

}  // namespace

/*
 * Exercises the small components that give a run its motion and sound: camera shake, music choice,
 * spinners, coins, recoil, timed effects, texture scroll and field of view. Most tests build one
 * component on a fresh object, set its public fields, step the clock with Frame or Frames and
 * compare the result with a value worked out from speed and time. The rules that need no object,
 * such as the next track, a coin's speed and the camera height, are called directly as static
 * functions. CameraShake and MusicaGameplay each keep a shared Instance, so their tests also cover
 * what a second object does.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/Preferences.h"
#include "game/foundation/SaveFolderFixture.h"
#include "game/run/CameraShake.h"
#include "game/run/Destroi.h"
#include "game/run/DistanciaCamera.h"
#include "game/run/GiraDrone.h"
#include "game/run/GiraLuz.h"
#include "game/run/GiraMaterial.h"
#include "game/run/GiraRodas.h"
#include "game/run/GiraZ.h"
#include "game/run/MoveMaterial.h"
#include "game/run/MusicaGameplay.h"
#include "game/run/Rebote.h"
#include "game/run/ReboteFOV.h"
#include "game/run/VariaveisUsuario.h"

namespace {

class RunEffectsTest : public SaveFolderTest {
  protected:
    // The tests run a frame after this call, before they look at Instance or ask for a shake.
    CameraShake& Tremor() {
        auto& go = engine::GameObject::Create("Camera");
        return go.AddComponent<CameraShake>();
    }
};

// Camera shake: requests add up into one routine whose decay value falls by the frame time each frame.
TEST_F(RunEffectsTest, ShakeRequestsInOneFrameAddUp) {
    auto& s = Tremor();
    Frame(0.02);
    EXPECT_EQ(CameraShake::Instance.get(), &s);
    s.ShakeCamera(0.4f, 0.2f);
    s.ShakeCamera(0.4f, 0.2f);
    EXPECT_TRUE(s.isRunning);
    EXPECT_FLOAT_EQ(s.startAmount, 0.8f);
    // The first request's routine has run its first step (0.2 x 0.98) before the second adds 0.2.
    EXPECT_NEAR(s.startDuration, 0.4f, 0.005f);
    // The decay multiplies by 1 minus the frame time, 0.98 here. Two routines running at once
    // would apply it twice in the next frame and leave 0.9604 of this value.
    float antes = s.shakeDuration;
    Frame(0.02);
    // One routine: a single decay step per frame.
    EXPECT_NEAR(s.shakeDuration, antes * 0.98f, 1e-5f);
}

TEST_F(RunEffectsTest, ShakeDecaysToRestAndKeepsItsLastValues) {
    auto& s = Tremor();
    Frame(0.02);
    s.ShakeCamera(0.4f, 0.2f);
    int frames = 0;
    bool mexeu = false;
    // The limit of 200 frames stops the loop if the shake never comes to rest; the frame count
    // check below then fails.
    while (s.isRunning && frames < 200) {
        Frame(0.02);
        ++frames;
        if (s.transform().localRotation() != engine::Quaternion::identity) mexeu = true;
    }
    // 0.2 x 0.98^n falls to 0.07 at n = 52.
    EXPECT_GE(frames, 51);
    // The first decay step already runs inside ShakeCamera, which leaves about 51 for the frames;
    // the range allows one more or less around 52.
    EXPECT_LE(frames, 53);
    EXPECT_TRUE(mexeu);
    EXPECT_EQ(s.transform().localRotation(), engine::Quaternion::identity);
    // The routine ends once the value is no longer above kFim and does not set it to zero, so a
    // remainder is carried into the next request.
    EXPECT_LE(s.shakeDuration, CameraShake::kFim);
    EXPECT_GT(s.shakeDuration, 0.0f);
    // The next request adds to what is left.
    float resto = s.shakeDuration;
    s.ShakeCamera(0.05f, 0.08f);
    EXPECT_NEAR(s.startDuration, resto + 0.08f, 1e-6f);
    EXPECT_TRUE(s.isRunning);
}

TEST_F(RunEffectsTest, ShakeInstanceIsTheFirstCameraUntilItGoes) {
    auto& primeira = Tremor();
    auto& segunda = Tremor();
    Frame();
    EXPECT_EQ(CameraShake::Instance.get(), &primeira);
    engine::GameObject::Destroy(primeira.gameObject());
    Frame();
    // The second camera is still alive, yet Instance does not pass to it; it stays empty.
    EXPECT_FALSE(CameraShake::Instance);
    (void)segunda;
}

TEST_F(RunEffectsTest, ShakeStoppedByDeactivationStartsAgain) {
    auto& s = Tremor();
    Frame(0.02);
    s.ShakeCamera(0.4f, 0.2f);
    Frame(0.02);
    // The shake is cut in the middle: after two steps the value is about 0.192. No later frame
    // will straighten the camera, so the flag and the rotation must be back at rest as soon as
    // SetActive returns.
    s.gameObject().SetActive(false);
    EXPECT_FALSE(s.isRunning);
    EXPECT_EQ(s.transform().localRotation(), engine::Quaternion::identity);
    s.gameObject().SetActive(true);
    s.ShakeCamera(0.4f, 0.2f);
    EXPECT_TRUE(s.isRunning);
}

// The music: never the same track twice in a row while there is another to play.
struct Escolha {
    // The draw, the track now playing, the number of tracks and the index that must come out, with
    // -1 for none.
    int sorteio, atual, quantidade, esperado;
};

TEST(MusicaGameplay, NextTrackChoice) {
    // A draw outside the list becomes 0 first. If the result equals the current track it moves on
    // by one, wrapping at the end: draw 2 on track 2 of 3 gives (2 + 1) % 3 = 0. With a single
    // track the wrap leads back to track 0.
    const Escolha casos[] = {
        {0, MusicaGameplay::kSemMusica, 1, 0},  // one track: it plays
        {0, 0, 1, 0},                           // and keeps playing after each run
        {0, 0, 2, 1},
        {1, 0, 2, 1},
        {1, 1, 2, 0},
        {0, 1, 2, 0},  // two tracks alternate
        {2, 2, 3, 0},
        {1, 2, 3, 1},
        {0, 0, 3, 1},   // a repeat is moved off
        {5, 1, 3, 0},   // a draw out of range is read as 0
        {0, 0, 0, -1},  // no tracks: nothing to play
    };
    for (const auto& c : casos)
        EXPECT_EQ(MusicaGameplay::ProximaMusica(c.sorteio, c.atual, c.quantidade), c.esperado)
            << c.sorteio << " " << c.atual << " " << c.quantidade;
}

class MusicTest : public SaveFolderTest {
  protected:
    // Builds a player whose source does not start by itself, so a playing source proves that
    // MusicaGameplay started it. The source must be assigned and the list filled before the first
    // frame, when the first track is chosen. Track i is named "Faixa" plus i, which lets a test
    // match the clip to somAtual.
    MusicaGameplay& Musica(int faixas) {
        auto& go = engine::GameObject::Create("MusicaGameplay");
        auto& m = go.AddComponent<MusicaGameplay>();
        auto& som = go.AddComponent<engine::AudioSource>();
        som.setPlayOnAwake(false);
        som.setLoop(true);
        m.som = &som;
        for (int i = 0; i < faixas; ++i)
            m.musicResources.push_back("Faixa" + std::to_string(i));
        return m;
    }
};

TEST_F(MusicTest, ChangesTrackWithoutRepeating) {
    for (int faixas : {2, 3, 4}) {
        // A fixed seed per track count repeats the same draws on every run, so the later check
        // that 40 changes reach all tracks cannot pass or fail by chance.
        engine::Random::SeedAll(static_cast<uint64_t>(faixas));
        auto& m = Musica(faixas);
        Frame();
        ASSERT_GE(m.somAtual, 0);
        ASSERT_LT(m.somAtual, faixas);
        EXPECT_TRUE(m.som->isPlaying());
        std::set<int> tocadas{m.somAtual};
        for (int i = 0; i < 40; ++i) {
            int antes = m.somAtual;
            m.MudaMusica();
            EXPECT_NE(m.somAtual, antes) << faixas << " tracks";
            // With two tracks the rule against repeats leaves no choice: 0 goes to 1 and 1 goes to
            // 0.
            if (faixas == 2) {
                EXPECT_EQ(m.somAtual, 1 - antes);
            }
            EXPECT_EQ(m.som->clip(), "Faixa" + std::to_string(m.somAtual));
            tocadas.insert(m.somAtual);
        }
        EXPECT_EQ(static_cast<int>(tocadas.size()), faixas);
        // The old player has to be gone before the next round creates another, because a second
        // player removes itself while the first exists.
        engine::GameObject::Destroy(m.gameObject());
        Frame();
    }
}

TEST_F(MusicTest, SingleTrackStaysInRange) {
    auto& m = Musica(1);
    Frame();
    for (int i = 0; i < 5; ++i)
        m.MudaMusica();
    EXPECT_EQ(m.somAtual, 0);
    EXPECT_EQ(m.som->clip(), "Faixa0");
    EXPECT_TRUE(m.som->isPlaying());
    EXPECT_FALSE(log_->Contains(engine::LogLevel::Info, "NAO EXISTE"));
}

TEST_F(MusicTest, SoundOffKeepsItSilent) {
    engine::Preferences::Instance().SetInt("som", 2);
    auto& m = Musica(2);
    Frame();
    EXPECT_FLOAT_EQ(m.som->volume(), 0.0f);
    m.MudaMusica();
    EXPECT_FLOAT_EQ(m.som->volume(), 0.0f);
    // Here 2 means sound off and 1 sound on. Changing the track applies the preference as it
    // stands then, so the volume goes from 0 to 1 without a new player.
    engine::Preferences::Instance().SetInt("som", 1);
    m.MudaMusica();
    EXPECT_FLOAT_EQ(m.som->volume(), 1.0f);
}

TEST_F(MusicTest, OnePlayerForTheWholeProcess) {
    auto& primeira = Musica(2);
    Frame();
    int tocando = primeira.somAtual;
    auto& segunda = Musica(2);
    // Kept only to compare addresses: the object may no longer exist after the next frame, so the
    // pointer must not be followed.
    engine::GameObject* go = &segunda.gameObject();
    Frame();
    EXPECT_EQ(MusicaGameplay::Instance.get(), &primeira);
    EXPECT_EQ(primeira.somAtual, tocando);
    // The second one removed itself.
    bool existe = false;
    for (auto* m : engine::GameObject::FindObjectsOfType<MusicaGameplay>())
        existe = existe || &m->gameObject() == go;
    EXPECT_FALSE(existe);
}

// Spinners: degrees per second about their own axis, per physics step or per frame.
TEST_F(RunEffectsTest, SpinnersTurnAboutTheirAxis) {
    auto& drone = engine::GameObject::Create("Drone").AddComponent<GiraDrone>();
    drone.velocidade = 90.0f;
    auto& roda = engine::GameObject::Create("Roda").AddComponent<GiraRodas>();
    roda.velocidade = 90.0f;
    auto& z = engine::GameObject::Create("Z").AddComponent<GiraZ>();
    z.velocidade = 90.0f;
    auto& luz = engine::GameObject::Create("Luz").AddComponent<GiraLuz>();
    luz.velocidade = 90.0f;
    // After their first frame: ten physics steps of 0.02 s and ten frames of 0.02 s, 18 degrees each.
    Frame(0.0);
    // Each step turns 90 x 0.02 = 1.8 degrees, and ten of them make the 18 expected below.
    Frames(10, 0.02);
    struct Caso {
        engine::Transform* t;
        engine::Vector3 eixo;
    };
    for (auto c :
         {Caso{&drone.transform(), engine::Vector3::up}, Caso{&roda.transform(), engine::Vector3::right},
          Caso{&z.transform(), engine::Vector3::forward}, Caso{&luz.transform(), engine::Vector3::up}}) {
        EXPECT_LT(
            engine::Quaternion::Angle(c.t->localRotation(), engine::Quaternion::AngleAxis(18.0f, c.eixo)),
            0.05f)
            << c.t->gameObject().name();
    }
    // The physics spinners stand still in frames without a physics step.
    auto antes = drone.transform().localRotation();
    // A frame of 0.005 s is a quarter of the 0.02 s physics step, so no step falls due.
    Frame(0.005);
    EXPECT_EQ(drone.transform().localRotation(), antes);
}

TEST(GiraMaterial, DrawnSpinIsNeverSlow) {
    // A draw closer to zero than 200 is pushed 150 further out on its own side, with 0 counted as
    // positive: 50 gives 200 and -1 gives -151. From 200 outwards the draw is kept, so the speed
    // is at least 150 either way.
    const std::pair<int, float> casos[] = {{50, 200.0f},    {-120, -270.0f}, {-300, -300.0f}, {0, 150.0f},
                                           {199, 349.0f},   {200, 200.0f},   {-199, -349.0f}, {-1, -151.0f},
                                           {-200, -200.0f}, {-500, -500.0f}, {499, 499.0f}};
    for (auto [sorteio, velocidade] : casos)
        EXPECT_FLOAT_EQ(GiraMaterial::VelocidadeDoSorteio(sorteio), velocidade);
}

TEST_F(RunEffectsTest, CoinsSpinAtTheirSpeed) {
    auto& grande = engine::GameObject::Create("MoedaGrande").AddComponent<GiraMaterial>();
    grande.moedaGrande = true;
    auto& fixa = engine::GameObject::Create("Fixa").AddComponent<GiraMaterial>();
    fixa.velocidadeFixa = true;
    fixa.velocidade = 40.0f;
    std::vector<GiraMaterial*> sorteadas;
    for (int i = 0; i < 30; ++i)
        sorteadas.push_back(&engine::GameObject::Create("Moeda").AddComponent<GiraMaterial>());
    // The speeds are settled by the end of this frame: 350 for the big coin, the preset 40 for the
    // fixed one, a draw for the others.
    Frame(0.5);
    EXPECT_FLOAT_EQ(grande.velocidade, 350.0f);
    EXPECT_FLOAT_EQ(fixa.velocidade, 40.0f);
    for (auto* g : sorteadas) {
        // Drawn coins may turn either way, so only the size of the speed is bounded.
        float v = std::fabs(g->velocidade);
        EXPECT_GE(v, 150.0f);
        EXPECT_LE(v, 500.0f);
    }
    Frame(0.5);
    // The two frames of 0.5 s add up to one second, hence 40 degrees.
    EXPECT_NEAR(fixa.rotacao, 40.0f, 1e-3f);
    EXPECT_LT(engine::Quaternion::Angle(fixa.transform().localRotation(),
                                        engine::Quaternion::Euler(-90.0f, 40.0f, 0.0f)),
              0.05f);
}

TEST_F(RunEffectsTest, RecoilKicksAndComesBack) {
    auto& r = engine::GameObject::Create("Arma").AddComponent<Rebote>();
    Frame();
    r.StartRecoil(0.25f, 15.0f, 8.0f);
    EXPECT_TRUE(r.rebotar);
    EXPECT_FLOAT_EQ(r.maxRecoil_x, -15.0f);
    EXPECT_FLOAT_EQ(r.maxRecoil_y, 0.0f);
    EXPECT_FLOAT_EQ(r.recoilSpeed, 8.0f);
    // Fifteen frames are 0.25 s, the whole recoil time asked for, so the tilt is read at the end
    // of the kick.
    Frames(15);
    // Tilted back towards -15 degrees about x.
    float kick = r.transform().localRotation().x;
    // This is a quaternion component, the sine of half the angle: -0.05 is a tilt of nearly 6
    // degrees, and the full 15 would give about -0.13.
    EXPECT_LT(kick, -0.05f);
    Frames(180);
    EXPECT_FLOAT_EQ(r.recoil, 0.0f);
    // Both values are negative, so greater means less tilt: under a tenth of the kick is left
    // after three seconds.
    EXPECT_GT(r.transform().localRotation().x, kick / 10.0f);
}

TEST_F(RunEffectsTest, EffectSwitchesItselfOffAfterItsTime) {
    // Created inactive so that tempo is set before the activation that starts the timer.
    auto& go = engine::GameObject::Create("Efeito", false);
    go.AddComponent<Destroi>().tempo = 0.5f;
    go.SetActive(true);
    // 24 frames are 0.4 s, short of the 0.5 s limit; seven more make about 0.52 s.
    Frames(24);
    EXPECT_TRUE(go.activeSelf());
    Frames(7);
    EXPECT_FALSE(go.activeSelf());
    // Switched off early by someone else and reused: the old timer must not cut the new life short.
    go.SetActive(true);
    Frames(12);
    go.SetActive(false);
    go.SetActive(true);
    // Now 36 frames, 0.6 s, have passed since the earlier activation but only 0.4 s since the
    // latest one. A timer left over from before would have switched the object off by now.
    Frames(24);
    EXPECT_TRUE(go.activeSelf());
    Frames(7);
    EXPECT_FALSE(go.activeSelf());
}

TEST(DistanciaCamera, HeightFromTheScreenAspect) {
    EXPECT_NEAR(DistanciaCamera::Calcula(1080, 1920), 15.39f, 0.01f);
    EXPECT_NEAR(DistanciaCamera::Calcula(1536, 2048), 15.18f, 0.01f);
    // 27 / 1.7785 is about 15.18, the same height as for the 1536 x 2048 portrait screen above.
    EXPECT_NEAR(DistanciaCamera::Calcula(1920, 1080), 27.0f / 1.7785f, 1e-4f);
}

TEST_F(RunEffectsTest, TextureScrollsOnlyWhileThePlayerLives) {
    auto& u = engine::GameObject::Create("Usuario", false);
    auto& v = u.AddComponent<VariaveisUsuario>();
    auto& go = engine::GameObject::Create("Agua");
    auto& malha = go.AddComponent<engine::MeshRenderer>();
    malha.setSharedMaterial(std::make_shared<engine::Material>("Agua"));
    auto& m = go.AddComponent<MoveMaterial>();
    m.variaveis = &v;
    m.velocidade = 0.5f;
    // One second at 0.5 per second moves the y offset by 0.5, while x stays at 1.
    Frames(10, 0.1);
    ASSERT_TRUE(m.material);
    EXPECT_NEAR(m.material->mainTextureOffset().y, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(m.material->mainTextureOffset().x, 1.0f);
    // The component looks at this flag while running, so the offset must hold its value through
    // another second of frames.
    v.vivo = false;
    Frames(10, 0.1);
    EXPECT_NEAR(m.material->mainTextureOffset().y, 0.5f, 1e-4f);
}

TEST_F(RunEffectsTest, FieldOfViewKickWidensThenComesBack) {
    auto& camGo = engine::GameObject::Create("Cam");
    auto& cam = camGo.AddComponent<engine::Camera>();
    cam.setFieldOfView(60.0f);
    auto& r = camGo.AddComponent<ReboteFOV>();
    r.cam = &cam;
    Frame();
    r.Efeito();
    float maior = 0.0f;
    // Widening slows down frame after frame: about 50 s to reach the top.
    for (int i = 0; i < 10000 && (r.efeito || r.retorno); ++i) {
        Frame();
        maior = std::max(maior, cam.fieldOfView());
    }
    // The peak has to be recorded on the way, since the view is back at 60 by the end. It may pass
    // 65 slightly, by less than 0.2.
    EXPECT_GE(maior, 65.0f);
    EXPECT_LT(maior, 65.2f);
    EXPECT_FLOAT_EQ(cam.fieldOfView(), 60.0f);
}

}  // namespace

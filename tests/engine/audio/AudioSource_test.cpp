/*
 * Steps audio sources through simulated frames and checks when they count as playing, where their
 * playhead stands and which requests they refuse. Make builds a source on an inactive object and
 * then activates it; from there Frame and Frames advance the engine by kDt, and the assertions
 * read the state in between. The clip registry, the listener's volume and pause, and the record of
 * starts are reached through static calls, so sources share them. The fixture tests therefore rely
 * on the base set-up starting a fresh engine before each one.
 */
#include <limits>

#include "../core/EngineFixture.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Names.h"

using namespace engine;

namespace {

class AudioTest : public EngineTest {
  protected:
    // Registers the clips after the base set-up, because starting the engine clears the registry;
    // in the other order both names would be unknown and fall back to the default length.
    void SetUp() override {
        EngineTest::SetUp();
        AudioClips::Register("horn", 0.5f);
        AudioClips::Register("engine_loop", 2.0f);
    }
    // Made inactive so that the clip is set before OnEnable, as a scene builder does.
    AudioSource& Make(std::string clip, bool playOnAwake = false) {
        auto& go = GameObject::Create("Speaker", false);
        auto& source = go.AddComponent<AudioSource>();
        source.setClip(std::move(clip));
        source.setPlayOnAwake(playOnAwake);
        // Activation is what runs OnEnable, so a source with playOnAwake set is already playing
        // when Make returns.
        go.SetActive(true);
        return source;
    }
    // An eighth of a second is exact in binary, so adding steps brings no rounding: four steps are
    // exactly the 0.5 s of "horn", and a clip ends on a predictable frame.
    static constexpr double kDt = 0.125;
};

}  // namespace

TEST_F(AudioTest, PlaysForTheClipLengthOverPitch) {
    auto& horn = Make("horn");
    horn.Play();
    EXPECT_TRUE(horn.isPlaying());
    Frames(3, kDt);
    EXPECT_TRUE(horn.isPlaying());
    EXPECT_FLOAT_EQ(horn.time(), 0.375f);
    Frame(kDt);
    EXPECT_FALSE(horn.isPlaying());

    // Playing time is length over pitch: 0.5 s / 2 = 0.25 s, which is two steps.
    horn.setPitch(2.0f);
    horn.Play();
    Frame(kDt);
    EXPECT_TRUE(horn.isPlaying());
    Frame(kDt);
    EXPECT_FALSE(horn.isPlaying());

    // Unknown clips last a second.
    auto& other = Make("unregistered");
    // Seven steps reach 0.875 s, still inside the default second; the eighth reaches 1.0 and ends
    // the clip.
    other.Play();
    Frames(7, kDt);
    EXPECT_TRUE(other.isPlaying());
    Frame(kDt);
    EXPECT_FALSE(other.isPlaying());
}

TEST_F(AudioTest, FinishedSourcesStartAgainAndFreedOnesLeaveThePass) {
    auto& horn = Make("horn");
    horn.Play();
    Frames(4, kDt);
    ASSERT_FALSE(horn.isPlaying());
    // A source that has run out must be advanced again once a one-shot starts on it, or the
    // one-shot would count as playing for good.
    horn.PlayOneShot("horn");
    EXPECT_TRUE(horn.isPlaying());
    Frames(4, kDt);
    EXPECT_FALSE(horn.isPlaying());

    auto& loop = Make("engine_loop");
    loop.Play();
    Frame(kDt);
    // Destroys a source in the middle of its clip. The frames after that must pass over it and
    // still advance the horn, by two steps to 0.25.
    GameObject::DestroyImmediate(loop.gameObject());
    horn.Play();
    Frames(2, kDt);
    EXPECT_FLOAT_EQ(horn.time(), 0.25f);
}

TEST_F(AudioTest, FollowsRealTimeNotTimeScale) {
    auto& horn = Make("horn");
    // Scaled time stands still at a scale of 0, yet four steps of real time use up the 0.5 s clip.
    Time::setTimeScale(0.0f);
    horn.Play();
    Frames(4, kDt);
    EXPECT_FALSE(horn.isPlaying());
}

TEST_F(AudioTest, DelayedPlayIsPlayingFromTheCall) {
    auto& horn = Make("horn");
    // During the delay the source counts as playing while its time stays at 0. Two steps use up
    // the 0.25 s, and three more bring the time to 0.375.
    horn.PlayDelayed(0.25f);
    EXPECT_TRUE(horn.isPlaying());
    Frames(2, kDt);
    EXPECT_TRUE(horn.isPlaying());
    EXPECT_FLOAT_EQ(horn.time(), 0.0f);
    Frames(3, kDt);
    EXPECT_TRUE(horn.isPlaying());
    EXPECT_FLOAT_EQ(horn.time(), 0.375f);
    Frame(kDt);  // 0.25 s of delay + 0.5 s of clip
    EXPECT_FALSE(horn.isPlaying());
}

TEST_F(AudioTest, LoopPlaysOnUntilStopped) {
    auto& loop = Make("engine_loop");
    loop.setLoop(true);
    loop.Play();
    Frames(20, kDt);  // 2.5 s
    EXPECT_TRUE(loop.isPlaying());
    // The time wraps at the clip's length: 2.5 s into a 2 s clip reads 0.5.
    EXPECT_FLOAT_EQ(loop.time(), 0.5f);
    loop.Stop();
    EXPECT_FALSE(loop.isPlaying());
    EXPECT_FLOAT_EQ(loop.time(), 0.0f);
}

// The two pauses differ in what isPlaying reports: the source's own Pause turns it false, while
// the listener's pause freezes the time and leaves it true.
TEST_F(AudioTest, PauseHoldsThePlaceAndUnPauseResumes) {
    auto& loop = Make("engine_loop");
    loop.Play();
    Frames(4, kDt);
    loop.Pause();
    EXPECT_FALSE(loop.isPlaying());
    // Forty steps are 5 s, well past the end of the 2 s clip, so a pause that let time run on
    // would show here.
    Frames(40, kDt);
    EXPECT_FLOAT_EQ(loop.time(), 0.5f);
    loop.UnPause();
    EXPECT_TRUE(loop.isPlaying());
    Frame(kDt);
    EXPECT_FLOAT_EQ(loop.time(), 0.625f);

    // The listener's pause holds every source that does not ignore it.
    AudioListener::setPause(true);
    Frames(4, kDt);
    EXPECT_FLOAT_EQ(loop.time(), 0.625f);
    EXPECT_TRUE(loop.isPlaying());
    // Takes effect while the listener is still paused: the next step moves the time from 0.625 to
    // 0.75.
    loop.setIgnoreListenerPause(true);
    Frame(kDt);
    EXPECT_FLOAT_EQ(loop.time(), 0.75f);
}

TEST_F(AudioTest, OneShotsPlayOverTheClipAndCountAsPlaying) {
    auto& s = Make("engine_loop");
    s.PlayOneShot("horn", 0.5f);
    EXPECT_TRUE(s.isPlaying());
    ASSERT_EQ(s.oneShots().size(), 1u);
    EXPECT_EQ(s.oneShots()[0].clip, "horn");
    // A one-shot is not a start of the source's own clip, so the count stays at 0.
    EXPECT_EQ(s.playCount(), 0);
    // After the 0.5 s of "horn" the one-shot leaves the list, and since the source's own clip was
    // never started nothing keeps isPlaying true.
    Frames(4, kDt);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.oneShots().empty());
    s.PlayOneShot("");
    EXPECT_TRUE(log_->Contains(LogLevel::Warning, "null AudioClip"));
}

TEST_F(AudioTest, DisabledSourcesDoNotPlayAndDisablingStops) {
    auto& s = Make("horn", true);
    EXPECT_TRUE(s.isPlaying());  // playOnAwake on OnEnable
    EXPECT_EQ(s.playCount(), 1);
    s.gameObject().SetActive(false);
    EXPECT_FALSE(s.isPlaying());
    // Play on an inactive object is refused with a warning. The clip that runs after the next
    // activation comes from playOnAwake, which acts on each OnEnable and not just the first.
    s.Play();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(log_->Contains(LogLevel::Warning, "Can not play a disabled audio source"));
    s.gameObject().SetActive(true);
    EXPECT_TRUE(s.isPlaying());
    s.setClip("engine_loop");  // a new clip stops the old one
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, VolumesAreClampedAndCombine) {
    auto& s = Make("horn");
    s.setVolume(1.5f);
    EXPECT_FLOAT_EQ(s.volume(), 1.0f);
    // Negative pitch is allowed, but only down to -3.
    s.setPitch(-9.0f);
    EXPECT_FLOAT_EQ(s.pitch(), -3.0f);
    AudioListener::setVolume(0.5f);
    s.setVolume(0.5f);
    // The source's volume is multiplied by the listener's: 0.5 * 0.5 = 0.25. Ignoring the listener
    // leaves the source's own 0.5, and mute brings the result to 0 whatever the volumes are.
    EXPECT_FLOAT_EQ(s.effectiveVolume(), 0.25f);
    s.setIgnoreListenerVolume(true);
    EXPECT_FLOAT_EQ(s.effectiveVolume(), 0.5f);
    s.setMute(true);
    EXPECT_FLOAT_EQ(s.effectiveVolume(), 0.0f);
    AudioListener::setVolume(-1.0f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
}

// Restarts the engine inside one test. The clip has to be registered again, and the new source
// must still run out after four steps, which shows that the audio update is back in the frame.
TEST_F(AudioTest, HookIsInstalledAgainAfterShutdown) {
    Make("horn");
    EXPECT_TRUE(AudioSystem::installed());
    Engine::Shutdown();
    EXPECT_FALSE(AudioSystem::installed());
    Engine::Initialize();
    EXPECT_FALSE(AudioClips::Has("horn"));  // a fresh engine knows no clips
    AudioClips::Register("horn", 0.5f);
    auto& s = Make("horn");
    s.Play();
    Frames(4, kDt);
    EXPECT_FALSE(s.isPlaying());
}

// Uses no engine fixture, so nothing else empties the static registry around this test; that is
// why it ends with Clear.
TEST(AudioClipsTest, RegistryRefusesBadLengths) {
    AudioClips::Register("ok", 2.0f);
    // A refused length leaves the earlier entry as it was, so "ok" keeps its 2.0.
    AudioClips::Register("ok", -1.0f);
    // NaN compares false with every number, so a check written as "length <= 0" would let it in.
    AudioClips::Register("nan", std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(AudioClips::Length("ok"), 2.0f);
    EXPECT_FALSE(AudioClips::Has("nan"));
    EXPECT_FLOAT_EQ(AudioClips::Length("nan"), AudioClips::kDefaultLength);
    AudioClips::Clear();
}

TEST_F(AudioTest, StartsAreKeptOnlyWhileRecordingIsOn) {
    auto& horn = Make("horn");
    horn.Play();
    // Recording is off until asked for, so the Play above left nothing behind.
    EXPECT_TRUE(AudioSystem::TakeStarts().empty());

    AudioSystem::SetRecordStarts(true);
    horn.PlayDelayed(0.25f);
    horn.PlayOneShot("beep", 0.5f);
    horn.PlayOneShot("");  // refused: no start
    // Taking the starts also empties the list, which is why the second call further down finds
    // nothing. They come in call order, and a delayed start is listed at the call and not when its
    // delay is over.
    auto starts = AudioSystem::TakeStarts();
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].source.get(), &horn);
    EXPECT_EQ(starts[0].clip, "horn");
    EXPECT_FALSE(starts[0].oneShot);
    EXPECT_FLOAT_EQ(starts[0].delay, 0.25f);
    EXPECT_EQ(starts[1].clip, "beep");
    EXPECT_TRUE(starts[1].oneShot);
    EXPECT_FLOAT_EQ(starts[1].volumeScale, 0.5f);
    EXPECT_TRUE(AudioSystem::TakeStarts().empty());

    horn.Play();
    AudioSystem::SetRecordStarts(false);  // drops what was kept
    EXPECT_TRUE(AudioSystem::TakeStarts().empty());
}

// A start names its clip by the one interned copy: it still reads right once the source has moved to
// another clip, been destroyed, or the engine restarted, before anyone read the start.
TEST_F(AudioTest, AStartsClipOutlivesItsSource) {
    AudioSystem::SetRecordStarts(true);
    auto& radio = Make("Musica/Gameplay-1 (long enough to be on the heap)");
    radio.Play();
    // Replaces the name the source holds while the first start is still unread; a start that
    // pointed into the source's own string would now dangle.
    radio.setClip("Musica/Gameplay-2 (long enough to be on the heap)");
    radio.Play();
    radio.PlayOneShot(std::string("Explosao-1 (a temporary the caller frees)"));
    auto starts = AudioSystem::TakeStarts();
    // From here on the source and the engine that recorded the starts are both gone, and only the
    // interned names can keep the clips readable.
    GameObject::DestroyImmediate(radio.gameObject());
    StartEngine();
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[0].clip, "Musica/Gameplay-1 (long enough to be on the heap)");
    EXPECT_EQ(starts[1].clip, "Musica/Gameplay-2 (long enough to be on the heap)");
    EXPECT_EQ(starts[2].clip, "Explosao-1 (a temporary the caller frees)");
    // One copy a name: the same name seen again is the same storage.
    EXPECT_EQ(Names::Intern("Musica/Gameplay-1 (long enough to be on the heap)").data(),
              starts[0].clip.data());
}

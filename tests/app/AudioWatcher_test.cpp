/*
 * Runs a real engine audio source frame by frame and checks the commands the watcher derives from
 * it: a voice starts, is set, and stops. Each step advances the engine first and asks the watcher
 * second, since the commands describe the difference from the previous update. Journal capture
 * runs alongside, so the same steps also show which plays were recorded.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "app/AudioWatcher.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Journal.h"

using app::AudioWatcher;
using Kind = AudioWatcher::Command::Kind;

namespace {

class AudioWatcherTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::AudioClips::Register("tiro", 0.25f);
        engine::Journal::StartCapture();
    }
    void TearDown() override {
        engine::Journal::StopCapture();
        EngineTest::TearDown();
    }
    // The object is created inactive and switched on last, so play-on-awake is already off when it
    // wakes. Otherwise a source could start by itself and add a Start that no test asked for.
    engine::AudioSource& Source(const char* clip, bool loop = false) {
        auto& go = engine::GameObject::Create("Som", false);
        auto& s = go.AddComponent<engine::AudioSource>();
        s.setPlayOnAwake(false);
        s.setClip(clip);
        s.setLoop(loop);
        go.SetActive(true);
        return s;
    }
    // A frame, then what the watcher says of it.
    std::vector<AudioWatcher::Command> Step(AudioWatcher& w) {
        Frame();
        return w.Update();
    }
    static std::vector<Kind> Kinds(const std::vector<AudioWatcher::Command>& c) {
        std::vector<Kind> k;
        for (const auto& x : c)
            k.push_back(x.kind);
        return k;
    }
    // The capture is not emptied between calls, so the list grows from SetUp onwards and later
    // expectations must count earlier plays too.
    static std::vector<std::string> Played() {
        std::vector<std::string> clips;
        for (const auto& line : engine::Journal::Captured()) {
            auto j = nlohmann::json::parse(line);
            if (j["kind"] == "audio.play") clips.push_back(j["clip"]);
        }
        return clips;
    }
};

TEST_F(AudioWatcherTest, AClipIsStartedFollowedAndStoppedAndItsStartJournaled) {
    AudioWatcher watcher;
    auto& music = Source("Musica/Gameplay-1", true);
    music.setVolume(0.8f);
    music.Play();
    auto c = Step(watcher);
    ASSERT_EQ(Kinds(c), (std::vector<Kind>{Kind::Start, Kind::Set}));
    EXPECT_EQ(c[0].clip, "Musica/Gameplay-1");
    EXPECT_TRUE(c[0].loop);
    EXPECT_FLOAT_EQ(c[0].volume, 0.8f);
    EXPECT_EQ(Played(), std::vector<std::string>{"Musica/Gameplay-1"});

    music.setVolume(0.3f);
    music.setPitch(-1.5f);
    c = Step(watcher);
    ASSERT_EQ(Kinds(c), std::vector<Kind>{Kind::Set});
    EXPECT_FLOAT_EQ(c[0].volume, 0.3f);
    // A negative pitch reaches the command as its magnitude: -1.5 gives a rate of 1.5.
    EXPECT_FLOAT_EQ(c[0].rate, 1.5f);

    music.Pause();
    EXPECT_TRUE(Step(watcher)[0].paused);
    music.UnPause();
    music.Play();  // a restart is a new voice in place of the old
    c = Step(watcher);
    ASSERT_EQ(Kinds(c), (std::vector<Kind>{Kind::Stop, Kind::Start, Kind::Set}));
    EXPECT_NE(c[0].voice, c[1].voice);

    engine::GameObject::Destroy(music.gameObject());
    // The source is gone by now, so the Stop has to come from what the watcher remembers of the
    // voice. It comes once; the next step is empty.
    EXPECT_EQ(Kinds(Step(watcher)), std::vector<Kind>{Kind::Stop});
    EXPECT_TRUE(Step(watcher).empty());
    // Two plays: the first and the restart. Pausing and resuming add none.
    EXPECT_EQ(Played().size(), 2u);
}

TEST_F(AudioWatcherTest, AClipThatEndsIsStoppedAndOneShotsAreNotFollowed) {
    AudioWatcher watcher;
    auto& gun = Source("tiro");
    gun.Play();
    gun.PlayOneShot("Explosao-1", 0.5f);
    auto c = Step(watcher);
    // Two Starts but one Set: the clip is followed, while the one-shot has its volume fixed in its
    // Start.
    ASSERT_EQ(Kinds(c), (std::vector<Kind>{Kind::Start, Kind::Start, Kind::Set}));
    EXPECT_EQ(c[1].clip, "Explosao-1");
    EXPECT_FLOAT_EQ(c[1].volume, 0.5f);
    for (int i = 0; i < 20; ++i)
        c = Step(watcher);  // a third of a second: the 0.25 s clip is over
    // Only the last step's commands are left in c, so this shows that the clip's Stop is not
    // repeated.
    EXPECT_TRUE(c.empty());
    EXPECT_EQ(Played(), (std::vector<std::string>{"tiro", "Explosao-1"}));
}

TEST_F(AudioWatcherTest, TheMuteSettingSilencesAndNothingMutedIsJournaled) {
    AudioWatcher watcher;
    engine::AudioListener::setVolume(0.0f);  // "som" 0
    auto& music = Source("Musica/Gameplay-1", true);
    music.Play();
    music.PlayOneShot("tiro");
    auto c = Step(watcher);
    // Muted sounds still get their commands, at volume 0, so the music has a voice that can be
    // turned up later.
    ASSERT_EQ(c.size(), 3u);
    for (const auto& x : c)
        EXPECT_EQ(x.volume, 0.0f);
    EXPECT_TRUE(Played().empty());

    // Sound switched on during the music: it is heard from then on.
    engine::AudioListener::setVolume(1.0f);
    c = Step(watcher);
    EXPECT_EQ(c[0].volume, 1.0f);
    // The music is journaled on becoming audible, not when it began. The one-shot, silent at its
    // start, never appears.
    EXPECT_EQ(Played(), std::vector<std::string>{"Musica/Gameplay-1"});
    music.setMute(true);
    EXPECT_EQ(Step(watcher)[0].volume, 0.0f);
}

}  // namespace

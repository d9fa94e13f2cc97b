#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

class AudioSystem;

// A sound emitter's state; the front end may play what it says. Audio runs on real time, so sources advance
// on unscaled time (a paused game's time scale does not stretch them), at |pitch| times real speed, once a
// frame at the start of the frame: a sound started during a frame is first advanced by the next one.
//
// isPlaying is true from Play until the clip has played its length (forever with loop), and from PlayDelayed
// at once, through the delay, as engines report it. One-shots also count as playing while they sound. A
// paused source is not playing; UnPause resumes where it was. Disabling or deactivating a source stops it;
// with playOnAwake it plays on each OnEnable. AudioListener::pause holds every source that does not ignore
// it.
class AudioSource : public Behaviour {
  public:
    struct OneShot {
        std::string_view clip;  // interned (engine::Names)
        float volumeScale = 1.0f;
        double remaining = 0.0;  // seconds of clip left
    };

    AudioSource();
    ~AudioSource() override;

    const std::string& clip() const { return *clip_; }
    // A different clip stops the source.
    void setClip(std::string_view clip);
    float clipLength() const;

    // From the start of the clip. A disabled source logs "Can not play a disabled audio source"; no clip does
    // nothing.
    void Play();
    void PlayDelayed(float seconds);
    // Plays a clip over whatever the source plays, without changing its clip or time.
    void PlayOneShot(std::string_view clip, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();

    bool isPlaying() const;
    // The source's own clip is playing (one-shots aside), paused or not.
    bool clipPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    // Seconds into the clip; set while playing to seek (clamped to the clip).
    float time() const { return static_cast<float>(time_); }
    void setTime(float seconds);

    float volume() const { return volume_; }
    void setVolume(float volume);  // 0..1
    float pitch() const { return pitch_; }
    void setPitch(float pitch);  // -3..3
    bool loop() const { return loop_; }
    void setLoop(bool value) { loop_ = value; }
    bool mute() const { return mute_; }
    void setMute(bool value) { mute_ = value; }
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool value) { playOnAwake_ = value; }
    bool ignoreListenerPause() const { return ignoreListenerPause_; }
    void setIgnoreListenerPause(bool value) { ignoreListenerPause_ = value; }
    bool ignoreListenerVolume() const { return ignoreListenerVolume_; }
    void setIgnoreListenerVolume(bool value) { ignoreListenerVolume_ = value; }

    // What the front end would hear: zero when muted, times the listener volume unless ignored.
    float effectiveVolume() const;
    // Starts of the clip so far (Play and PlayDelayed), so that a reader can tell a restart from a long play.
    int playCount() const { return playCount_; }
    const std::vector<OneShot>& oneShots() const { return oneShots_; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class AudioSystem;
    bool CanPlay();
    void Advance(float dt);

    const std::string* clip_;  // interned (engine::Names)
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;
    bool ignoreListenerPause_ = false;
    bool ignoreListenerVolume_ = false;
    bool playing_ = false;
    bool paused_ = false;
    double delay_ = 0.0;
    double time_ = 0.0;
    int playCount_ = 0;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine

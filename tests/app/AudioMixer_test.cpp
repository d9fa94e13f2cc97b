/*
 * Drives the mixer by hand with tiny clips and compares the samples that come out, so delays,
 * pitch and pauses can be checked frame by frame. Each Left call mixes the next stretch, so
 * successive calls within a test continue from where the voices stood.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/AudioMixer.h"

using app::AudioMixer;
using app::Samples;

namespace {

Samples Clip(std::vector<float> s) {
    return std::make_shared<const std::vector<float>>(std::move(s));
}

// The left channel of `frames` mixed frames (both channels carry the same mono mix).
std::vector<float> Left(AudioMixer& mixer, int frames) {
    // Two interleaved floats per frame: 4 frames need 8 floats, with the left channel at the even
    // positions.
    std::vector<float> stereo(static_cast<size_t>(frames) * 2);
    mixer.Mix(stereo.data(), frames);
    std::vector<float> left;
    for (int i = 0; i < frames; ++i) {
        EXPECT_FLOAT_EQ(stereo[2 * i], stereo[2 * i + 1]);
        left.push_back(stereo[2 * i]);
    }
    return left;
}

void ExpectSamples(const std::vector<float>& got, const std::vector<float>& want) {
    // Leaves this helper on a size mismatch, so the loop can't read past the end of got.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 1e-5f) << "sample " << i;
}

TEST(AudioMixerTest, AVoiceSoundsAtItsVolumeAndVoicesAdd) {
    AudioMixer mixer;
    mixer.Start(1, Clip(std::vector<float>(8, 0.5f)), 0.5f, false);
    mixer.Start(2, Clip(std::vector<float>(8, 0.2f)), 1.0f, false);
    // 0.5 * 0.5 from the first voice plus 0.2 * 1.0 from the second gives 0.45.
    ExpectSamples(Left(mixer, 4), std::vector<float>(4, 0.45f));
}

TEST(AudioMixerTest, MutedVoicesAreSilentAndAVolumeChangeGlidesWithoutAClick) {
    AudioMixer mixer;
    // Looped, so the voice is still sounding after the hundreds of frames mixed below.
    mixer.Start(1, Clip(std::vector<float>(1000, 0.5f)), 0.0f, true);
    ExpectSamples(Left(mixer, 16), std::vector<float>(16, 0.0f));

    mixer.Set(1, 1.0f, 1.0f, false);
    const auto rising = Left(mixer, 400);
    EXPECT_LT(rising.front(), 0.01f);  // no jump to full volume
    for (size_t i = 1; i < rising.size(); ++i)
        EXPECT_GE(rising[i], rising[i - 1]);
    EXPECT_NEAR(rising.back(), 0.5f, 1e-5f);  // reached within about 5 ms

    mixer.Set(1, 0.0f, 1.0f, false);
    // Mixed and thrown away to let the glide down to zero finish before silence is checked.
    Left(mixer, 400);
    ExpectSamples(Left(mixer, 8), std::vector<float>(8, 0.0f));
}

TEST(AudioMixerTest, ALoopRepeatsAndAOneShotEndsAndIsDropped) {
    AudioMixer mixer;
    mixer.Start(1, Clip({0.1f, 0.2f, 0.3f}), 1.0f, true);
    ExpectSamples(Left(mixer, 7), {0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f});
    EXPECT_TRUE(mixer.Playing(1));

    mixer.Start(2, Clip({0.1f, 0.2f, 0.3f}), 1.0f, false);
    mixer.Stop(1);
    // Voice 1 is stopped, so these are voice 2's three samples and then silence. With that voice
    // ended as well, the count below is 0.
    ExpectSamples(Left(mixer, 5), {0.1f, 0.2f, 0.3f, 0.0f, 0.0f});
    EXPECT_FALSE(mixer.Playing(2));
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST(AudioMixerTest, DelayPausePitchAndRestart) {
    AudioMixer mixer;
    const Samples ramp = Clip({0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f});
    // A delay of 2 / kRate seconds is two frames. The third zero is the ramp's own first sample,
    // followed by 0.1.
    mixer.Start(1, ramp, 1.0f, false, 1.0f, 2.0f / AudioMixer::kRate);
    ExpectSamples(Left(mixer, 4), {0.0f, 0.0f, 0.0f, 0.1f});
    mixer.Set(1, 1.0f, 1.0f, true);
    ExpectSamples(Left(mixer, 2), {0.0f, 0.0f});
    // The pause held the position at index 2, so a step of 2 reads indexes 2, 4 and 6.
    mixer.Set(1, 1.0f, 2.0f, false);  // twice as fast, from where it paused
    ExpectSamples(Left(mixer, 3), {0.2f, 0.4f, 0.6f});
    // Half the pitch moves half a sample per frame: positions 0, 0.5 and 1 give 0.0, 0.05 (midway
    // between two samples) and 0.1.
    mixer.Start(1, ramp, 1.0f, false, 1.0f, 0.0f,
                0.5f);  // the same voice again: from the start, a tone lower
    ExpectSamples(Left(mixer, 3), {0.0f, 0.05f, 0.1f});
}

TEST(AudioMixerTest, ManyLoudVoicesStayInRange) {
    AudioMixer mixer;
    // A plain sum would be 12 * 0.9 = 10.8. The mix has to stay at or below 1 yet remain loud,
    // above 0.8.
    for (uint64_t i = 0; i < 12; ++i)
        mixer.Start(i, Clip(std::vector<float>(64, 0.9f)), 1.0f, false);
    for (float s : Left(mixer, 32)) {
        EXPECT_LE(s, 1.0f);
        EXPECT_GT(s, 0.8f);
    }
}

}  // namespace

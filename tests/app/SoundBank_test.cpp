/*
 * Checks the bank that supplies the game's sounds by family. A clip name is sorted into a family,
 * the family gives a shared buffer of samples, and the name also gives a playback rate. The tests
 * read the samples directly, so nothing has to be played.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "app/SoundBank.h"

using app::SoundBank;
using Family = SoundBank::Family;

namespace {

TEST(SoundBankTest, TheGamesClipNamesFallIntoTheirFamilies) {
    struct Case {
        const char* clip;
        Family family;
    };
    // Some names hold words of two families: "missil_asa" is a whoosh, but "alertaMissil" must be
    // an alarm, so the alert outranks the missile. A name that fits nowhere, the empty one
    // included, becomes a blip.
    const Case cases[] = {
        {"tiroInimigo", Family::Shot},        {"Carro/Tiro", Family::Shot},
        {"drone8_pulso", Family::Shot},       {"Carro/RaioHovercraft", Family::Shot},
        {"Explosao-3", Family::Explosion},    {"ExplosaoNuclear", Family::Explosion},
        {"SoltaBomba", Family::Whoosh},       {"missil_asa", Family::Whoosh},
        {"Carro/Woosh", Family::Whoosh},      {"alertaMissil", Family::Alarm},
        {"Carro/BonusMoeda", Family::Pickup}, {"moeda", Family::Pickup},
        {"quadro", Family::Button},           {"motorChefe9", Family::Engine},
        {"Musica/Gameplay-1", Family::Music}, {"Musica-Chefe", Family::Music},
        {"something else", Family::Blip},     {"", Family::Blip},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SoundBank::FamilyOf(c.clip), c.family) << c.clip;
}

TEST(SoundBankTest, EveryFamilySoundsDistinctAudibleAndInRange) {
    SoundBank bank;
    std::set<const void*> seen;
    for (int f = 0; f < static_cast<int>(Family::Count); ++f) {
        const auto& s = bank.SamplesOf(static_cast<Family>(f));
        ASSERT_TRUE(s && !s->empty()) << SoundBank::Name(static_cast<Family>(f));
        // The set holds buffer addresses, so this proves that no two families share a buffer; it
        // does not compare their contents.
        EXPECT_TRUE(seen.insert(s.get()).second);
        float peak = 0;
        // Finiteness is checked before the peak is taken, because std::max(peak, NaN) returns peak
        // and would hide a NaN.
        for (float v : *s) {
            ASSERT_TRUE(std::isfinite(v));
            peak = std::max(peak, std::fabs(v));
        }
        EXPECT_GT(peak, 0.1f) << SoundBank::Name(static_cast<Family>(f));
        EXPECT_LE(peak, 1.0f) << SoundBank::Name(static_cast<Family>(f));
    }
    // Effects are short; the music is a loop of whole bars.
    EXPECT_LT(bank.SamplesOf(Family::Shot)->size(), app::AudioMixer::kRate / 4u);
    EXPECT_EQ(bank.SamplesOf(Family::Music)->size(), app::AudioMixer::kRate * 8u);
    // Two clips of a family differ a little in pitch; the same clip always the same.
    EXPECT_NE(SoundBank::RateOf("Explosao-1"), SoundBank::RateOf("Explosao-2"));
    EXPECT_EQ(SoundBank::RateOf("Explosao-1"), SoundBank::RateOf("Explosao-1"));
    // Music keeps its exact pitch, unlike the explosions above.
    EXPECT_EQ(SoundBank::RateOf("Musica/Gameplay-1"), 1.0f);
}

}  // namespace

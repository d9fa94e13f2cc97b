#include "app/SoundBank.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace app {
namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
constexpr float kRate = static_cast<float>(AudioMixer::kRate);

using Buffer = std::vector<float>;

Buffer Silence(float seconds) {
    return Buffer(static_cast<size_t>(seconds * kRate), 0.0f);
}

// A repeatable noise source: the same sounds at every start.
struct Noise {
    uint32_t state = 0x12345678u;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
};

float Square(float phase) {
    return std::fmod(phase, 1.0f) < 0.5f ? 1.0f : -1.0f;
}

float Triangle(float phase) {
    const float p = std::fmod(phase, 1.0f);
    return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
}

// Pitch falling from 900 to 250 Hz over 0.12 s, a square with a bite of noise.
Buffer Shot() {
    Buffer b = Silence(0.12f);
    Noise n;
    float phase = 0.0f;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float f = 900.0f * std::pow(250.0f / 900.0f, t / 0.12f);
        phase += f / kRate;
        const float env = std::exp(-t * 28.0f);
        b[i] = (0.6f * Square(phase) + 0.3f * n.Next()) * env * 0.5f;
    }
    return b;
}

// A low thump under noise that darkens as it fades.
Buffer Explosion() {
    Buffer b = Silence(0.9f);
    Noise n;
    float low = 0.0f, phase = 0.0f;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float cutoff = 0.25f * std::exp(-t * 3.0f) + 0.02f;  // one-pole low-pass coefficient
        low += (n.Next() - low) * cutoff;
        phase += (70.0f * std::exp(-t * 2.0f) + 30.0f) / kRate;
        const float env = std::exp(-t * 4.5f);
        b[i] = std::clamp((1.4f * low + 0.6f * std::sin(kTau * phase)) * env, -1.0f, 1.0f) * 0.8f;
    }
    return b;
}

// Two bright rising notes.
Buffer Pickup() {
    Buffer b = Silence(0.26f);
    float phase = 0.0f;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float f = t < 0.09f ? 988.0f : 1319.0f;
        phase += f / kRate;
        const float local = t < 0.09f ? t : t - 0.09f;
        const float env = std::exp(-local * 14.0f) * std::min(1.0f, local * 400.0f);
        b[i] = (0.7f * Triangle(phase) + 0.3f * std::sin(kTau * phase * 2.0f)) * env * 0.45f;
    }
    return b;
}

// A short tick with a tone under it.
Buffer Button() {
    Buffer b = Silence(0.07f);
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        b[i] = std::sin(kTau * 1250.0f * t) * std::exp(-t * 70.0f) * 0.5f;
    }
    return b;
}

// A siren: a square wave swapping between two pitches, loud enough to cut through the run.
Buffer Alarm() {
    Buffer b = Silence(1.2f);
    float phase = 0.0f;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float f = std::fmod(t, 0.3f) < 0.15f ? 740.0f : 988.0f;
        phase += f / kRate;
        const float edge = std::min(1.0f, std::min(t, 1.2f - t) * 50.0f);
        b[i] = (0.5f * Square(phase) + 0.3f * Triangle(phase * 2.0f)) * edge * 0.35f;
    }
    return b;
}

// Noise swept upwards through a resonant band: missiles, drops, passing things.
Buffer Whoosh() {
    Buffer b = Silence(0.6f);
    Noise n;
    float lowA = 0.0f, lowB = 0.0f;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float c = 0.02f + 0.2f * (t / 0.6f);
        lowA += (n.Next() - lowA) * c;
        lowB += (lowA - lowB) * c;
        const float env = std::sin(std::numbers::pi_v<float> * t / 0.6f);
        b[i] = (lowA - lowB) * 3.0f * env * 0.6f;
    }
    return b;
}

// A low growl that loops without a seam (whole cycles in one second).
Buffer Engine() {
    Buffer b = Silence(1.0f);
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float wobble = 1.0f + 0.1f * std::sin(kTau * 6.0f * t);
        const float saw = 2.0f * std::fmod(72.0f * t, 1.0f) - 1.0f;
        b[i] = (0.5f * saw + 0.3f * std::sin(kTau * 144.0f * t)) * wobble * 0.25f;
    }
    return b;
}

Buffer Blip() {
    Buffer b = Silence(0.15f);
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        b[i] = std::sin(kTau * 660.0f * t) * std::exp(-t * 25.0f) * 0.4f;
    }
    return b;
}

// Eight seconds at 120 beats a minute, four bars in A minor (Am F C G): a kick on every beat, a hi-hat
// between, a square bass and a plucked arpeggio. It loops seamlessly: every note ends inside its bar.
Buffer Music() {
    constexpr float kBeat = 0.5f;
    Buffer b = Silence(16 * kBeat);
    Noise n;
    const float roots[4] = {110.0f, 87.31f, 130.81f, 98.0f};       // A2 F2 C3 G2
    const float thirds[4] = {1.1892f, 1.2599f, 1.2599f, 1.2599f};  // minor third on A, major on the rest
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const int beat = static_cast<int>(t / kBeat);
        const float inBeat = t - static_cast<float>(beat) * kBeat;
        const int bar = beat / 4;
        const float root = roots[bar];
        // Kick: a falling sine at each beat.
        const float kick =
            std::sin(kTau * (50.0f * inBeat + 60.0f * (1.0f - std::exp(-inBeat * 30.0f)) / 30.0f)) *
            std::exp(-inBeat * 12.0f);
        // Hi-hat on the off-beat.
        const float off = inBeat - kBeat / 2;
        const float hat = off >= 0.0f ? n.Next() * std::exp(-off * 60.0f) : 0.0f;
        // Bass on eighths.
        const float eighth = std::fmod(inBeat, kBeat / 2);
        const float bass = Square(root * t) * std::exp(-eighth * 6.0f);
        // Arpeggio: root, third, fifth, octave on sixteenths.
        const int step = static_cast<int>(t / (kBeat / 4)) % 4;
        const float ratios[4] = {2.0f, 2.0f * thirds[bar], 3.0f, 4.0f};
        const float sixteenth = std::fmod(t, kBeat / 4);
        const float arp = Triangle(root * ratios[step] * t) * std::exp(-sixteenth * 18.0f);
        b[i] = (0.45f * kick + 0.08f * hat + 0.16f * bass + 0.14f * arp) * 0.8f;
    }
    return b;
}

bool Contains(const std::string& haystack, std::initializer_list<const char*> needles) {
    for (const char* n : needles)
        if (haystack.find(n) != std::string::npos) return true;
    return false;
}

}  // namespace

SoundBank::SoundBank() {
    auto keep = [](Buffer b) { return std::make_shared<const Buffer>(std::move(b)); };
    sounds_[static_cast<size_t>(Family::Music)] = keep(Music());
    sounds_[static_cast<size_t>(Family::Alarm)] = keep(Alarm());
    sounds_[static_cast<size_t>(Family::Whoosh)] = keep(Whoosh());
    sounds_[static_cast<size_t>(Family::Explosion)] = keep(Explosion());
    sounds_[static_cast<size_t>(Family::Shot)] = keep(Shot());
    sounds_[static_cast<size_t>(Family::Pickup)] = keep(Pickup());
    sounds_[static_cast<size_t>(Family::Button)] = keep(Button());
    sounds_[static_cast<size_t>(Family::Engine)] = keep(Engine());
    sounds_[static_cast<size_t>(Family::Blip)] = keep(Blip());
}

SoundBank::Family SoundBank::FamilyOf(std::string_view clip) {
    std::string name(clip);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // In this order: "soltabomba" drops a bomb (a whoosh), it does not explode.
    if (Contains(name, {"musica", "music", "tema", "trilha"})) return Family::Music;
    if (Contains(name, {"alerta", "alarme", "sirene"})) return Family::Alarm;
    if (Contains(name, {"solta", "missil", "entra", "voo", "passa", "woosh"})) return Family::Whoosh;
    if (Contains(name, {"explos", "nuclear", "bomba"})) return Family::Explosion;
    if (Contains(name, {"tiro", "raio", "laser", "pulso", "disparo", "canhao"})) return Family::Shot;
    if (Contains(name, {"moeda", "gema", "bonus", "pega", "coleta", "ouro", "drone", "premio"}))
        return Family::Pickup;
    if (Contains(name, {"botao", "clique", "click", "quadro", "prompt", "abre", "fecha"}))
        return Family::Button;
    if (Contains(name, {"motor", "ronco", "ignicao"})) return Family::Engine;
    return Family::Blip;
}

const char* SoundBank::Name(Family family) {
    static constexpr const char* kNames[] = {"music",  "alarm",  "whoosh", "explosion", "shot",
                                             "pickup", "button", "engine", "blip"};
    const auto i = static_cast<size_t>(family);
    return i < std::size(kNames) ? kNames[i] : "blip";
}

float SoundBank::RateOf(std::string_view clip) {
    // Music keeps its key; a boss's theme runs a tone higher, tenser.
    if (FamilyOf(clip) == Family::Music) return clip.find("Chefe") != std::string_view::npos ? 1.1225f : 1.0f;
    uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : clip)
        h = (h ^ c) * 16777619u;
    return 1.0f + (static_cast<float>(h % 9u) - 4.0f) * 0.02f;
}

}  // namespace app

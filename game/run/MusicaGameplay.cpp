/*
 * Keeps one music player alive across scenes and picks its tracks. MudaMusica draws an index,
 * ProximaMusica adjusts it against somAtual, and SetMusic checks it and plays it. Muting sets the
 * volume to 0 and leaves the track running.
 */
#include "game/run/MusicaGameplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/storage/Preferences.h"

engine::Ref<MusicaGameplay> MusicaGameplay::Instance;

void MusicaGameplay::Awake() {
    // A second copy, as when a scene is loaded again, removes itself so that the first one plays
    // on.
    if (Instance && Instance.get() != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void MusicaGameplay::Start() {
    auto* s = som.get();
    if (!s || !s->isPlaying()) MudaMusica();
    // Needed for a source that was already playing, since MudaMusica was then not called to set
    // the volume.
    if (SomDesligado())
        if (auto* f = som.get()) f->setVolume(0.0f);
}

void MusicaGameplay::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

bool MusicaGameplay::SomDesligado() {
    return engine::Preferences::Instance().GetInt("som", 0) == 2;
}

// With 4 tracks, drawing 2 while 2 plays gives 0, and drawing 0 while 0 plays gives 1. The
// starting somAtual of 100 matches no index in a list of up to 100 tracks, so the first draw
// stands.
int MusicaGameplay::ProximaMusica(int sorteio, int atual, int quantidade) {
    if (quantidade <= 0) return -1;
    if (sorteio < 0 || sorteio >= quantidade) sorteio = 0;
    // With a single track there is nothing else to pick: replaying it beats asking for a track that is not
    // there.
    if (quantidade == 1) return 0;
    if (sorteio == atual) return atual == 0 ? 1 : 0;
    return sorteio;
}

void MusicaGameplay::MudaMusica() {
    if (auto* s = som.get()) s->setVolume(SomDesligado() ? 0.0f : 1.0f);
    int n = static_cast<int>(musicResources.size());
    if (n == 0) {
        engine::Log::Info("MUSICAGAMEPLAY: musicResources NAO EXISTE");
        return;
    }
    int sorteio = engine::Random::Cosmetic().RangeInclusive(0, n - 1);
    SetMusic(ProximaMusica(sorteio, somAtual, n));
}

void MusicaGameplay::SetMusic(int index) {
    if (index < 0 || index >= static_cast<int>(musicResources.size())) {
        engine::Log::Info("MUSICAGAMEPLAY: musica " + std::to_string(index) + " NAO EXISTE");
        return;
    }
    auto* s = som.get();
    if (!s) {
        engine::Log::Info("MUSICAGAMEPLAY: som NAO EXISTE");
        return;
    }
    somAtual = index;
    s->setClip(musicResources[static_cast<size_t>(index)]);
    s->Play();
}

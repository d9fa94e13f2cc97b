#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

// The run music, kept across scene loads: a different track after every run.
class MusicaGameplay : public engine::Behaviour {
  public:
    // Before the run controller, which takes the music source on its first frame.
    static constexpr int kExecutionOrder = -40;
    static constexpr int kSemMusica = 100;
    static engine::Ref<MusicaGameplay> Instance;

    std::vector<std::string> musicResources;
    engine::Ref<engine::AudioSource> som;
    int somAtual = kSemMusica;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void MudaMusica();
    void SetMusic(int index);

    // The next track for a draw: never the current one while another exists; -1 when there are none.
    static int ProximaMusica(int sorteio, int atual, int quantidade);
    // The player chose sound effects only (preference "som" = 2): no music in the run.
    static bool SomDesligado();
};
